#include "fonts/sfnt/metrics_header_table.h"

namespace torvi::fonts {

void MetricsHeaderTable::ReadFields(FontDataReader& reader) {
  ascender = reader.ReadInt16();
  descender = reader.ReadInt16();
  lineGap = reader.ReadInt16();
  advanceWidthMax = reader.ReadUInt16();
  minLeftSideBearing = reader.ReadInt16();
  minRightSideBearing = reader.ReadInt16();
  xMaxExtent = reader.ReadInt16();
  caretSlopeRise = reader.ReadInt16();
  caretSlopeRun = reader.ReadInt16();
  caretOffset = reader.ReadInt16();
  for (auto& value : reserved) value = reader.ReadInt16();
  metricDataFormat = reader.ReadInt16();
  numberOfHMetrics = reader.ReadUInt16();
}

void MetricsHeaderTable::Write(FontDataWriter& writer) const {
  writer.WriteUInt32(version);
  writer.WriteInt16(ascender);
  writer.WriteInt16(descender);
  writer.WriteInt16(lineGap);
  writer.WriteUInt16(advanceWidthMax);
  writer.WriteInt16(minLeftSideBearing);
  writer.WriteInt16(minRightSideBearing);
  writer.WriteInt16(xMaxExtent);
  writer.WriteInt16(caretSlopeRise);
  writer.WriteInt16(caretSlopeRun);
  writer.WriteInt16(caretOffset);
  for (auto value : reserved) writer.WriteInt16(value);
  writer.WriteInt16(metricDataFormat);
  writer.WriteUInt16(numberOfHMetrics);
}

HheaTable HheaTable::Read(FontDataReader& reader) {
  HheaTable t;
  t.version = static_cast<std::uint32_t>(reader.ReadFixedIntegerPart());
  t.ReadFields(reader);
  if (t.version != 0x00010000) throw NotSupportedException("Unsupported hhea table version.");
  return t;
}

VheaTable VheaTable::Read(FontDataReader& reader) {
  VheaTable t;
  t.version = reader.ReadUInt32();
  t.ReadFields(reader);
  if (t.version != 0x00010000 && t.version != 0x00011000 && t.version != 0x00010001)
    throw NotSupportedException("Unsupported vhea table version.");
  return t;
}

}  // namespace torvi::fonts
