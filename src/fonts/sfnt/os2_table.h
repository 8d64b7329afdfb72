#pragma once
// OS/2: weight, width, embedding rights, the Windows and typographic line metrics
// and the coverage claims of a font.

#include <array>
#include <cstdint>

#include "fonts/sfnt/font_data_reader.h"
#include "fonts/sfnt/range_bits.h"
#include "fonts/sfnt/sfnt_table.h"

namespace torvi::fonts {

class Os2Table final : public SfntTable {
 public:
  std::uint16_t version = 0;
  std::int16_t xAvgCharWidth = 0;   // average advance of the lower-case letters / all glyphs
  std::uint16_t usWeightClass = 0;  // 100 to 900
  std::uint16_t usWidthClass = 0;   // 1 to 9
  std::uint16_t fsType = 0;         // embedding licence bits
  std::int16_t ySubscriptXSize = 0, ySubscriptYSize = 0, ySubscriptXOffset = 0, ySubscriptYOffset = 0;
  std::int16_t ySuperscriptXSize = 0, ySuperscriptYSize = 0, ySuperscriptXOffset = 0, ySuperscriptYOffset = 0;
  std::int16_t yStrikeoutSize = 0, yStrikeoutPosition = 0;
  std::int16_t sFamilyClass = 0;              // class in the high byte, subclass in the low byte
  std::array<std::uint8_t, 2> familyClass{};  // sFamilyClass's bytes, low byte first; not written
  std::array<std::uint8_t, 10> panose{};      // PANOSE classification
  UnicodeRangeBits unicodeRanges;             // ulUnicodeRange1 to 4
  std::array<std::uint8_t, 4> achVendID{};    // the font vendor's tag
  std::uint16_t fsSelection = 0;              // bit 0 italic, 5 bold, 6 regular, 7 use typographic metrics, ...
  std::uint16_t usFirstCharIndex = 0, usLastCharIndex = 0;  // lowest and highest BMP code mapped
  std::int16_t sTypoAscender = 0, sTypoDescender = 0, sTypoLineGap = 0;
  std::uint16_t usWinAscent = 0;   // Windows clipping ascent, positive up
  std::uint16_t usWinDescent = 0;  // Windows clipping descent, positive down
  // Version 1 and later; zero for version 0.
  CodePageRangeBits codePageRanges;
  // Version 2 and later; zero before.
  std::int16_t sxHeight = 0, sCapHeight = 0;
  std::uint16_t usDefaultChar = 0, usBreakChar = 0;
  std::uint16_t usMaxContext = 0;  // longest glyph context of any layout lookup

  static Os2Table Read(FontDataReader& reader);
  // Writes the fields of the table's version, up to usMaxContext. A version above 4
  // has more fields, which are neither read nor written, so it is written as 4.
  void Write(FontDataWriter& writer) const override;

  // fsSelection bits 6 and up were defined in version 4: a table using them is
  // written as version 4 when it is version 2 or later, and loses them when it is
  // version 0 or 1.
  void NormalizeForWriting();
};

}  // namespace torvi::fonts
