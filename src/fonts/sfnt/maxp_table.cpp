#include "fonts/sfnt/maxp_table.h"

namespace torvi::fonts {

MaxpTable MaxpTable::Read(FontDataReader& reader) {
  MaxpTable t;
  t.version = reader.ReadUInt32();
  t.numGlyphs = reader.ReadUInt16();
  if (t.version == kVersion05) return t;
  if (t.version != kVersion10) throw NotSupportedException("Unsupported maxp table version.");
  t.maxPoints = reader.ReadUInt16();
  t.maxContours = reader.ReadUInt16();
  t.maxCompositePoints = reader.ReadUInt16();
  t.maxCompositeContours = reader.ReadUInt16();
  t.maxZones = reader.ReadUInt16();
  t.maxTwilightPoints = reader.ReadUInt16();
  t.maxStorage = reader.ReadUInt16();
  t.maxFunctionDefs = reader.ReadUInt16();
  t.maxInstructionDefs = reader.ReadUInt16();
  t.maxStackElements = reader.ReadUInt16();
  t.maxSizeOfInstructions = reader.ReadUInt16();
  t.maxComponentElements = reader.ReadUInt16();
  t.maxComponentDepth = reader.ReadUInt16();
  return t;
}

void MaxpTable::Write(FontDataWriter& writer) const {
  writer.WriteUInt32(version);
  writer.WriteUInt16(numGlyphs);
  if (version != kVersion10) return;
  for (std::uint16_t value : {maxPoints, maxContours, maxCompositePoints, maxCompositeContours, maxZones,
                              maxTwilightPoints, maxStorage, maxFunctionDefs, maxInstructionDefs,
                              maxStackElements, maxSizeOfInstructions, maxComponentElements, maxComponentDepth})
    writer.WriteUInt16(value);
}

}  // namespace torvi::fonts
