/*
 * Checks the text run element on its own, without drawing: where its underline and strikeout lines
 * go, what a visitor receives, how the synthetic slant is anchored, how right-to-left text is
 * reordered, and what `Init` and measuring do with missing input. Most tests take a run from
 * `MakeRun`, whose fake font has round metrics, change one or two fields and read the result
 * through `Lines`. The expected positions can therefore be worked out by hand from the origin (10,
 * 100) and size 20. The last test repeats the strikeout check with an installed font.
 */
#include "rendering/elements/text_run_element.h"

#include <gtest/gtest.h>

#include "fonts/lookup/font_provider.h"
#include "fonts/metrics/sized_font.h"

#include "fake_font.h"
#include "foundation/errors.h"

namespace torvi::imaging {
namespace {

using testing::FakeFont;
using testing::FakeFontMetrics;

struct Line {
  float y;
  float x0;
  float x1;
  float width;
};

// Reduces each decoration element to its end points and pen width. It also checks on the way that
// every line is level and is stroked, not filled.
std::vector<Line> Lines(TextRunElement& run) {
  std::vector<Line> lines;
  for (auto& element : run.DecorationLines()) {
    const auto& figure = *element->path->GetFigures()[0];
    const PointF a = figure.GetEndPoint(true);
    const PointF b = figure.GetEndPoint(false);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(element->brush, nullptr);
    lines.push_back(Line{a.y, a.x, b.x, element->pen->width});
  }
  return lines;
}

// At the default size of 20 each letter is 10 wide, so the text spans x 10 to 110 with its
// baseline at y 100. The first colour is an unusual one, so a test can recognise it.
std::unique_ptr<TextRunElement> MakeRun(FakeFontMetrics metrics = {}) {
  // "ABCDEFGHIJ" measures 10 x 20 / 2 = 100 at size 20.
  return std::make_unique<TextRunElement>(FakeFont::Make(metrics), ArgbColor::Make(0xFF112233), ArgbColor::Black(),
                                          PointF{10, 100}, u"ABCDEFGHIJ", 0);
}

TEST(TextRunTest, UnderlineStylesPlaceTheirLinesByThickness) {
  struct Case {
    std::int32_t style;
    bool cjk;
    std::vector<float> ys;
  };
  // Size 20: thickness 1; descent 4.
  const Case cases[] = {
      {1, false, {101.5f}}, {3, false, {101.5f}}, {99, false, {101.5f}}, {2, false, {101, 103}}, {4, false, {101, 103}},
      {5, false, {}},       {0, false, {}},       {1, true, {104.5f}},   {2, true, {104, 106}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    auto run = MakeRun(FakeFontMetrics{.cjk = c.cjk});
    run->underlineStyle = c.style;
    const auto lines = Lines(*run);
    ASSERT_EQ(lines.size(), c.ys.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_FLOAT_EQ(lines[i].y, c.ys[i]);
      EXPECT_FLOAT_EQ(lines[i].x0, 10);
      EXPECT_FLOAT_EQ(lines[i].x1, 110);
      EXPECT_FLOAT_EQ(lines[i].width, 1);
    }
  }
}

TEST(TextRunTest, StrikeoutComesFromTheStyleBitOrTheDoubleFlag) {
  auto single = MakeRun(FakeFontMetrics{.style = kFontStrikeout});
  auto lines = Lines(*single);
  ASSERT_EQ(lines.size(), 1u);
  // The font's strikeout position of 6 is measured upwards from the baseline, and half a thickness
  // is added: 100 - 6 + 0.5 = 94.5.
  EXPECT_FLOAT_EQ(lines[0].y, 100 - 6 + 0.5f);

  // The double flag draws two lines whatever the style bit says.
  auto twice = MakeRun();
  twice->doubleStrikeout = true;
  lines = Lines(*twice);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FLOAT_EQ(lines[0].y, 94.5f);
  // The second line lies 2.5 thicknesses above the first, 94.5 - 2.5 = 92.
  EXPECT_FLOAT_EQ(lines[1].y, 92);

  auto cjk = MakeRun(FakeFontMetrics{.style = kFontStrikeout, .cjk = true});
  // For a CJK font the offset is 1.5 thicknesses in place of 0.5, which gives 95.5.
  EXPECT_FLOAT_EQ(Lines(*cjk)[0].y, 100 - 6 + 1.5f);
  EXPECT_TRUE(Lines(*MakeRun()).empty());
}

TEST(TextRunTest, ScaledRunsAndDecorationFontsChangeLengthAndThickness) {
  auto run = MakeRun();
  run->underlineStyle = 1;
  run->horizontalScale = 2.0f;
  // Presets the measured width to a value the fake font would not give. The line is then 101 / 2 =
  // 50.5 long; measuring again would give 100 / 2 = 50.
  run->measured.width = 101;
  EXPECT_FLOAT_EQ(Lines(*run)[0].x1 - 10, 50.5f);

  auto decorated = MakeRun();
  decorated->underlineStyle = 1;
  decorated->decorationFont = true;  // size 20 / 0.8 = 25: thickness 1.25
  const auto lines = Lines(*decorated);
  EXPECT_FLOAT_EQ(lines[0].width, 1.25f);
  // The offset grows with the thickness: 100 + 1.5 * 1.25 = 101.875.
  EXPECT_FLOAT_EQ(lines[0].y, 100 + 1.5f * 1.25f);
}

TEST(TextRunTest, RenderVisitsTheTextThenItsLinesWithTheRunsColourAndTransform) {
  class Recorder final : public ElementVisitor {
   public:
    void VisitText(TextRunElement&) override { log += "T"; }
    void VisitPath(PathElement& p) override {
      log += "P";
      // A cast to a reference throws if the pen's brush is not solid, so the type is tested
      // together with the colour.
      colour = dynamic_cast<const SolidBrush&>(*p.pen->GetBrush()).GetColor()->Value();
      hasTransform = p.transform != nullptr;
    }
    std::string log;
    std::uint32_t colour = 0;
    bool hasTransform = false;
  };
  auto run = MakeRun();
  run->underlineStyle = 2;
  run->transform = std::make_unique<Matrix2D>(1, 0, 0, 1, 5, 5);
  Recorder recorder;
  run->Accept(recorder);
  // The text comes first and the two lines of the double underline after it, so the lines are
  // painted over the glyphs.
  EXPECT_EQ(recorder.log, "TPP");
  EXPECT_EQ(recorder.colour, 0xFF112233u);
  EXPECT_TRUE(recorder.hasTransform);
}

TEST(TextRunTest, SyntheticItalicShearsAboutTheOrigin) {
  TextRunElement atZero(FakeFont::Make(), ArgbColor::Black(), ArgbColor::Black(), PointF{0, 0}, u"x", 0);
  const PointF p = atZero.GetTransform().TransformPoint(PointF{0, -10});
  // A point 10 above the baseline moves right by 10 times the shear of 0.34906584, while its y
  // stays as it was.
  EXPECT_NEAR(p.x, 3.4906584, 1e-5);
  EXPECT_FLOAT_EQ(p.y, -10);
  // The baseline point itself stays put wherever the run starts.
  TextRunElement elsewhere(FakeFont::Make(), ArgbColor::Black(), ArgbColor::Black(), PointF{30, 40}, u"x", 0);
  // A shear about (0, 0) would shift this point by about 14 to the left, 40 * 0.349, so the
  // transform has to add that amount back for the run's own origin.
  const PointF q = elsewhere.GetTransform().TransformPoint(PointF{30, 40});
  EXPECT_FLOAT_EQ(q.x, 30);
  EXPECT_FLOAT_EQ(q.y, 40);
}

TEST(TextRunTest, VisualTextReversesOnlyRightToLeftRunsOfHebrewOrArabic) {
  struct Case {
    std::u16string text;
    bool rtl;
    std::u16string expected;
  };
  // Reordering needs both the right-to-left flag and a Hebrew or Arabic character: the first case
  // lacks the character and the second lacks the flag, so both stay as they are.
  const Case cases[] = {
      {u"abc", true, u"abc"},
      {u"\u05D0\u05D1c", false, u"\u05D0\u05D1c"},
      {u"\u05D0\u05D1c", true, u"c\u05D1\u05D0"},
      // Surrogate pairs stay whole.
      {u"\u05D0\U0001F600", true, u"\U0001F600\u05D0"},
      // An Arabic mark (class NSM) makes the reversed text decomposed: the lam-alef
      // ligature becomes lam, alef.
      {u"\uFEFB\u064E", true, u"\u064E\u0644\u0627"},
      // Without a mark the ligature stays.
      {u"\uFEFB\u0628", true, u"\u0628\uFEFB"},
  };
  for (const auto& c : cases) {
    TextRunElement run(nullptr, ArgbColor::Black(), ArgbColor::Black(), PointF{}, u"", 0);
    // The text set by the constructor is replaced here, and `rtl` is passed in the same call, so
    // the visual text is worked out from the new values.
    run.Init(FakeFont::Make(), ArgbColor::Black(), ArgbColor::Black(), PointF{}, &c.text, SizeF{}, 0, c.rtl, nullptr,
             false);
    EXPECT_EQ(run.GetVisualText(), c.expected);
  }
}

TEST(TextRunTest, InitRefusesMissingColoursAndText) {
  TextRunElement run(nullptr, ArgbColor::Black(), ArgbColor::Black(), PointF{}, u"", 0);
  const std::u16string text = u"a";
  // Each call leaves out one required argument: the text colour, the second colour, then the text
  // pointer. The text is passed by pointer so that a missing text can be told from an empty one.
  EXPECT_THROW(run.Init(nullptr, nullptr, ArgbColor::Black(), PointF{}, &text, SizeF{}, 0, false, nullptr, false),
               ArgumentNullException);
  EXPECT_THROW(run.Init(nullptr, ArgbColor::Black(), nullptr, PointF{}, &text, SizeF{}, 0, false, nullptr, false),
               ArgumentNullException);
  EXPECT_THROW(
      run.Init(nullptr, ArgbColor::Black(), ArgbColor::Black(), PointF{}, nullptr, SizeF{}, 0, false, nullptr, false),
      ArgumentNullException);
}

TEST(TextRunTest, MeasuresOnceAndKeepsTheSize) {
  auto run = MakeRun();
  EXPECT_FLOAT_EQ(run->MeasureSize().width, 100);
  EXPECT_FLOAT_EQ(run->MeasureSize().height, 24);
  TextRunElement fontless(nullptr, ArgbColor::Black(), ArgbColor::Black(), PointF{}, u"abc", 0);
  // Without a font the run measures zero and its mapped text is empty, but the original text is
  // kept.
  EXPECT_EQ(fontless.MeasureSize().width, 0);
  EXPECT_EQ(fontless.GetMappedText(), u"");
  EXPECT_EQ(fontless.Text(), u"abc");
}

// On a real font the strikeout sits at the font's own OS/2 strikeout position scaled to
// the size (and the run's measured width comes from the font's advances).
TEST(TextRunTest, StrikeoutOfARealFontSitsAtItsOs2Position) {
  const fonts::ProvidedFont provided = fonts::FontProvider::Shared().Find(u"DejaVu Sans", 0);
  ASSERT_TRUE(provided) << "DejaVu Sans is installed by the set-up script";
  const fonts::FontProgram& program = *provided.font;
  ASSERT_GT(program.os2.yStrikeoutPosition, 0);
  const float size = 40;
  auto font = std::make_unique<fonts::SizedFont>(size, kFontStrikeout, provided.font, false, false, false);
  // Font units become run units by size / unitsPerEm: a position of 500 in an em of 2000 gives 10
  // at size 40.
  const float expected = static_cast<float>(program.os2.yStrikeoutPosition) * size / program.unitsPerEm;
  EXPECT_FLOAT_EQ(font->StrikeoutPosition(), expected);
  TextRunElement run(std::move(font), ArgbColor::Make(0xFF112233), ArgbColor::Black(), PointF{10, 100}, u"Strike", 0);
  const auto lines = Lines(run);
  ASSERT_EQ(lines.size(), 1u);
  const float thickness = size / 20;
  // Same rule as with the fake font, half a thickness below the strikeout position. With a
  // position of 10 and a thickness of 40 / 20 = 2 the line would lie at 100 - 10 + 1 = 91.
  EXPECT_NEAR(lines[0].y, 100 - expected + 0.5f * thickness, 1e-3);
  EXPECT_FLOAT_EQ(lines[0].width, thickness);
}

}  // namespace
}  // namespace torvi::imaging
