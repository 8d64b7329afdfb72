/*
 * Collects complete tables by tag and lays them out as one sfnt font. The tables sit in a map
 * keyed by tag, so the directory comes out in tag order whatever order they were added in. WriteTo
 * puts down the offset table, then seeks between the record area and the data area, writing one
 * record and its table's bytes in each pass. ToBytes runs the same path over a writer of its own.
 */
#include "fonts/sfnt/sfnt_writer.h"

#include <limits>

#include "fonts/sfnt/sfnt_directory.h"
#include "fonts/sfnt/sfnt_table.h"
#include "foundation/errors.h"

namespace torvi::fonts {

namespace {

// checkSumAdjustment sits at this offset of head; the format computes head's own
// checksum as if it were zero, so that the adjustment can be stored afterwards.
constexpr std::uint64_t kHeadAdjustmentOffset = 8;

std::uint32_t TableChecksum(const std::u16string& tag, const std::vector<std::uint8_t>& bytes) {
  std::uint32_t sum = SfntTableRecord::ComputeChecksum(bytes, 0, bytes.size());
  // Offset 8 is a word boundary, so taking that word back out of the modulo 2^32 sum equals
  // summing with zeros there. A head shorter than 12 bytes lacks the field and is summed whole.
  if (tag == u"head" && bytes.size() >= kHeadAdjustmentOffset + 4)
    sum -= SfntTableRecord::ComputeChecksum(bytes, kHeadAdjustmentOffset, 4);
  return sum;
}

std::uint32_t ToOffset(std::uint64_t value) {
  if (value > std::numeric_limits<std::uint32_t>::max())
    throw OverflowException("The font is too large for 32-bit table offsets.");
  return static_cast<std::uint32_t>(value);
}

}  // namespace

void SfntWriter::AddTable(const std::u16string& tag, std::vector<std::uint8_t> bytes) {
  if (tag.size() != 4) throw ArgumentException("A table tag has four characters.", "tag");
  for (char16_t c : tag)
    if (c > 0xFF) throw ArgumentException("A table tag is made of one-byte characters.", "tag");
  if (!tables_.emplace(tag, std::move(bytes)).second)
    throw ArgumentException("An item with the same key has already been added.", "key");
}

void SfntWriter::WriteTo(FontDataWriter& writer) const {
  if (tables_.size() > std::numeric_limits<std::uint16_t>::max())
    throw OverflowException("An sfnt font holds at most 65535 tables.");
  std::uint64_t total = writer.Length() + 12 + 16 * tables_.size();
  // Rounds each table up to a multiple of four: 5 bytes count as (5 + 3) / 4 * 4 = 8.
  for (const auto& [tag, bytes] : tables_) total += (bytes.size() + 3) / 4 * 4;
  writer.Reserve(total);
  SfntOffsetTable offsetTable{version_, static_cast<std::uint16_t>(tables_.size())};
  offsetTable.Write(writer);
  std::uint64_t directoryPosition = writer.Position();
  std::uint64_t dataPosition = directoryPosition + 16 * tables_.size();
  for (const auto& [tag, bytes] : tables_) {
    // The record keeps the unpadded length, while the next table's offset comes from the position
    // after padding.
    SfntTableRecord record{tag, TableChecksum(tag, bytes), ToOffset(dataPosition), ToOffset(bytes.size())};
    writer.Seek(directoryPosition);
    record.Write(writer);
    directoryPosition += 16;
    writer.Seek(dataPosition);
    writer.WriteBytes(bytes);
    writer.PadToFour();
    dataPosition = writer.Position();
  }
}

std::vector<std::uint8_t> SfntWriter::ToBytes() const {
  FontDataWriter writer;
  WriteTo(writer);
  return writer.TakeBytes();
}

std::vector<std::uint8_t> SfntTable::ToBytes(const SfntTable& table) {
  FontDataWriter writer;
  table.Write(writer);
  return writer.TakeBytes();
}

}  // namespace torvi::fonts
