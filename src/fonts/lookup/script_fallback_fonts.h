#pragma once
// Another font for a character the current font cannot show, chosen by the
// character's script: each block has a short ordered list of families, every list
// ending in the last-resort family.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/lookup/font_provider.h"

namespace torvi::fonts {

class ScriptFallbackFonts {
 public:
  explicit ScriptFallbackFonts(FontProvider& provider) : provider_(provider) {}

  // The first font of the candidates (preferred first, when given) that has the code
  // point: through the alternate rules when useGlyphLookup, else in its cmap alone.
  // Null when none has it.
  FontProgramPtr GetFallbackFont(const FontProgram* failingFont, std::int32_t codePoint, bool useGlyphLookup,
                                 std::u16string_view preferredFamily = {});
  // The candidate families of the code point's block; the failing font's family
  // decides between two lists for Devanagari and the unified ideographs.
  static const std::vector<std::u16string>& FamiliesForCodePoint(const FontProgram* failingFont,
                                                                 std::int32_t codePoint);
  // Whether the family is one of the listed families (case ignored).
  static bool IsListedFamily(std::u16string_view family);
  static const std::u16string& LastResortFamily();

 private:
  FontProvider& provider_;
};

}  // namespace torvi::fonts
