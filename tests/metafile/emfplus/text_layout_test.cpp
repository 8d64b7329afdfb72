// Laying out EMF+ strings on a real font: segmenting, runs, line breaking (with words
// split only when they are wider than a line), placing lines in the rectangle under
// the string format, and the drawing the layout builds.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fonts/lookup/font_provider.h"
#include "fonts/lookup/script_fallback_fonts.h"
#include "fonts/program/sfnt_font_file.h"
#include "fonts/sources/font_source.h"
#include "metafile/emfplus/block_layouter.h"
#include "metafile/emfplus/text_layout.h"
#include "metafile/emfplus/text_line_breaker.h"
#include "rendering/elements/text_run_element.h"
#include "rendering/visitors/element_dump.h"

namespace torvi::metafile {
namespace {

std::shared_ptr<const fonts::SizedFont> DejaVu(float size) {
  static const fonts::FontProgramPtr program = fonts::SfntFontFile::Open(
      std::make_shared<fonts::FontFileSource>("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), u"DejaVu Sans");
  return std::make_shared<fonts::SizedFont>(size, 0, program, false, false, false);
}

EmfPlusStringFormat Format(std::int32_t alignment = 0, std::int32_t lineAlignment = 0, std::int64_t flags = 0,
                           std::int32_t trimming = 1) {
  EmfPlusStringFormat format;
  format.alignment = alignment;
  format.lineAlignment = lineAlignment;
  format.flags = flags;
  format.trimming = trimming;
  format.leadingMargin = 0;
  format.trailingMargin = 0;
  format.tracking = 1.0f;
  return format;
}

struct Laid {
  std::unique_ptr<TextLayoutContext> context;
  std::unique_ptr<BlockLayouter> layouter;
  TextLayout layout{nullptr};
};

std::unique_ptr<Laid> Lay(const std::u16string& text, EmfPlusStringFormat format, RectangleF rect, float size = 20,
                          fonts::ScriptFallbackFonts* fallbacks = nullptr) {
  auto laid = std::make_unique<Laid>();
  laid->layout = TextLayout(fallbacks);
  laid->context = std::make_unique<TextLayoutContext>(text, format, nullptr, DejaVu(size), false);
  laid->layouter = std::make_unique<BlockLayouter>(SizeF{rect.width, rect.height}, rect, format);
  laid->layout.Layout(*laid->context, *laid->layouter);
  return laid;
}

std::u16string LineText(const LayoutLine& line) {
  std::u16string text;
  for (const auto& run : line.Runs()) {
    if (const auto* layoutRun = dynamic_cast<const LayoutRun*>(run.get())) {
      for (const auto& item : layoutRun->Items()) text += item->Text();
    } else {
      text += u"|";
    }
  }
  return text;
}

double Width(const std::u16string& text, float size = 20) { return TextScale::MeasuredWidth(*DejaVu(size), text); }

TEST(TextLayoutTest, SegmentsByClassWithSurrogatePairsWhole) {
  struct Case {
    std::u16string text;
    std::vector<std::int32_t> kinds;
    std::vector<std::int32_t> lengths;
  };
  const Case cases[] = {
      {u"ab  cd", {0, 1, 0}, {2, 2, 2}},
      {u"a\r\nb\t", {0, 2, 0, 1}, {1, 2, 1, 1}},
      {u"x\u4E2D\u6587y", {0, 3, 0}, {1, 2, 1}},
      {u"\U0001F600a", {0}, {3}},
      {u"", {}, {}},
  };
  for (const Case& c : cases) {
    const auto segments = TextSegmenter::Segment(c.text);
    ASSERT_EQ(segments.size(), c.kinds.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
      EXPECT_EQ(segments[i].kind, c.kinds[i]);
      EXPECT_EQ(segments[i].length, c.lengths[i]);
    }
  }
}

TEST(TextLayoutTest, TwoWordsCentredStartHalfTheFreeWidthIn) {
  auto laid = Lay(u"ab  cd", Format(1), {0, 0, 100, 100});
  ASSERT_EQ(laid->layout.Lines().size(), 1u);
  const LayoutLine& line = *laid->layout.Lines()[0];
  ASSERT_EQ(line.Runs().size(), 3u);
  EXPECT_EQ(line.Runs()[0]->Kind(), kLayoutWord);
  EXPECT_EQ(line.Runs()[1]->Kind(), kLayoutBlank);
  EXPECT_EQ(line.Runs()[2]->Kind(), kLayoutWord);
  const double total = Width(u"ab") + Width(u"  ") + Width(u"cd");
  EXPECT_NEAR(line.TrimmedRuns()[0]->x, (100 - total) / 2, 1e-9);
  EXPECT_NEAR(line.baseline, DejaVu(20)->GetNativeFont().Ascent(), 1e-4);
}

TEST(TextLayoutTest, TrailingBlanksDoNotCountForAlignment) {
  auto laid = Lay(u"ab   ", Format(2), {0, 0, 100, 100});
  const LayoutLine& line = *laid->layout.Lines().at(0);
  ASSERT_EQ(line.TrimmedRuns().size(), 1u);
  EXPECT_NEAR(line.TrimmedRuns()[0]->x, 100 - Width(u"ab"), 1e-9);
  EXPECT_GT(line.Metrics().ascent, 0);
}

TEST(TextLayoutTest, JustifiedLinesWidenOnlyTheBlanks) {
  auto laid = Lay(u"ab cd ef", Format(), {0, 0, 200, 100});
  LayoutLine& line = *laid->layout.Lines().at(0);
  line.Align(3, 0, 200);
  const auto& runs = line.TrimmedRuns();
  ASSERT_EQ(runs.size(), 5u);
  const auto* last = dynamic_cast<const LayoutRun*>(runs.back().get());
  EXPECT_NEAR(last->x + last->displayWidth, 200, 1e-9);
  EXPECT_NEAR(dynamic_cast<const LayoutRun*>(runs[0].get())->displayWidth, Width(u"ab"), 1e-9);
  EXPECT_THROW(line.Align(4, 0, 200), ArgumentOutOfRangeException);
}

TEST(TextLayoutTest, WordsMoveWholeToTheNextLineAndBreaksEndLines) {
  const double word = Width(u"word");
  const double space = Width(u" ");
  // Room for two words and the blank between them, not three.
  const float width = static_cast<float>(2 * word + space + 1);
  auto laid = Lay(u"word word word\nx", Format(), {0, 0, width, 1000});
  const auto& lines = laid->layout.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(LineText(*lines[0]), u"word word ");  // the trailing blank stays on the full line
  EXPECT_EQ(LineText(*lines[1]), u"word|");
  EXPECT_EQ(LineText(*lines[2]), u"x");
  for (const auto& line : lines) EXPECT_TRUE(line->placed);
  EXPECT_LT(lines[0]->baseline, lines[1]->baseline);
}

TEST(TextLayoutTest, EachLineTakesWhatTheBreakingStepsAllow) {
  struct Case {
    const char* name;
    std::u16string text;
    double width;
    std::vector<std::u16string> lines;  // a line break shows as |
  };
  const Case cases[] = {
      // Each word fits a line alone; the width already on the line counts against the
      // next one.
      {"width on the line", u"ab ab", 2 * Width(u"ab") + Width(u" ") - 0.05, {u"ab ", u"ab"}},
      // A line's first item is taken whatever its width, a blank too, so the break after
      // it ends that same line.
      {"wide leading blank", u"    \nx", Width(u"    ") / 2, {u"    |", u"x"}},
      // A leading blank is taken on its own: the word after it is tested like any other.
      {"leading blank then word", u"ab\n wxyz", Width(u"wxyz") + Width(u" ") / 2, {u"ab|", u" ", u"wxyz"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto laid = Lay(c.text, Format(), {0, 0, static_cast<float>(c.width), 1000});
    std::vector<std::u16string> lines;
    for (const auto& line : laid->layout.Lines()) lines.push_back(LineText(*line));
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(TextLayoutTest, LineBreakFirstOnALineStandsAlone) {
  auto laid = Lay(u"a\n\nb", Format(), {0, 0, 500, 1000});
  const auto& lines = laid->layout.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(LineText(*lines[1]), u"|");
}

TEST(TextLayoutTest, AnOverWideWordSplitsAfterTheLastCodePointThatFits) {
  const double fits = Width(u"abcde");
  auto laid = Lay(u"abcdefghij", Format(), {0, 0, static_cast<float>(fits + 0.5), 1000});
  const auto& lines = laid->layout.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(LineText(*lines[0]), u"abcde");
  EXPECT_EQ(LineText(*lines[1]), u"fghij");

  // One letter wider than the line stays whole on a line of its own; the blank after
  // it does not join that over-full line.
  auto narrow = Lay(u"W W", Format(), {0, 0, 3, 1000});
  const auto& narrowLines = narrow->layout.Lines();
  ASSERT_GE(narrowLines.size(), 2u);
  EXPECT_EQ(LineText(*narrowLines.front()), u"W");
  EXPECT_EQ(LineText(*narrowLines.back()), u"W");
}

TEST(TextLayoutTest, AVeryLongWordIsCutIntoLinesThatEachFit) {
  std::u16string word;
  for (int i = 0; i < 20000; ++i) word += static_cast<char16_t>(u'a' + i % 26);
  const float width = 300;
  auto laid = Lay(word, Format(0, 0, 0, 0), {0, 0, width, 10});
  std::u16string joined;
  for (const auto& line : laid->layout.Lines()) {
    const std::u16string text = LineText(*line);
    EXPECT_LE(Width(text), width + 0.02);
    joined += text;
  }
  EXPECT_EQ(joined, word);
  EXPECT_GT(laid->layout.Lines().size(), 100u);
}

TEST(TextLayoutTest, OverflowUpToAFiftiethOfAPixelStillFits) {
  const double word = Width(u"ab");
  const double space = Width(u" ");
  for (const auto& [excess, lines] : {std::pair{0.015, 1u}, std::pair{0.05, 2u}}) {
    // The second word overflows the line by excess.
    const float width = static_cast<float>(2 * word + space - excess);
    auto laid = Lay(u"ab ab", Format(), {0, 0, width, 1000});
    EXPECT_EQ(laid->layout.Lines().size(), lines) << excess;
  }
}

TEST(TextLayoutTest, PlacingStopsWhereTheFormatLimitsTheHeight) {
  const double spacing = DejaVu(20)->GetNativeFont().LineSpacing();
  const RectangleF oneAndAHalf{0, 0, 40, static_cast<float>(1.5 * spacing)};
  struct Case {
    std::int64_t flags;
    std::int32_t trimming;
    std::size_t placed;
  };
  // The default trimming stops at the first line that does not fit; line limit too;
  // neither lays out every line, also below the rectangle.
  for (const Case& c : {Case{0, 1, 1}, Case{0x2000, 0, 1}, Case{0, 0, 3}}) {
    auto laid = Lay(u"a\nb\nc", Format(0, 0, c.flags, c.trimming), oneAndAHalf);
    std::size_t placed = 0;
    for (const auto& line : laid->layout.Lines()) placed += line->placed ? 1 : 0;
    EXPECT_EQ(placed, c.placed) << c.flags << " " << c.trimming;
    EXPECT_TRUE(laid->layout.Lines()[0]->placed);
  }
}

TEST(TextLayoutTest, VerticalAlignmentMovesTheBlockAndAVerticalFormatSwapsNearAndFar) {
  const double ascent = DejaVu(20)->GetNativeFont().Ascent();
  const double spacing = DejaVu(20)->GetNativeFont().LineSpacing();
  const RectangleF rect{0, 10, 100, 200};
  struct Case {
    std::int32_t lineAlignment;
    std::int64_t flags;
    double top;
  };
  const Case cases[] = {
      {0, 0, 10},
      {1, 0, 10 + (200 - spacing) / 2},
      {2, 0, 10 + 200 - spacing},
      {0, 0x2, 10 + 200 - spacing},
      {2, 0x2, 10},
      {7, 0, 10},
  };
  for (const Case& c : cases) {
    auto laid = Lay(u"a", Format(0, c.lineAlignment, c.flags), rect);
    EXPECT_NEAR(laid->layout.Lines()[0]->baseline, c.top + ascent, 1e-4) << c.lineAlignment << " " << c.flags;
  }
  // An empty block centred moves to the middle of the rectangle.
  auto empty = Lay(u"", Format(0, 1), rect);
  EXPECT_TRUE(empty->layout.Lines().empty());
  EXPECT_DOUBLE_EQ(empty->layouter->Block().top, 10 + 100);
}

TEST(TextLayoutTest, TrackingSpreadsTheExtraWidthOverTheCodePoints) {
  const auto font = DejaVu(20);
  const double measured = TextScale::MeasuredWidth(*font, u"abcdefghij");
  const TextScale scale(1.03f);
  EXPECT_EQ(scale.Factor(), 1.0299999713897705);
  EXPECT_DOUBLE_EQ(scale.ScaledWidth(*font, u"abcdefghij"), measured * 1.0299999713897705);
  TextLayoutContext context(u"abcdefghij", Format(), nullptr, font, false);
  const TextItem item(font, &context, kLayoutWord, u"abcdefghij");
  EXPECT_DOUBLE_EQ(scale.SpacingPerChar(item), (1.0299999713897705 - 1.0) * measured / 10);
  EXPECT_EQ(TextScale(1.0f).SpacingPerChar(item), 0.0);
}

TEST(TextLayoutTest, ACharacterTheFontLacksGetsItsOwnItemOnAFallbackFont) {
  fonts::ScriptFallbackFonts fallbacks(fonts::FontProvider::Shared());
  auto laid = Lay(u"ab\u4E2Dcd", Format(), {0, 0, 500, 100}, 20, &fallbacks);
  const LayoutLine& line = *laid->layout.Lines().at(0);
  std::vector<std::u16string> families;
  std::vector<std::u16string> texts;
  for (const auto& run : line.Runs()) {
    for (const auto& item : dynamic_cast<const LayoutRun&>(*run).Items()) {
      families.push_back(item->Font()->Font().familyName);
      texts.emplace_back(item->Text());
    }
  }
  ASSERT_EQ(texts, (std::vector<std::u16string>{u"ab", u"\u4E2D", u"cd"}));
  EXPECT_EQ(families[0], u"DejaVu Sans");
  EXPECT_NE(families[1], u"DejaVu Sans");
  EXPECT_EQ(families[2], u"DejaVu Sans");
}

TEST(TextLayoutTest, AWordOfManyFontPiecesSplitsIntoLines) {
  // Every second character is drawn from a fallback font, so the word is 600 pieces; the
  // line breaker hands each piece on once rather than the rest of the word on every line,
  // and each line's run keeps the width and metrics of the pieces it holds. (A line may
  // pass the width by the one code point a split always keeps.)
  fonts::ScriptFallbackFonts fallbacks(fonts::FontProvider::Shared());
  std::u16string word;
  for (int i = 0; i < 300; ++i) word += u"a\u0F40";
  const float width = 60;
  auto laid = Lay(word, Format(0, 0, 0, 0), {0, 0, width, 10}, 20, &fallbacks);
  std::u16string joined;
  for (const auto& line : laid->layout.Lines()) {
    ASSERT_EQ(line->Runs().size(), 1u);
    const auto& run = dynamic_cast<const LayoutRun&>(*line->Runs().front());
    double sum = 0;
    for (const auto& item : run.Items()) sum += item->Width();
    EXPECT_NEAR(run.Width(), sum, 1e-9);
    EXPECT_GT(run.Metrics().ascent, 0);
    joined += LineText(*line);
  }
  EXPECT_EQ(joined, word);
  EXPECT_GT(laid->layout.Lines().size(), 10u);
}

TEST(TextLayoutTest, TheDrawingPlacesLinesAtTheirBaselineAndRunsAlongThem) {
  EmfPlusStringFormat format = Format();
  TextLayoutContext context(u"ab cd\nef", format,
                            std::make_shared<imaging::SolidBrush>(imaging::ArgbColor::Make(0xFF336699)), DejaVu(20),
                            true);
  BlockLayouter layouter(SizeF{200, 200}, RectangleF{5, 7, 200, 200}, format);
  TextLayout layout(nullptr);
  layout.Layout(context, layouter);
  const auto tree = layout.BuildResult();
  const std::string dump = imaging::DumpElementTree(*tree);
  // Two lines, the first with three runs (the blank draws too), each text run in the
  // brush's colour with an underline below it.
  const auto& lineGroups = dynamic_cast<const imaging::GroupElement&>(*tree->GetChildren().at(0)).GetChildren();
  ASSERT_EQ(lineGroups.size(), 2u);
  const auto& first = dynamic_cast<const imaging::GroupElement&>(*lineGroups[0]);
  EXPECT_EQ(first.ChildCount(), 3);
  EXPECT_FLOAT_EQ(first.transform->Dx(), 5);
  EXPECT_NEAR(first.transform->Dy(), 7 + DejaVu(20)->GetNativeFont().Ascent(), 1e-4);
  EXPECT_NE(dump.find("\"ab\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("#FF336699"), std::string::npos) << dump;
  EXPECT_NE(dump.find("path"), std::string::npos) << dump;
}

}  // namespace
}  // namespace torvi::metafile
