// Glyph lookup, measuring, kerning, line metrics and sized fonts on small programs
// built field by field, where each edge case needs exact numbers.

#include <gtest/gtest.h>

#include "fonts/lookup/font_family_faces.h"
#include "fonts/metrics/sized_font.h"
#include "fonts/program/sfnt_font_file.h"

namespace torvi::fonts {
namespace {

struct GlyphSpec {
  std::int32_t advance;
  std::vector<std::int32_t> codes;
  // 0 stands for "same as advance", so a spec cannot ask for a vertical advance of zero.
  std::int32_t verticalAdvance = 0;
};

// Glyph 0 is the first spec; codes are entered as a cmap would enter them.
std::shared_ptr<FontProgram> MakeProgram(std::int32_t unitsPerEm, const std::vector<GlyphSpec>& specs) {
  auto program = std::make_shared<FontProgram>();
  std::vector<GlyphRecord> glyphs;
  std::vector<std::pair<std::int32_t, std::int32_t>> entries;
  // A spec's position in the list becomes its glyph id, which is how the tests below refer to
  // glyphs in kerning pairs.
  for (std::size_t g = 0; g < specs.size(); ++g) {
    GlyphRecord glyph;
    glyph.glyphId = static_cast<std::int32_t>(g);
    glyph.advanceWidth = specs[g].advance;
    glyph.verticalAdvance = specs[g].verticalAdvance ? specs[g].verticalAdvance : specs[g].advance;
    glyphs.push_back(glyph);
    for (std::int32_t code : specs[g].codes) entries.emplace_back(code, glyph.glyphId);
  }
  // Codes are collected in glyph order, which need not be code order: KernedFont lists 'A' (65)
  // before ',' (44). AddSorted is given them in ascending order.
  std::sort(entries.begin(), entries.end());
  program->charMap = CharToGlyphMap(std::move(glyphs));
  // Characters that are not mapped fall back to this entry, so the first spec decides how they
  // measure.
  program->charMap.Add(CharToGlyphMap::kDefaultGlyphCode, 0);
  program->charMap.AddSorted(entries);
  // The rules are built from the program as it stands here, so a test that changes symbolFont
  // later has to build them again.
  program->charMap.SetAlternateRules(SfntFontFile::BuildCharacterAlternates(*program));
  program->unitsPerEm = unitsPerEm;
  program->familyName = u"Test";
  program->fullName = u"Test Regular";
  program->Seal();
  return program;
}

// Glyphs: 0 .notdef, 1 A, 2 V, 3 comma, 4 space, 5 shared by two codes.
std::shared_ptr<FontProgram> KernedFont() {
  auto font =
      MakeProgram(1000, {{500, {}}, {600, {'A'}}, {650, {'V'}}, {250, {','}}, {300, {' '}}, {700, {0xE001, 0xE002}}});
  font->kerningPairs.Set(1, 2, -80);
  font->kerningPairs.Set(1, 3, -40);
  // This pair and the next involve the space glyph. They are set so that the tests can show that
  // measuring ignores them.
  font->kerningPairs.Set(4, 2, -30);
  font->kerningPairs.Set(1, 4, -50);
  return font;
}

TEST(FontMeasureTest, KerningAppliesToLettersNotSpacesAndPunctuationOnlyWhenExtended) {
  const auto font = KernedFont();
  bool any = false;
  // Widths are font units times size over units per em: (600 + 650 - 80) * 10 / 1000 = 11.7.
  EXPECT_FLOAT_EQ(font->MeasureText(u"AV", 10, true, 0, false, &any), (600 + 650 - 80) / 100.0f);
  EXPECT_TRUE(any);
  EXPECT_FLOAT_EQ(font->MeasureText(u"AV", 10, false, 0, false, &any), (600 + 650) / 100.0f);
  // The flag was true after the previous call, so this shows that measuring without kerning clears
  // it.
  EXPECT_FALSE(any);
  EXPECT_FLOAT_EQ(font->MeasureText(u"A,", 10, true, 0, false), (600 + 250) / 100.0f);
  // The last argument turns on pairs with punctuation: the comma's -40 applies only here, giving
  // 8.1 and not 8.5.
  EXPECT_FLOAT_EQ(font->MeasureText(u"A,", 10, true, 0, true), (600 + 250 - 40) / 100.0f);
  // A space on either side of a kerned pair is never kerned.
  EXPECT_FLOAT_EQ(font->MeasureText(u" V", 10, true, 0, true), (300 + 650) / 100.0f);
  EXPECT_FLOAT_EQ(font->MeasureText(u"A ", 10, true, 0, true), (600 + 300) / 100.0f);
  EXPECT_FLOAT_EQ(font->MeasureText(u"A ", 10, true, 0, false), (600 + 300) / 100.0f);
  // The following character kerns the last one.
  EXPECT_FLOAT_EQ(font->MeasureText(u"A", 10, true, 'V', false), (600 - 80) / 100.0f);
  bool applied = true;
  // GetKerning answers in font units, not scaled to a size.
  EXPECT_EQ(font->GetKerning('A', 'V', true, false, &applied), -80);
  EXPECT_TRUE(applied);
  // A second character of 0 means that none follows, so there is no pair and the flag goes back to
  // false.
  EXPECT_EQ(font->GetKerning('A', 0, true, false, &applied), 0);
  EXPECT_FALSE(applied);
}

TEST(FontMeasureTest, MissingCharactersMeasureAsTheDefaultGlyph) {
  const auto font = MakeProgram(2048, {{600, {}}, {1000, {'x'}}});
  EXPECT_EQ(font->GetAdvance('x'), 1000);
  EXPECT_EQ(font->GetAdvance(0x4E00), 1228);  // 0.6 em for a 600-unit default glyph
  // Only the 600-unit default glyph is replaced by 0.6 em, where 0.6 * 2048 = 1228.8 is cut to
  // 1228. A default width of 700 is used as it is.
  const auto other = MakeProgram(2048, {{700, {}}, {1000, {'x'}}});
  EXPECT_EQ(other->GetAdvance(0x4E00), 700);
  // A supplementary code point is one character.
  EXPECT_FLOAT_EQ(other->MeasureText(u"\U0001F600", 2048, false, 0, false), 700);
}

TEST(FontMeasureTest, RenderingAndFontCharacters) {
  const auto font = KernedFont();
  // KernedFont's specs list neither 0x100 nor 0x101, so the two answers pin the boundary between
  // them.
  EXPECT_TRUE(font->CanRender(0x100));
  EXPECT_FALSE(font->CanRender(0x101));
  EXPECT_TRUE(font->CanRender(0xE001));
  EXPECT_TRUE(font->CanRender(0x2003));  // an em space shown by the space, through the alternates
  // Three cases in one string: U+E001 does not turn into U+E002 although both share glyph 5,
  // U+2003 becomes the space that stands in for it, and Z stays although the font has no glyph for
  // it.
  EXPECT_EQ(font->ToFontCharacters(u"A\uE001\u2003Z"), u"A\uE001 Z");  // shared glyph kept, missing kept
}

TEST(FontMeasureTest, SymbolFontsFindLettersInThePrivateUseArea) {
  auto font = MakeProgram(1000, {{500, {}}, {600, {0xF041}}});
  font->symbolFont = true;
  // MakeProgram built the rules before symbolFont was set, so they are rebuilt here. Without this
  // step the symbol-area rule that leads from 0x41 to 0xF041 would not be in use.
  font->charMap.SetAlternateRules(SfntFontFile::BuildCharacterAlternates(*font));
  ASSERT_NE(font->charMap.GetGlyph('A'), nullptr);
  EXPECT_EQ(font->charMap.GetGlyph('A')->glyphId, 1);
  // GetGlyph goes through the alternates, while GetMappedGlyph looks only at codes the font itself
  // maps. Use the second to ask whether a character is really in the cmap.
  EXPECT_EQ(font->charMap.GetMappedGlyph('A'), nullptr);
  EXPECT_EQ(font->ToFontCharacters(u"A"), u"\uF041");
}

TEST(FontMeasureTest, KeysAreFixedOnceBuilt) {
  const auto font = KernedFont();
  // The key joins full name, family name and style number with bars.
  EXPECT_EQ(font->GetFullKey(), u"Test Regular|Test|0");
  const auto other = KernedFont();
  // Two programs with identical fields still get different hash keys, so the hash key tells
  // programs apart and does not show that two fonts are alike.
  EXPECT_NE(font->GetHashKey(), other->GetHashKey());
  EXPECT_EQ(font->GetHashKey(), font->GetHashKey());
  EXPECT_EQ(font->GetSourceName().rfind("memory-font-", 0), 0u);
  EXPECT_TRUE(font->GetSourceName().ends_with(".ttf"));
}

TEST(FontFamilyFacesTest, NearestStyleIsDerivedFromTheRequest) {
  auto regular = MakeProgram(1000, {{500, {}}});
  auto italic = MakeProgram(1000, {{500, {}}});
  italic->style = kStyleItalic;
  auto bold = MakeProgram(1000, {{500, {}}});
  bold->style = kStyleBold;
  FontFamilyFaces family(u"f", {regular, italic});
  // Dropping italic from the request leaves bold, which this family lacks. Dropping bold leaves
  // italic, which it has.
  EXPECT_EQ(family.GetFace(kStyleBold | kStyleItalic, false), italic);
  // With the second argument true only an exact style match counts, so nothing is dropped and the
  // result is null.
  EXPECT_EQ(family.GetFace(kStyleBold | kStyleItalic, true), nullptr);
  EXPECT_EQ(family.GetFace(kStyleItalic | kStyleUnderline, false), italic);
  EXPECT_EQ(family.GetFace(kStyleBold, false), regular);
  FontFamilyFaces boldOnly(u"f", {bold});
  EXPECT_EQ(boldOnly.GetFace(kStyleItalic, false), bold);  // nothing nearer: the first face
  boldOnly.Clear();
  // The fallback to the first face needs at least one face, so a cleared family gives null even
  // without an exact match.
  EXPECT_EQ(boldOnly.GetFace(0, false), nullptr);
}

std::shared_ptr<FontProgram> MetricsFont(std::int32_t unitsPerEm, LineMetrics metrics, bool cjk) {
  // 'W' has different horizontal and vertical advances, 1000 and 1200, so a test can tell which
  // one was used.
  auto font = MakeProgram(unitsPerEm, {{500, {}}, {1000, {'W'}, 1200}, {250, {' '}}});
  font->lineMetrics = metrics;
  font->cjk = cjk;
  return font;
}

TEST(FontLineMetricsTest, ScaledAndCjkAdjustedMetrics) {
  const auto plain = MetricsFont(1000, {800, 200, 1200}, false);
  // At size 10 over 1000 units, each value is divided by 100. Height is ascent plus descent, 8 +
  // 2, while line spacing comes from the third metric. The last argument asks for the CJK
  // adjustment, which changes nothing for a font not marked cjk.
  HorizontalFontMetrics scaled(plain, 10, false, true);
  EXPECT_FLOAT_EQ(scaled.Ascent(), 8);
  EXPECT_FLOAT_EQ(scaled.Descent(), 2);
  EXPECT_FLOAT_EQ(scaled.Height(), 10);
  EXPECT_FLOAT_EQ(scaled.LineSpacing(), 12);

  const auto cjk = MetricsFont(1000, {880, 120, 1000}, true);
  // The adjustment leaves the ascent at 8.8, raises the descent from 1.2 to 2.4 and so the height
  // to 11.2, and widens line spacing from 10 to 13.
  HorizontalFontMetrics adjusted(cjk, 10, false, true);
  EXPECT_FLOAT_EQ(adjusted.Ascent(), 8.8f);
  EXPECT_FLOAT_EQ(adjusted.Descent(), 2.4f);
  EXPECT_FLOAT_EQ(adjusted.Height(), 11.2f);
  EXPECT_FLOAT_EQ(adjusted.LineSpacing(), 13);
  HorizontalFontMetrics unadjusted(cjk, 10, false, false);
  EXPECT_FLOAT_EQ(unadjusted.Descent(), 1.2f);
}

TEST(FontLineMetricsTest, WidthsAndLetterSpacing) {
  auto font = MetricsFont(1000, {800, 200, 1200}, false);
  // The third argument asks for letter spacing, but it takes effect only for a family the spacing
  // table lists.
  HorizontalFontMetrics horizontal(font, 20, true, false);
  EXPECT_FALSE(horizontal.HasLetterSpacing());  // "Test" is not in the table
  EXPECT_FLOAT_EQ(horizontal.GetWidth('W', 20), 20);
  EXPECT_FLOAT_EQ(horizontal.GetWidth(0x4E00, 20), 10);  // the default glyph
  VerticalFontMetrics vertical(font, 20, false, false);
  // Vertical metrics use the vertical advance: 1200 * 20 / 1000 = 24.
  EXPECT_FLOAT_EQ(vertical.GetWidth('W', 20), 24);
  font->familyName = u"DejaVu Sans";
  HorizontalFontMetrics spaced(font, 20, true, false);
  ASSERT_TRUE(spaced.HasLetterSpacing());
  // The spacing adds 0.08 to the plain width of 20.
  EXPECT_FLOAT_EQ(spaced.GetWidth('W', 20), 20.08f);
  HorizontalFontMetrics notAsked(font, 20, false, false);
  EXPECT_FALSE(notAsked.HasLetterSpacing());
}

TEST(SizedFontTest, MetricsAtTheSizeAndScaling) {
  auto font = MetricsFont(2048, {1900, 500, 2400}, false);
  font->strikeoutPosition = 530;
  font->strikeoutSize = 102;
  font->averageWidth = 1000;
  font->notBoldWeight = true;
  font->familyName = u"DejaVu Sans";
  SizedFont sized(12, kStyleBold, font, false, false, false);
  // Line spacing 2400 less ascent 1900 and descent 500 leaves nothing over.
  EXPECT_FLOAT_EQ(sized.ExternalLeading(), 0);
  // 530 * 12 / 2048 = 3.1055, so the strikeout size of 102 plays no part in the position.
  EXPECT_NEAR(sized.StrikeoutPosition(), 3.1055f, 1e-4);
  EXPECT_FLOAT_EQ(sized.WidthRatio(), 1000 * 2.0f / 2048);
  // Half the average width over the space's 250 units, here 2.
  EXPECT_FLOAT_EQ(sized.SpaceRatio(), 1000 * 0.5f / 250);
  FontLineMetrics& metrics = sized.GetNativeFont();
  EXPECT_EQ(&metrics, &sized.GetNativeFont());
  EXPECT_TRUE(metrics.HasLetterSpacing());  // bold asked of a face that is not bold
  const float ascent = metrics.Ascent();
  // The metrics object handed out earlier is the one the font keeps, so scaling reaches callers
  // that still hold a reference to it. The ratios do not depend on size and stay the same.
  sized.ScaleBy(2);
  EXPECT_FLOAT_EQ(sized.Size(), 24);
  EXPECT_NEAR(sized.StrikeoutPosition(), 2 * 3.1055f, 2e-4);
  EXPECT_FLOAT_EQ(metrics.Ascent(), 2 * ascent);
  EXPECT_FLOAT_EQ(sized.WidthRatio(), 1000 * 2.0f / 2048);
  EXPECT_TRUE(sized.Scaled());
  EXPECT_FLOAT_EQ(sized.DesignToSize(2048), 24);

  // notBoldWeight is still set, yet a face whose own style is bold gets no added spacing. The
  // fourth argument below selects vertical metrics.
  font->style = kStyleBold;
  SizedFont alreadyBold(12, kStyleBold, font, true, false, false);
  EXPECT_FALSE(alreadyBold.GetNativeFont().HasLetterSpacing());
  EXPECT_NE(dynamic_cast<VerticalFontMetrics*>(&alreadyBold.GetNativeFont()), nullptr);
  EXPECT_THROW(SizedFont(12, 0, nullptr, false, false, false), ArgumentNullException);
}

TEST(SizedFontTest, ServesTextRunsAtItsSize) {
  auto font = MetricsFont(1000, {800, 200, 1200}, false);
  SizedFont sized(10, kStyleItalic, font, false, false, false);
  const imaging::TextRunFont& run = sized;
  // The space has 250 units, so it adds 2.5 between two letters of 10.
  EXPECT_FLOAT_EQ(run.MeasureText(u"W W"), 10 + 2.5f + 10);
  EXPECT_FLOAT_EQ(run.Height(), 10);
  EXPECT_FLOAT_EQ(run.Descent(), 2);
  // The italic style was only requested for the sized font. The program's own style is regular,
  // and that is what this reports.
  EXPECT_FALSE(run.IsItalicProgram());
  // WithSize returns a separate font object that keeps the requested style.
  const auto larger = run.WithSize(20);
  EXPECT_FLOAT_EQ(larger->Size(), 20);
  EXPECT_EQ(larger->Style(), kStyleItalic);
  EXPECT_FLOAT_EQ(larger->MeasureText(u"W"), 20);
  EXPECT_EQ(run.MapText(u"W\u2003"), u"W ");
}

}  // namespace
}  // namespace torvi::fonts
