#pragma once
// post: PostScript information and, in version 2.0, glyph names.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fonts/sfnt/font_data_reader.h"
#include "fonts/sfnt/sfnt_table.h"

namespace torvi::fonts {

class PostTable final : public SfntTable {
 public:
  static constexpr std::uint32_t kVersion1 = 0x00010000;  // the standard Macintosh glyph set
  static constexpr std::uint32_t kVersion2 = 0x00020000;  // glyph name indices and custom names
  static constexpr std::uint32_t kVersion3 = 0x00030000;  // no glyph names
  static constexpr std::uint32_t kVersion4 = 0x00040000;  // Apple composite font mapping
  // Indices below this name one of the standard Macintosh glyph names.
  static constexpr std::int32_t kStandardNameCount = 258;

  std::uint32_t version = 0;
  std::uint32_t italicAngle = 0;  // Fixed, degrees counter-clockwise from vertical
  std::int16_t underlinePosition = 0;
  std::int16_t underlineThickness = 0;
  std::uint32_t isFixedPitch = 0;                                                      // non-zero for monospaced fonts
  std::uint32_t minMemType42 = 0, maxMemType42 = 0, minMemType1 = 0, maxMemType1 = 0;  // memory hints
  // Version 2.0 only.
  std::uint16_t numGlyphs = 0;
  std::vector<std::int32_t> glyphNameIndex;  // per glyph: a standard name, or 258 + a custom name
  std::vector<std::u16string> names;         // the custom names, ASCII

  // tableLength bounds the custom names. With keptGlyphs (old glyph id -> new id, as
  // PrepareForSubset takes it) only those glyphs' name indices (the others are 0) and
  // custom names are kept: the names up to the last of theirs are read past and left
  // empty, and none after it is read, which is all a subset needs.
  static PostTable Read(FontDataReader& reader, std::uint32_t tableLength,
                        const std::map<std::int32_t, std::int32_t>* keptGlyphs = nullptr);
  void Write(FontDataWriter& writer) const override;

  // Keeps the names of the glyphs a subset keeps, renumbered: oldToNew maps each kept
  // old glyph id to its new id (new ids 0 to size - 1). A glyph whose custom name is
  // missing gets name 0 (.notdef) rather than an index past the new name list.
  void PrepareForSubset(const std::map<std::int32_t, std::int32_t>& oldToNew);
};

}  // namespace torvi::fonts
