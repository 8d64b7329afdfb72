#include "fonts/sfnt/os2_table.h"

namespace torvi::fonts {

namespace {

// The highest version whose fields this library writes in full.
constexpr std::uint16_t kLastFullyWrittenVersion = 4;

}  // namespace

Os2Table Os2Table::Read(FontDataReader& reader) {
  Os2Table t;
  t.version = reader.ReadUInt16();
  t.xAvgCharWidth = reader.ReadInt16();
  t.usWeightClass = reader.ReadUInt16();
  t.usWidthClass = reader.ReadUInt16();
  t.fsType = reader.ReadUInt16();
  for (std::int16_t* field : {&t.ySubscriptXSize, &t.ySubscriptYSize, &t.ySubscriptXOffset, &t.ySubscriptYOffset,
                              &t.ySuperscriptXSize, &t.ySuperscriptYSize, &t.ySuperscriptXOffset,
                              &t.ySuperscriptYOffset, &t.yStrikeoutSize, &t.yStrikeoutPosition, &t.sFamilyClass})
    *field = reader.ReadInt16();
  auto familyClassBits = static_cast<std::uint16_t>(t.sFamilyClass);
  t.familyClass = {static_cast<std::uint8_t>(familyClassBits & 0xFF), static_cast<std::uint8_t>(familyClassBits >> 8)};
  for (auto& b : t.panose) b = reader.ReadByte();
  for (auto& w : t.unicodeRanges.words) w = reader.ReadUInt32();
  for (auto& b : t.achVendID) b = reader.ReadByte();
  t.fsSelection = reader.ReadUInt16();
  t.usFirstCharIndex = reader.ReadUInt16();
  t.usLastCharIndex = reader.ReadUInt16();
  t.sTypoAscender = reader.ReadInt16();
  t.sTypoDescender = reader.ReadInt16();
  t.sTypoLineGap = reader.ReadInt16();
  t.usWinAscent = reader.ReadUInt16();
  t.usWinDescent = reader.ReadUInt16();
  if (t.version >= 1) {
    for (auto& w : t.codePageRanges.words) w = reader.ReadUInt32();
  }
  if (t.version >= 2) {
    t.sxHeight = reader.ReadInt16();
    t.sCapHeight = reader.ReadInt16();
    t.usDefaultChar = reader.ReadUInt16();
    t.usBreakChar = reader.ReadUInt16();
    t.usMaxContext = reader.ReadUInt16();
  }
  if (t.usWinAscent == 0 && t.usWinDescent == 0)
    throw InvalidOperationException("The OS/2 table has zero Windows ascent and descent.");
  return t;
}

void Os2Table::Write(FontDataWriter& writer) const {
  writer.WriteUInt16(version > kLastFullyWrittenVersion ? kLastFullyWrittenVersion : version);
  writer.WriteInt16(xAvgCharWidth);
  writer.WriteUInt16(usWeightClass);
  writer.WriteUInt16(usWidthClass);
  writer.WriteUInt16(fsType);
  for (std::int16_t field : {ySubscriptXSize, ySubscriptYSize, ySubscriptXOffset, ySubscriptYOffset,
                             ySuperscriptXSize, ySuperscriptYSize, ySuperscriptXOffset, ySuperscriptYOffset,
                             yStrikeoutSize, yStrikeoutPosition, sFamilyClass})
    writer.WriteInt16(field);
  writer.WriteBytes(panose);
  for (auto w : unicodeRanges.words) writer.WriteUInt32(w);
  writer.WriteBytes(achVendID);
  writer.WriteUInt16(fsSelection);
  writer.WriteUInt16(usFirstCharIndex);
  writer.WriteUInt16(usLastCharIndex);
  writer.WriteInt16(sTypoAscender);
  writer.WriteInt16(sTypoDescender);
  writer.WriteInt16(sTypoLineGap);
  writer.WriteUInt16(usWinAscent);
  writer.WriteUInt16(usWinDescent);
  if (version >= 1) {
    for (auto w : codePageRanges.words) writer.WriteUInt32(w);
  }
  if (version >= 2) {
    writer.WriteInt16(sxHeight);
    writer.WriteInt16(sCapHeight);
    writer.WriteUInt16(usDefaultChar);
    writer.WriteUInt16(usBreakChar);
    writer.WriteUInt16(usMaxContext);
  }
}

void Os2Table::NormalizeForWriting() {
  constexpr std::uint16_t kVersion4Bits = 0xFFC0;  // bit 6 and up
  if ((fsSelection & kVersion4Bits) == 0) return;
  if (version >= 2)
    version = 4;
  else
    fsSelection &= 0x003F;
}

}  // namespace torvi::fonts
