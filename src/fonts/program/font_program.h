#pragma once
// One parsed face: its names, metrics, flags and tables, and the questions text
// layout, drawing and the metafile players ask of it.
//
// A program is built once by SfntFontFile and then shared read-only, across threads
// too: everything it would compute lazily (the two keys, the glyphs' character lists)
// is computed while it is built, so nothing is written after it is handed out.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/layout/positioning_table.h"
#include "fonts/layout/substitution_table.h"
#include "fonts/sfnt/char_to_glyph_map.h"
#include "fonts/sfnt/cmap_table.h"
#include "fonts/sfnt/hdmx_table.h"
#include "fonts/sfnt/kern_table.h"
#include "fonts/sfnt/os2_table.h"
#include "fonts/sfnt/post_table.h"
#include "fonts/sfnt/range_bits.h"
#include "fonts/sources/font_source.h"

namespace torvi::fonts {

// Style bits of a face or of a request.
enum FontStyleBits : std::int32_t { kStyleBold = 1, kStyleItalic = 2, kStyleUnderline = 4, kStyleStrikeout = 8 };

// Font design units.
struct LineMetrics {
  std::int32_t ascent = 0;
  std::int32_t descent = 0;  // positive downwards
  std::int32_t lineSpacing = 0;

  bool operator==(const LineMetrics&) const = default;
};

class FontProgram {
 public:
  FontProgram() = default;
  FontProgram(const FontProgram&) = delete;
  FontProgram& operator=(const FontProgram&) = delete;

  // The advance of the text at size, in the units of size: the design advances (and,
  // with useKerning, the pair kerning) of its code points, following being the code
  // point after the last one (0 for none). anyKerning, when given, tells whether a
  // pair was kerned.
  float MeasureText(std::u16string_view text, float size, bool useKerning, std::int32_t following, bool extendedKerning,
                    bool* anyKerning = nullptr) const;
  // Design units. A code without a glyph measures as the default glyph; a default
  // glyph 600 units wide measures 0.6 em.
  std::int32_t GetAdvance(std::int32_t code) const;
  // Design units; spaces are never kerned, and a pair with punctuation only when
  // extended.
  std::int32_t GetKerning(std::int32_t code, std::int32_t next, bool useKerning, bool extended,
                          bool* applied = nullptr) const;
  // The kern table's value of the glyph pair, else (with usePositioning) the GPOS pair
  // adjustment.
  std::int32_t GetPairKerning(std::int32_t code, std::int32_t next, bool usePositioning) const;
  std::int32_t GetKernPairValue(std::int32_t leftGlyph, std::int32_t rightGlyph) const;
  // Code points up to U+0100 always; others when a glyph (alternates included) shows them.
  bool CanRender(std::int32_t code) const;
  // The text with each code point replaced by the one code the font maps its glyph
  // from (the private-use code of a symbol font, for example), where that is unique.
  std::u16string ToFontCharacters(std::u16string_view text) const;

  // Full name, family name and style bits: what tells two faces apart.
  const std::u16string& GetFullKey() const { return fullKey_; }
  // A text unique to this object for its lifetime.
  const std::string& GetHashKey() const { return hashKey_; }
  // The file path of a file source; otherwise a name made of the names and style.
  std::string GetSourceName() const;

  // Computes the cached keys; the builder calls it last.
  void Seal();

  // Names.
  std::u16string familyName;
  std::u16string subfamilyName;
  std::u16string fullName;
  std::optional<std::u16string> postScriptName;
  // Every family name of the preferred platform, in every language.
  std::vector<std::u16string> familyNames;

  // Tables and lookups.
  std::shared_ptr<const CmapTable> cmap;
  CharToGlyphMap charMap{{}};
  std::shared_ptr<const FontSource> source;
  KernPairs kerningPairs;
  // CID-keyed CFF fonts: the CID of each glyph.
  std::optional<std::vector<std::uint16_t>> cffGlyphToCid;
  Os2Table os2;
  PostTable post;
  std::shared_ptr<const SubstitutionTable> substitutionTable;
  std::shared_ptr<const PositioningTable> positioningTable;
  std::optional<HdmxTable> hdmx;

  // Coverage claims.
  UnicodeRangeBits unicodeRanges;
  CodePageRangeBits codePageRanges;
  std::array<std::uint8_t, 2> familyClass{};  // sFamilyClass, low byte first
  std::array<std::uint8_t, 10> panose{};

  // Metrics, design units.
  LineMetrics windowsLineMetrics;
  LineMetrics typographicLineMetrics;
  LineMetrics lineMetrics;  // the one of the two the font asks for
  std::int32_t style = 0;
  std::int32_t unitsPerEm = 0;
  std::int32_t strikeoutSize = 0, strikeoutPosition = 0;
  std::int32_t superscriptSize = 0, superscriptOffset = 0;
  std::int32_t subscriptSize = 0, subscriptOffset = 0;
  std::int32_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::int32_t xHeight = 0, capHeight = 0;
  std::int32_t averageWidth = 0;
  float italicAngle = 0;  // degrees, negative leaning right
  std::int32_t collectionIndex = 0;
  std::int32_t externalLeading = 0;  // CJK fonts only
  std::int32_t underlinePosition = 0, underlineThickness = 0;

  // Flags.
  bool shortLoca = false;
  bool legacyBidiCharset = false;
  bool legacyCharset179 = false;
  bool legacyCharset178 = false;
  bool hasCff = false;
  bool printPreviewEmbedding = false;
  bool cffCidKeyed = false;
  bool symbolFont = false;
  bool fromCollection = false;
  bool notBoldWeight = false;
  bool cjk = false;
  bool narrowCjkFullStop = false;
  bool listedFamily = false;
  bool useTypographicMetrics = false;

 private:
  std::u16string ComputeFullKey() const;

  std::u16string fullKey_;
  std::string hashKey_;
};

using FontProgramPtr = std::shared_ptr<const FontProgram>;

}  // namespace torvi::fonts
