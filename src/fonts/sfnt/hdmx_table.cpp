/*
 * Converts hdmx between bytes and records of one fixed stride, sizeDeviceRecord, which covers two
 * leading bytes, the widths and padding. Read proves the stride and the record count against the
 * data before it allocates, and Write checks each record against the stride before writing it.
 */
#include "fonts/sfnt/hdmx_table.h"

#include <limits>

namespace torvi::fonts {

HdmxTable HdmxTable::Read(FontDataReader& reader, std::uint32_t glyphCount) {
  HdmxTable t;
  t.version = reader.ReadUInt16();
  std::int16_t numRecords = reader.ReadInt16();
  t.sizeDeviceRecord = reader.ReadInt32();
  t.glyphCount = glyphCount;
  // The 2 stands for pixelSize and maxWidth. The sum is made in 64 bits so a huge glyph count
  // cannot wrap, and passing this test keeps the padding subtraction below from going under zero.
  if (numRecords < 0 || static_cast<std::int64_t>(t.sizeDeviceRecord) < std::int64_t{glyphCount} + 2)
    throw InvalidOperationException("The hdmx table's records are shorter than the glyph count.");
  auto recordSize = static_cast<std::uint64_t>(t.sizeDeviceRecord);
  reader.RequireElements(static_cast<std::uint64_t>(numRecords), recordSize);
  t.records.resize(static_cast<std::size_t>(numRecords));
  for (auto& record : t.records) {
    record.pixelSize = reader.ReadByte();
    record.maxWidth = reader.ReadByte();
    auto widths = reader.ReadBytes(glyphCount);
    record.widths.assign(widths.begin(), widths.end());
    // With a stride of 8 and 5 glyphs, 1 byte of padding is skipped.
    reader.Skip(recordSize - glyphCount - 2);
  }
  return t;
}

void HdmxTable::Write(FontDataWriter& writer) const {
  if (records.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
    throw InvalidOperationException("The hdmx table has more records than it can count.");
  writer.WriteUInt16(version);
  writer.WriteInt16(static_cast<std::int16_t>(records.size()));
  writer.WriteInt32(sizeDeviceRecord);
  for (const auto& record : records) {
    // The sign is tested first because a negative size cast to unsigned would pass as a huge one.
    if (sizeDeviceRecord < 0 || record.widths.size() + 2 > static_cast<std::uint64_t>(sizeDeviceRecord))
      throw InvalidOperationException("An hdmx record is longer than the table's record size.");
    std::uint64_t recordStart = writer.Position();
    writer.WriteByte(record.pixelSize);
    writer.WriteByte(record.maxWidth);
    writer.WriteBytes(record.widths);
    // Moves to the next stride; at the end of the buffer this writes the padding as zeros.
    writer.Seek(recordStart + static_cast<std::uint64_t>(sizeDeviceRecord));
  }
}

}  // namespace torvi::fonts
