#include "fonts/sfnt/head_table.h"

namespace torvi::fonts {

HeadTable HeadTable::Read(FontDataReader& reader) {
  HeadTable t;
  t.version = reader.ReadFixedIntegerPart();
  t.fontRevision = reader.ReadUInt32();
  t.checkSumAdjustment = reader.ReadUInt32();
  t.magicNumber = reader.ReadUInt32();
  t.flags = reader.ReadUInt16();
  t.unitsPerEm = reader.ReadUInt16();
  t.created = reader.ReadInt64();
  t.modified = reader.ReadInt64();
  t.xMin = reader.ReadInt16();
  t.yMin = reader.ReadInt16();
  t.xMax = reader.ReadInt16();
  t.yMax = reader.ReadInt16();
  t.macStyle = reader.ReadUInt16();
  t.lowestRecPPEM = reader.ReadUInt16();
  t.fontDirectionHint = reader.ReadInt16();
  t.indexToLocFormat = reader.ReadInt16();
  t.glyphDataFormat = reader.ReadInt16();
  if (t.version != 0x00010000) throw NotSupportedException("Unsupported head table version.");
  if (t.magicNumber != kMagicNumber) throw NotSupportedException("The head table has a wrong magic number.");
  if (t.unitsPerEm < kMinUnitsPerEm || t.unitsPerEm > kMaxUnitsPerEm)
    throw InvalidOperationException("The head table's unitsPerEm lies outside 16 to 16384.");
  return t;
}

void HeadTable::Write(FontDataWriter& writer) const {
  writer.WriteInt32(version);
  writer.WriteUInt32(fontRevision);
  writer.WriteUInt32(checkSumAdjustment);
  writer.WriteUInt32(magicNumber);
  writer.WriteUInt16(flags);
  writer.WriteUInt16(unitsPerEm);
  writer.WriteInt64(created);
  writer.WriteInt64(modified);
  writer.WriteInt16(xMin);
  writer.WriteInt16(yMin);
  writer.WriteInt16(xMax);
  writer.WriteInt16(yMax);
  writer.WriteUInt16(macStyle);
  writer.WriteUInt16(lowestRecPPEM);
  writer.WriteInt16(fontDirectionHint);
  writer.WriteInt16(indexToLocFormat);
  writer.WriteInt16(glyphDataFormat);
}

}  // namespace torvi::fonts
