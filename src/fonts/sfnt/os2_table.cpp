/*
 * Reads and writes the OS/2 table from lists of member pointers, one list per version step, so
 * that both directions share one field order. Read also derives familyClass and rejects a table
 * without Windows line extents. NormalizeForWriting changes the table itself, so it matters only
 * to a Write that comes after it.
 */
#include "fonts/sfnt/os2_table.h"

#include "fonts/sfnt/sfnt_fields.h"

namespace torvi::fonts {

namespace {

using namespace sfnt_fields;
using O = Os2Table;

// The highest version whose fields this library writes in full.
constexpr std::uint16_t kLastFullyWrittenVersion = 4;

// After the version, which is written capped: the version 0 fields, then what versions
// 1 and 2 (and up) add.
constexpr std::tuple kOs2Version0Fields{
    F(&O::xAvgCharWidth),     F(&O::usWeightClass),      F(&O::usWidthClass),        F(&O::fsType),
    F(&O::ySubscriptXSize),   F(&O::ySubscriptYSize),    F(&O::ySubscriptXOffset),   F(&O::ySubscriptYOffset),
    F(&O::ySuperscriptXSize), F(&O::ySuperscriptYSize),  F(&O::ySuperscriptXOffset), F(&O::ySuperscriptYOffset),
    F(&O::yStrikeoutSize),    F(&O::yStrikeoutPosition), F(&O::sFamilyClass),        F(&O::panose),
    F(&O::unicodeRanges),     F(&O::achVendID),          F(&O::fsSelection),         F(&O::usFirstCharIndex),
    F(&O::usLastCharIndex),   F(&O::sTypoAscender),      F(&O::sTypoDescender),      F(&O::sTypoLineGap),
    F(&O::usWinAscent),       F(&O::usWinDescent)};
constexpr std::tuple kOs2Version1Fields{F(&O::codePageRanges)};
constexpr std::tuple kOs2Version2Fields{F(&O::sxHeight), F(&O::sCapHeight), F(&O::usDefaultChar), F(&O::usBreakChar),
                                        F(&O::usMaxContext)};
// The 2 is the version field. The running sums 78, 86 and 96 are the bytes written for version 0,
// version 1, and version 2 and up.
static_assert(2 + RecordSize(kOs2Version0Fields) == 78 && RecordSize(kOs2Version1Fields) == 8 &&
              RecordSize(kOs2Version2Fields) == 10);

}  // namespace

Os2Table Os2Table::Read(FontDataReader& reader) {
  Os2Table t;
  t.version = reader.ReadUInt16();
  ReadFields(reader, t, kOs2Version0Fields);
  const auto familyClassBits = static_cast<std::uint16_t>(t.sFamilyClass);
  // A class of 0x0805 gives {0x05, 0x08}. The unsigned copy keeps the sign out of the shift.
  t.familyClass = {static_cast<std::uint8_t>(familyClassBits & 0xFF), static_cast<std::uint8_t>(familyClassBits >> 8)};
  if (t.version >= 1) ReadFields(reader, t, kOs2Version1Fields);
  if (t.version >= 2) ReadFields(reader, t, kOs2Version2Fields);
  // Only both being zero is refused; one zero value passes.
  if (t.usWinAscent == 0 && t.usWinDescent == 0)
    throw InvalidOperationException("The OS/2 table has zero Windows ascent and descent.");
  return t;
}

void Os2Table::Write(FontDataWriter& writer) const {
  writer.WriteUInt16(version > kLastFullyWrittenVersion ? kLastFullyWrittenVersion : version);
  WriteFields(writer, *this, kOs2Version0Fields);
  if (version >= 1) WriteFields(writer, *this, kOs2Version1Fields);
  if (version >= 2) WriteFields(writer, *this, kOs2Version2Fields);
}

void Os2Table::NormalizeForWriting() {
  constexpr std::uint16_t kVersion4Bits = 0xFFC0;  // bit 6 and up
  if ((fsSelection & kVersion4Bits) == 0) return;
  // Versions 2 to 4 write the same fields, so raising the number adds none. Below 2 the bits go
  // instead: 0x00C1 becomes 0x0001.
  if (version >= 2)
    version = 4;
  else
    fsSelection &= 0x003F;
}

}  // namespace torvi::fonts
