#pragma once
// Character to glyph lookup for one face: a record per glyph with its metrics and the
// codes that show it, the codes the cmap maps, and the alternate rules tried for a
// code the cmap lacks.
//
// Everything is built when the map is built; afterwards the map is only read, so a
// font shared by several threads needs no lock.

#include <cstdint>
#include <utility>
#include <vector>

#include "fonts/sfnt/character_alternates.h"

namespace torvi::fonts {

struct GlyphRecord {
  std::vector<std::int32_t> chars;  // codes mapped to the glyph, in the order they were entered
  std::int32_t glyphId = 0;
  // The 16-bit table values, sign-extended. Without vmtx the vertical values repeat
  // the horizontal ones.
  std::int32_t advanceWidth = 0;
  std::int32_t leftSideBearing = 0;
  std::int32_t verticalAdvance = 0;
  std::int32_t topSideBearing = 0;

  // The first code of the list, 0 when none maps to the glyph.
  std::int32_t GetFirstChar() const { return chars.empty() ? 0 : chars.front(); }
};

class CharToGlyphMap {
 public:
  // The code glyph 0 is entered under, beside whatever the cmap maps.
  static constexpr std::int32_t kDefaultGlyphCode = 0xFFFF;

  // One record per glyph, in glyph id order; glyph 0 becomes the default glyph.
  explicit CharToGlyphMap(std::vector<GlyphRecord> glyphs);

  // Maps code to glyph (replacing an earlier entry) and adds code to the glyph's list.
  // A glyph id outside the font is an ArgumentOutOfRangeException.
  void Add(std::int32_t code, std::int32_t glyphId);
  // Entries in ascending code order, unique: the fast form of Add for a whole cmap.
  void AddSorted(const std::vector<std::pair<std::int32_t, std::int32_t>>& entries);

  // The glyph of the code, or of the first alternate code that has one; null when none.
  const GlyphRecord* GetGlyph(std::int32_t code) const;
  // The glyph the cmap itself maps the code to, no alternates tried; null when none.
  const GlyphRecord* GetMappedGlyph(std::int32_t code) const;
  // Glyph 0; the glyph of the space when the font has no glyphs; else an
  // InvalidOperationException.
  const GlyphRecord& GetDefaultGlyph() const;
  // The code, then what each alternate rule in turn maps the codes so far to.
  std::vector<std::int32_t> GetAlternates(std::int32_t code) const;
  const GlyphRecord* GlyphById(std::int32_t glyphId) const;

  void SetAlternateRules(std::vector<const CharacterAlternateRule*> rules) { rules_ = std::move(rules); }
  const std::vector<const CharacterAlternateRule*>& AlternateRules() const { return rules_; }
  std::size_t GlyphCount() const { return glyphs_.size(); }
  // (code, glyph id), ascending by code.
  const std::vector<std::pair<std::int32_t, std::int32_t>>& CharEntries() const { return chars_; }

 private:
  void AppendChar(GlyphRecord& glyph, std::int32_t code);

  std::vector<GlyphRecord> glyphs_;
  std::vector<std::pair<std::int32_t, std::int32_t>> chars_;
  std::vector<const CharacterAlternateRule*> rules_;
};

}  // namespace torvi::fonts
