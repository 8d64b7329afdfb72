/*
 * Picks a replacement font for a code point in two steps: a binary search over a sorted table of
 * Unicode ranges gives an ordered list of families, and the provider is then asked for each family
 * until a face has the character. The range table names its lists through member pointers into one
 * shared Candidates object. Both are built on first use and stay unchanged for the life of the
 * process, so references to the lists remain valid. The failing font matters only for ranges that
 * have a second list, where its family name decides which one applies.
 */
#include "fonts/lookup/script_fallback_fonts.h"

#include <algorithm>
#include <array>

namespace torvi::fonts {

namespace {

using List = std::vector<std::u16string>;

const std::u16string kLastResort = u"DejaVu Sans";

// Families that carry their own CJK and Indic faces: a font of one of them that fails
// falls back to its sister faces first.
const std::array<std::u16string, 23> kListedFamilies = {
    u"Noto Sans Symbols",     u"WenQuanYi Micro Hei", u"Noto Sans CJK TC",   u"Noto Sans CJK JP",
    u"Noto Sans CJK KR",      u"NanumGothic",         u"Noto Sans",          u"Noto Serif",
    u"Noto Sans Mono",        u"Noto Sans Display",   u"Noto Serif Display", u"Noto Sans Devanagari",
    u"Noto Serif Devanagari", u"WenQuanYi Zen Hei",   u"Noto Sans CJK SC",   u"Noto Serif CJK SC",
    u"Noto Serif CJK TC",     u"Noto Serif CJK JP",   u"Noto Serif CJK KR",  u"Noto Sans Symbols2",
    u"Noto Sans Math",        u"NanumMyeongjo",       u"Noto Sans Hebrew",
};

// One list per script or group of symbols, in order of preference. A new list should end in
// kLastResort like the others, since GetFallbackFont adds no final family of its own.
struct Candidates {
  List latin{u"Liberation Sans", kLastResort};
  List cyrillic{u"Liberation Sans", u"Noto Sans", kLastResort};
  List arabic{u"FreeSerif", u"Noto Naskh Arabic", u"Noto Sans Arabic", u"Noto Kufi Arabic", kLastResort};
  List syriac{u"Noto Sans Syriac", kLastResort};
  List thaana{u"Noto Sans Thaana", kLastResort};
  // The two Devanagari lists differ only in their first family: the plain face when the failing
  // font is of a listed family, the UI face otherwise.
  List devanagariListed{u"Noto Sans Devanagari", u"Noto Serif Devanagari", kLastResort};
  List devanagari{u"Noto Sans Devanagari UI", u"Noto Serif Devanagari", kLastResort};
  List tamil{u"Noto Sans Tamil", kLastResort};
  List telugu{u"Noto Sans Telugu", kLastResort};
  List malayalam{u"Noto Sans Malayalam", kLastResort};
  List thai{u"Noto Sans Thai", kLastResort};
  List lao{u"Noto Sans Lao", kLastResort};
  List tibetan{u"Noto Serif Tibetan", kLastResort};
  List myanmar{u"Noto Sans Myanmar", kLastResort};
  List georgian{u"Noto Sans Georgian", kLastResort};
  List hangulJamo{u"NanumGothic", u"Noto Sans CJK KR", kLastResort};
  List ethiopic{u"Noto Sans Ethiopic", kLastResort};
  List cherokee{u"Noto Sans Cherokee", kLastResort};
  List runic{u"Noto Sans Runic", u"Noto Sans Symbols2", kLastResort};
  List khmer{u"Noto Sans Khmer", kLastResort};
  List mongolian{u"Noto Sans Mongolian", kLastResort};
  List taiLe{u"Noto Sans Tai Le", kLastResort};
  List newTaiLue{u"Noto Sans New Tai Lue", kLastResort};
  List symbols{u"FreeSerif", u"Noto Sans Math", u"Noto Sans Symbols", kLastResort};
  List pictographs{u"Noto Emoji", u"Noto Sans Symbols2", kLastResort};
  List chess{u"Noto Sans Symbols2", kLastResort};
  List cjkSymbols{u"WenQuanYi Micro Hei", u"Noto Sans CJK SC", kLastResort};
  List kangxi{u"Noto Sans CJK SC", kLastResort};
  List bopomofo{u"WenQuanYi Micro Hei", u"WenQuanYi Zen Hei", kLastResort};
  List enclosedCjk{u"WenQuanYi Micro Hei", u"Noto Serif CJK JP", u"Noto Serif CJK SC", u"Noto Sans CJK KR",
                   u"Noto Serif CJK TC",   u"Noto Serif CJK KR", kLastResort};
  // A listed failing font leads to the TC and JP faces after WenQuanYi Micro Hei, any other font
  // to the SC and TC faces.
  List cjkListed{u"WenQuanYi Micro Hei", u"Noto Sans CJK TC", u"Noto Sans CJK JP", kLastResort};
  List cjk{u"WenQuanYi Micro Hei", u"Noto Sans CJK SC", u"Noto Sans CJK TC", kLastResort};
  List yi{u"Noto Sans Yi", kLastResort};
  List meeteiMayek{u"Noto Sans Meetei Mayek", kLastResort};
  List hangul{u"NanumGothic", kLastResort};
  List privateUse{u"FreeSans", kLastResort};
  List mathAlphanumerics{u"Noto Sans Math", kLastResort};
  List gamePieces{u"Noto Sans Symbols2", u"Noto Emoji", kLastResort};
  List morePictographs{u"Noto Emoji", kLastResort};
  List lastResort{kLastResort};
};

// The first call has to come after kLastResort is initialised, because every list copies that
// string while it is built.
const Candidates& Lists() {
  static const Candidates lists;
  return lists;
}

// Both ends of the range belong to the block. The lists are member pointers, so a block stays a
// small constant record and several blocks can share one list, as the Arabic ranges do.
struct Block {
  std::int32_t first;
  std::int32_t last;
  const List Candidates::*list;
  const List Candidates::*listedList;  // when the failing font's family is listed, or null
};

// Ascending and disjoint.
const std::vector<Block>& Blocks() {
  static const std::vector<Block> blocks = [] {
    using C = Candidates;
    // FamiliesForCodePoint searches this table by the first code point and looks at a single
    // block, so a new row must go in at its sorted place and overlap no other. That is why the
    // pictographs are split around the chess pieces: 0x2600 to 0x2653, then 0x2654 to 0x265F with
    // their own list, then 0x2660 to 0x27BF.
    std::vector<Block> all = {
        {0x0000, 0x02AF, &C::latin, nullptr},
        {0x0400, 0x052F, &C::cyrillic, nullptr},
        {0x0600, 0x06FF, &C::arabic, nullptr},
        {0x0700, 0x074F, &C::syriac, nullptr},
        {0x0750, 0x077F, &C::arabic, nullptr},
        {0x0780, 0x07BF, &C::thaana, nullptr},
        {0x0900, 0x097F, &C::devanagari, &C::devanagariListed},
        {0x0B80, 0x0BFF, &C::tamil, nullptr},
        {0x0C00, 0x0C7F, &C::telugu, nullptr},
        {0x0D00, 0x0D7F, &C::malayalam, nullptr},
        {0x0E00, 0x0E7F, &C::thai, nullptr},
        {0x0E80, 0x0EFF, &C::lao, nullptr},
        {0x0F00, 0x0FFF, &C::tibetan, nullptr},
        {0x1000, 0x109F, &C::myanmar, nullptr},
        {0x10A0, 0x10FF, &C::georgian, nullptr},
        {0x1100, 0x11FF, &C::hangulJamo, nullptr},
        {0x1200, 0x139F, &C::ethiopic, nullptr},
        {0x13A0, 0x13FF, &C::cherokee, nullptr},
        {0x16A0, 0x16FF, &C::runic, nullptr},
        {0x1780, 0x17FF, &C::khmer, nullptr},
        {0x1800, 0x18FF, &C::mongolian, nullptr},
        {0x1950, 0x197F, &C::taiLe, nullptr},
        {0x1980, 0x19DF, &C::newTaiLue, nullptr},
        {0x19E0, 0x19FF, &C::khmer, nullptr},
        {0x2000, 0x25FF, &C::symbols, nullptr},
        {0x2600, 0x2653, &C::pictographs, nullptr},
        {0x2654, 0x265F, &C::chess, nullptr},
        {0x2660, 0x27BF, &C::pictographs, nullptr},
        {0x27C0, 0x27FF, &C::symbols, nullptr},
        {0x2900, 0x2AFF, &C::symbols, nullptr},
        {0x2C60, 0x2C7F, &C::symbols, nullptr},
        {0x2D00, 0x2D2F, &C::georgian, nullptr},
        {0x2D80, 0x2DDF, &C::ethiopic, nullptr},
        {0x2E80, 0x2EFF, &C::cjkSymbols, nullptr},
        {0x2F00, 0x2FDF, &C::kangxi, nullptr},
        {0x3000, 0x30FF, &C::cjkSymbols, nullptr},
        {0x3100, 0x312F, &C::bopomofo, nullptr},
        {0x3130, 0x318F, &C::hangulJamo, nullptr},
        {0x3190, 0x319F, &C::cjkSymbols, nullptr},
        {0x31A0, 0x31BF, &C::bopomofo, nullptr},
        {0x31C0, 0x31FF, &C::cjkSymbols, nullptr},
        {0x3200, 0x33FF, &C::enclosedCjk, nullptr},
        {0x3400, 0x4DBF, &C::cjkSymbols, nullptr},
        {0x4E00, 0x9FFF, &C::cjk, &C::cjkListed},
        {0xA000, 0xA48F, &C::yi, nullptr},
        {0xAB00, 0xAB2F, &C::ethiopic, nullptr},
        {0xAB70, 0xABBF, &C::cherokee, nullptr},
        {0xABC0, 0xABFF, &C::meeteiMayek, nullptr},
        {0xAC00, 0xD7FF, &C::hangul, nullptr},
        {0xE000, 0xF8FF, &C::privateUse, nullptr},
        {0xFB50, 0xFDFF, &C::arabic, nullptr},
        {0xFE10, 0xFE6F, &C::cjkSymbols, nullptr},
        {0xFE70, 0xFEFF, &C::arabic, nullptr},
        {0xFF00, 0xFFEF, &C::cjkSymbols, nullptr},
        {0x1D400, 0x1D7FF, &C::mathAlphanumerics, nullptr},
        {0x1F000, 0x1F2FF, &C::gamePieces, nullptr},
        {0x1F300, 0x1F6FF, &C::pictographs, nullptr},
        {0x1F7E0, 0x1F7EB, &C::morePictographs, nullptr},
        {0x1F900, 0x1F9FF, &C::morePictographs, nullptr},
        {0x1FA70, 0x1FAFF, &C::morePictographs, nullptr},
        {0xF0000, 0xFFFFD, &C::privateUse, nullptr},
        {0x100000, 0x10FFFD, &C::privateUse, nullptr},
    };
    return all;
  }();
  return blocks;
}

}  // namespace

const std::u16string& ScriptFallbackFonts::LastResortFamily() { return kLastResort; }

// Both sides are folded before comparing, so the table can keep its readable spelling. Each call
// folds the listed names again until one matches.
bool ScriptFallbackFonts::IsListedFamily(std::u16string_view family) {
  const std::u16string key = FoldName(family);
  return std::any_of(kListedFamilies.begin(), kListedFamilies.end(),
                     [&](const std::u16string& listed) { return FoldName(listed) == key; });
}

const std::vector<std::u16string>& ScriptFallbackFonts::FamiliesForCodePoint(const FontProgram* failingFont,
                                                                             std::int32_t codePoint) {
  const Candidates& lists = Lists();
  const auto& blocks = Blocks();
  // Finds the first block that starts after the code point; the block before it is the only one
  // that can contain it. For 0x2658 the search stops at the block starting at 0x2660, and the one
  // before, 0x2654 to 0x265F, gives the chess list.
  auto after = std::upper_bound(blocks.begin(), blocks.end(), codePoint,
                                [](std::int32_t cp, const Block& block) { return cp < block.first; });
  // The first block starts at 0, so only a negative code point ends here.
  if (after == blocks.begin()) return lists.lastResort;
  const Block& block = *(after - 1);
  // Catches the gaps between blocks: 0x0370 lands on the block ending at 0x02AF, lies past its end
  // and gets the last-resort list.
  if (codePoint > block.last) return lists.lastResort;
  // A null failing font takes the ordinary list. The name comparison comes last, so it runs only
  // for the blocks that have a second list.
  if (block.listedList && failingFont && IsListedFamily(failingFont->familyName)) return lists.*block.listedList;
  return lists.*block.list;
}

FontProgramPtr ScriptFallbackFonts::GetFallbackFont(const FontProgram* failingFont, std::int32_t codePoint,
                                                    bool useGlyphLookup, std::u16string_view preferredFamily) {
  std::vector<std::u16string> names;
  // The preferred family goes in front of the script's own list. If it is also in that list it is
  // simply tried twice, with no effect on which font is chosen.
  if (!preferredFamily.empty()) names.emplace_back(preferredFamily);
  const auto& candidates = FamiliesForCodePoint(failingFont, codePoint);
  names.insert(names.end(), candidates.begin(), candidates.end());
  for (const auto& name : names) {
    // Find is used rather than FindOrFallback so that a missing family is skipped instead of being
    // answered with the default one. A substitute's face is accepted like any other, since the
    // character is checked in the face that was really found. The style is 0 whatever the failing
    // font's style is.
    ProvidedFont found = provider_.Find(name, 0);
    if (!found) continue;
    const bool has = useGlyphLookup ? found.font->charMap.GetGlyph(codePoint) != nullptr
                                    : found.font->charMap.GetMappedGlyph(codePoint) != nullptr;
    if (has) return found.font;
  }
  // The last-resort family must pass the glyph check too, so callers have to be ready for null.
  return nullptr;
}

}  // namespace torvi::fonts
