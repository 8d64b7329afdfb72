// Family lookup over the machine's fonts (the Debian test packages are installed):
// the fallback chain, substitutes, the provider, script fallback, and eight threads
// sharing the finder's process-wide cache and the programs it hands out.

#include <gtest/gtest.h>

#include <thread>

#include "fonts/lookup/font_family_faces.h"
#include "fonts/lookup/font_finder.h"
#include "fonts/lookup/font_provider.h"
#include "fonts/lookup/script_fallback_fonts.h"

namespace torvi::fonts {
namespace {

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

std::string FullNameFound(std::u16string_view name, std::int32_t style) {
  FontProgramPtr font = FontFinder::Instance().FindFont(name, style);
  return font ? Narrow(font->fullName) : "(none)";
}

TEST(FontFinderTest, FamilyStyleAndCleanedNamesFindTheFace) {
  const struct {
    std::u16string name;
    std::int32_t style;
    std::string fullName;
  } cases[] = {
      {u"DejaVu Sans", kStyleBold, "DejaVu Sans Bold"},
      {u"liberation sans", kStyleBold | kStyleItalic, "Liberation Sans Bold Italic"},
      {u"  @@DejaVu Sans", 0, "DejaVu Sans"},
      {u"DejaVu Sans", kStyleBold | kStyleUnderline, "DejaVu Sans Bold"},
      {u"DejaVu Sans Mono Bold", 0, "DejaVu Sans Mono Bold"},  // a full name
      {u"Liberation Serif Bold Italic", 0, "Liberation Serif Bold Italic"},
      // Blanks left out, as some producers write families, and case changed.
      {u"LiberationSerif", 0, "Liberation Serif"},
      {u"liberationserif", kStyleBold, "Liberation Serif Bold"},
      {u"DejaVuSansMono", 0, "DejaVu Sans Mono"},
      {u"Arial", 0, "Liberation Sans"},  // substitutes
      {u"Times New Roman", kStyleBold, "Liberation Serif Bold"},
      {u"Courier New", kStyleItalic, "Liberation Mono Italic"},
      {u"Sans Serif", 0, "DejaVu Sans"},                     // an alias
      {u"Liberation Sans Imaginary", 0, "Liberation Sans"},  // text before the last blank
      {u"No Such Family At All", 0, "DejaVu Sans"},          // the default family
  };
  for (const auto& c : cases) EXPECT_EQ(FullNameFound(c.name, c.style), c.fullName) << Narrow(c.name);
  EXPECT_EQ(FontFinder::Instance().FindFont(u"", 0), nullptr);
  EXPECT_EQ(FontFinder::Instance().FindFont(u"  @ ", 0), nullptr);
}

// With the default family out of the way, "Sans Serif" is found only through its
// alias: the text before its last blank ("Sans") names no family, and its last word
// is protected.
TEST(FontFinderTest, AliasesAreTriedBeforeTheTextBeforeTheLastBlank) {
  FontFinder finder;
  finder.SetUseDefault(false);
  const FontProgramPtr font = finder.FindFont(u"Sans Serif", 0);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->familyName, u"DejaVu Sans");
  EXPECT_EQ(finder.FindFont(u"sans serif", 0), nullptr);  // aliases are compared with case
}

// A family of a bold and an italic face and no regular one: bold italic drops the
// italic first and gets the bold face.
TEST(FontFamilyFacesTest, StylesDropUnderlineStrikeoutItalicThenBold) {
  auto face = [](std::int32_t style) {
    auto program = std::make_shared<FontProgram>();
    program->style = style;
    return FontProgramPtr(program);
  };
  const FontProgramPtr bold = face(kStyleBold), italic = face(kStyleItalic);
  const FontFamilyFaces family(u"Two Faces", {italic, bold});
  EXPECT_EQ(family.GetFace(kStyleBold | kStyleItalic, false), bold);
  // Each try drops one bit from the request itself: with all four bits nothing is
  // found that way, and the first face is the answer.
  EXPECT_EQ(family.GetFace(kStyleBold | kStyleItalic | kStyleUnderline | kStyleStrikeout, false), italic);
  EXPECT_EQ(family.GetFace(kStyleItalic | kStyleUnderline, false), italic);
  EXPECT_EQ(family.GetFace(kStyleBold | kStyleItalic, true), nullptr);
  EXPECT_EQ(family.GetFace(0, false), italic);  // no regular face: the first one
}

TEST(FontFinderTest, LastWordStepKeepsProtectedWords) {
  EXPECT_EQ(FontFinder::WithoutLastWord(u"Liberation Sans Narrow"), u"Liberation Sans");
  EXPECT_EQ(FontFinder::WithoutLastWord(u"DejaVu Sans"), std::nullopt);  // "Sans" is protected
  EXPECT_EQ(FontFinder::WithoutLastWord(u"Single"), std::nullopt);
  EXPECT_EQ(FontFinder::WithoutLastWord(u" Leading"), std::nullopt);
  EXPECT_EQ(FontFinder::WithoutLastWord(u"Trailing "), std::nullopt);
}

TEST(FontFinderTest, WithoutDefaultAnUnknownFamilyIsNotFoundAndStaysCachedEmpty) {
  FontFinder finder;
  finder.SetUseDefault(false);
  EXPECT_EQ(finder.FindFont(u"No Such Family At All", 0), nullptr);
  EXPECT_EQ(finder.FindFont(u"No Such Family At All", 0), nullptr);
  EXPECT_NE(finder.FindFont(u"FreeSerif", kStyleItalic), nullptr);
  // Programs are shared: the same family through two finders is one object.
  EXPECT_EQ(finder.FindFont(u"FreeSerif", 0), FontFinder::Instance().FindFont(u"FreeSerif", 0));
  finder.Dispose();
  EXPECT_NE(finder.FindFont(u"FreeSerif", 0), nullptr);
}

TEST(FontFinderTest, DefaultFamilyWaitsForTheThreadsSharedFinder) {
  FontFinder::Instance();
  std::thread([] {
    FontFinder own;
    EXPECT_EQ(own.FindFont(u"No Such Family At All", 0), nullptr);
    FontFinder::Instance();
    EXPECT_NE(own.FindFont(u"No Such Family At All", 0), nullptr);
  }).join();
}

FontFaceInfo Info(std::int32_t style, std::int32_t priority, bool member, bool cff, const char16_t* name) {
  FontFaceInfo info;
  info.style = style;
  info.priority = priority;
  info.collectionMember = member;
  info.hasCff = cff;
  info.fullName = name;
  return info;
}

TEST(FontFinderTest, GroupByStylePrefersPriorityThenMemberThenTrueTypeThenTheLaterFace) {
  const auto chosen = FontFinder::GroupByStyle({
      Info(0, 0, false, false, u"first regular"), Info(1, 0, false, false, u"bold"),
      Info(0, 0, false, false, u"later regular"),  // equal: the later wins
      Info(1, 1, false, true, u"priority bold"),   // priority beats everything
      Info(1, 0, true, false, u"member bold"), Info(2, 0, true, true, u"member cff italic"),
      Info(2, 0, false, false, u"plain italic"),  // loses to the member
      Info(2, 0, true, false, u"member italic"),  // beats the CFF member
  });
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(chosen[0].first, 0);
  EXPECT_EQ(chosen[0].second.fullName, u"later regular");
  EXPECT_EQ(chosen[1].second.fullName, u"priority bold");
  EXPECT_EQ(chosen[2].second.fullName, u"member italic");
}

TEST(FontFinderTest, SystemFacesIncludeEveryCollectionMember) {
  int members = 0;
  for (const FontFaceInfo& face : FontFinder::SystemFaces())
    if (face.familyName.starts_with(u"WenQuanYi Micro Hei")) {
      EXPECT_TRUE(face.collectionMember);
      ++members;
    }
  EXPECT_EQ(members, 2);
}

TEST(FamilySubstitutesTest, SubstituteIsMarkedBesideTheSharedProgram) {
  FontFinder finder;
  finder.SetUseDefault(false);
  const FamilySubstitutes table = FamilySubstitutes::ForPlatform(1);
  const ProvidedFont symbols = table.Find(u"wingdings", 0, finder);
  ASSERT_TRUE(symbols);
  EXPECT_TRUE(symbols.substituted);
  EXPECT_EQ(symbols.font->familyName, u"Noto Sans Symbols");
  // Asked for by its own name, the same program is not a substitute.
  FontProvider provider;
  const ProvidedFont direct = provider.Find(u"Noto Sans Symbols", 0);
  EXPECT_EQ(direct.font, symbols.font);
  EXPECT_FALSE(direct.substituted);
  EXPECT_FALSE(table.Find(u"No Such Family", 0, finder));
}

TEST(FamilySubstitutesTest, AddingAKeyAgainKeepsOrderAndAppendsOnlyNewNames) {
  FamilySubstitutes table;
  table.Add(u"Key", {u"B", u"A"});
  table.Add(u"key", {u"A", u"C", u"b"});
  table.Add(u"Key", {});
  ASSERT_NE(table.NamesOf(u"KEY"), nullptr);
  EXPECT_EQ(*table.NamesOf(u"KEY"), (std::vector<std::u16string>{u"B", u"A", u"C", u"b"}));
  EXPECT_EQ(table.NamesOf(u"Other"), nullptr);
}

TEST(FontProviderTest, FallbackAlwaysGivesAFont) {
  FontProvider& provider = FontProvider::Shared();
  EXPECT_EQ(Narrow(provider.FindOrFallback(u"DejaVu Serif", kStyleBold).font->fullName), "DejaVu Serif Bold");
  EXPECT_NE(provider.FindOrFallback(u"No Such Family At All", 0).font, nullptr);
  EXPECT_NE(provider.FindOrFallback(u"", 0).font, nullptr);
  EXPECT_FALSE(provider.Find(u"", 0));
}

TEST(FontProviderTest, FindGivesOneAnswerOnEveryThread) {
  // This thread takes the finder's start-up (the default family is allowed here).
  FontFinder::Instance();
  FontProvider& provider = FontProvider::Shared();
  struct Answer {
    ProvidedFont symbols, unknown;
  };
  auto ask = [&] { return Answer{provider.Find(u"Wingdings", 0), provider.Find(u"No Such Family At All", 0)}; };
  const Answer here = ask();
  Answer there;
  std::thread([&] { there = ask(); }).join();
  ASSERT_TRUE(here.symbols);
  EXPECT_EQ(here.symbols.font->familyName, u"Noto Sans Symbols");
  EXPECT_TRUE(here.symbols.substituted);
  EXPECT_EQ(there.symbols.font, here.symbols.font);
  EXPECT_EQ(there.symbols.substituted, here.symbols.substituted);
  EXPECT_FALSE(here.unknown);
  EXPECT_FALSE(there.unknown);
}

TEST(ScriptFallbackFontsTest, CandidatesFollowTheBlockAndTheFailingFamily) {
  FontProgram notoSans;
  notoSans.familyName = u"NOTO SANS";
  FontProgram dejaVu;
  dejaVu.familyName = u"DejaVu Sans";
  const auto& latin = ScriptFallbackFonts::FamiliesForCodePoint(&dejaVu, 0x41);
  EXPECT_EQ(latin, (std::vector<std::u16string>{u"Liberation Sans", u"DejaVu Sans"}));
  // A block's last code point is in the block; the next one (not in any) is not.
  EXPECT_EQ(ScriptFallbackFonts::FamiliesForCodePoint(&dejaVu, 0x02AF), latin);
  EXPECT_EQ(ScriptFallbackFonts::FamiliesForCodePoint(&dejaVu, 0x02B0).size(), 1u);
  EXPECT_EQ(ScriptFallbackFonts::FamiliesForCodePoint(&dejaVu, 0x052F).size(), 3u);  // Cyrillic supplement
  EXPECT_EQ(ScriptFallbackFonts::FamiliesForCodePoint(&dejaVu, 0x0590).size(), 1u);  // Hebrew: last resort
  EXPECT_EQ(ScriptFallbackFonts::FamiliesForCodePoint(&dejaVu, 0x0370).size(), 1u);  // Greek
  EXPECT_EQ(ScriptFallbackFonts::FamiliesForCodePoint(nullptr, 0x110000).size(), 1u);
  EXPECT_EQ(ScriptFallbackFonts::FamiliesForCodePoint(nullptr, -5).size(), 1u);
  const auto& listed = ScriptFallbackFonts::FamiliesForCodePoint(&notoSans, 0x4E00);
  const auto& unlisted = ScriptFallbackFonts::FamiliesForCodePoint(&dejaVu, 0x4E00);
  ASSERT_EQ(listed.size(), 4u);
  ASSERT_EQ(unlisted.size(), 4u);
  EXPECT_EQ(listed[0], unlisted[0]);
  EXPECT_NE(listed[1], unlisted[1]);
  EXPECT_EQ(listed[1], unlisted[2]);  // the traditional-Chinese face is in both lists
  EXPECT_TRUE(ScriptFallbackFonts::IsListedFamily(u"noto sans"));
  EXPECT_FALSE(ScriptFallbackFonts::IsListedFamily(u"DejaVu Sans"));
}

TEST(ScriptFallbackFontsTest, FallbackFontHasTheCharacterInItsCmap) {
  ScriptFallbackFonts fallback(FontProvider::Shared());
  FontProgramPtr latin = FontFinder::Instance().FindFont(u"Liberation Sans", 0);
  ASSERT_NE(latin, nullptr);
  for (std::int32_t cp : {0x0627 /* Arabic alef */, 0x0E01 /* Thai ko kai */, 0x0915 /* Devanagari ka */,
                          0x4E2D /* CJK */, 0x2192 /* arrow */, 0x2605 /* star */}) {
    FontProgramPtr font = fallback.GetFallbackFont(latin.get(), cp, false);
    ASSERT_NE(font, nullptr) << std::hex << cp;
    EXPECT_NE(font->charMap.GetMappedGlyph(cp), nullptr) << std::hex << cp;
  }
  // A preferred family is tried first.
  FontProgramPtr preferred = fallback.GetFallbackFont(latin.get(), 0x41, true, u"FreeMono");
  ASSERT_NE(preferred, nullptr);
  EXPECT_EQ(preferred->familyName, u"FreeMono");
  EXPECT_EQ(fallback.GetFallbackFont(latin.get(), 0x10FFFD, true), nullptr);
}

TEST(FontFinderThreadsTest, EightThreadsFindAndMeasureSharedPrograms) {
  FontProgramPtr shared = FontFinder::Instance().FindFont(u"DejaVu Sans", 0);
  ASSERT_NE(shared, nullptr);
  const float expected = shared->MeasureText(u"AVAWAY To, kerned?", 12, true, 0, true);
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      const std::u16string families[] = {u"DejaVu Serif", u"Liberation Mono", u"FreeSans", u"Noto Sans Thai"};
      for (int round = 0; round < 20; ++round) {
        FontProgramPtr found = FontFinder::Instance().FindFont(families[(t + round) % 4], round % 4);
        if (!found || found->MeasureText(u"Shared", 10, true, 0, false) <= 0) ++failures;
        if (shared->MeasureText(u"AVAWAY To, kerned?", 12, true, 0, true) != expected) ++failures;
        if (FontProvider::Shared().FindOrFallback(u"Arial", round % 2).font == nullptr) ++failures;
        if (shared->GetFullKey().empty() || shared->GetHashKey().empty()) ++failures;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
}  // namespace torvi::fonts
