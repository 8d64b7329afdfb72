// Visual lines: which blocks share a line, how columns line up, display widths of wide
// scripts, and that one layout leaves nothing behind for the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ocr/layout/text_line_layout.h"
#include "ocr/layout/visual_text_aligner.h"
#include "ocr/results/ocr_text.h"
#include "test_support.h"

namespace torvi::ocr {
namespace {

using testing::N;
using testing::U;

struct B {
  const char* text;
  std::int32_t x, y, width, height;
};

IOCRTextBlock::BlockList Blocks(const std::vector<B>& specs) {
  IOCRTextBlock::BlockList blocks;
  for (const B& b : specs) {
    blocks.push_back(std::make_shared<OcrTextBlock>(U(b.text), Rectangle{b.x, b.y, b.width, b.height}, 1.0f, 0));
  }
  return blocks;
}

// A result holding exactly the given blocks.
class FixedText final : public IOCRText {
 public:
  explicit FixedText(IOCRTextBlock::BlockList blocks) : blocks_(std::move(blocks)) {}
  std::optional<IOCRTextBlock::BlockList> GetBlocks() const override { return blocks_; }
  std::u16string ToString() override { return u""; }

 private:
  IOCRTextBlock::BlockList blocks_;
};

std::string Lines(const std::vector<B>& specs) {
  FixedText text(Blocks(specs));
  return N(VisualTextAligner(text).ToString());
}

struct LayoutCase {
  const char* name;
  std::vector<B> blocks;
  std::string expected;
};

TEST(VisualTextAligner, LaysOutEachCase) {
  const std::vector<LayoutCase> cases{
      {"NoBlocks", {}, ""},
      // Height 20: tolerance 10. 20 - 8 = 12 shares the line; 20 - 12 = 8 does not.
      {"OverlapWithinToleranceSharesTheLine", {{"b", 100, 8, 10, 20}, {"a", 0, 0, 10, 20}}, "a  b"},
      {"OverlapBelowToleranceStartsALine", {{"b", 0, 12, 10, 20}, {"a", 0, 0, 10, 20}}, "a \nb"},
      // Height 30: tolerance 20 (height - 10 beats height / 2).
      {"TallBlockTolerance", {{"a", 0, 0, 10, 30}, {"b", 100, 10, 10, 20}}, "a  b"},
      {"TallBlockToleranceExceeded", {{"a", 0, 0, 10, 30}, {"b", 100, 11, 10, 20}}, "a    \n   b"},
      // Height 10: tolerance 5 (height / 2).
      {"ShortBlockTolerance", {{"a", 0, 0, 10, 10}, {"b", 100, 5, 10, 10}}, "a  b"},
      {"ShortBlockToleranceExceeded", {{"a", 0, 0, 10, 10}, {"b", 100, 6, 10, 10}}, "a    \n   b"},
      // A block under the second column starts where that column starts.
      {"ColumnsLineUp",
       {{"Name:", 0, 0, 50, 20}, {"Alice", 100, 0, 50, 20}, {"Bob", 100, 30, 30, 20}},
       "Name:  Alice \n       Bob"},
      // Halfway under a ten-column text: five columns in.
      {"OffsetUnderAWideBlock", {{"abcdefghij", 0, 0, 100, 20}, {"x", 50, 30, 10, 20}}, "abcdefghij \n     x"},
      // Each CJK character takes two columns, so the second column still lines up.
      {"CjkCountsTwoColumns",
       {{"日本", 0, 0, 40, 20}, {"x", 200, 0, 10, 20}, {"abcd", 0, 30, 40, 20}, {"y", 200, 30, 10, 20}},
       "日本  x \nabcd  y"},
      // A multi-line block keeps its first line in place; the rest ends the layout.
      {"RemainderEndsTheLayout", {{"top\nmore", 0, 0, 30, 20}, {"end", 0, 30, 30, 20}}, "top \nend\nmore"},
  };
  for (const LayoutCase& row : cases) EXPECT_EQ(Lines(row.blocks), row.expected) << row.name;
}

TEST(TextLineLayout, NoRemainderLeaksIntoTheNextLayout) {
  EXPECT_EQ(Lines({{"top\nmore", 0, 0, 30, 20}}), "top\nmore");
  EXPECT_EQ(Lines({{"plain", 0, 0, 30, 20}}), "plain");
}

TEST(TextLineLayout, OrderIsByLineThenXAndKeepsTiesInTheirOrder) {
  const auto blocks = Blocks({{"c", 50, 40, 10, 20},
                              {"tie1", 10, 0, 10, 20},
                              {"b", 80, 3, 10, 20},
                              {"tie2", 10, 0, 10, 20},
                              {"a", 0, 41, 10, 20}});
  std::string order;
  for (const auto& block : TextLineLayout::OrderBlocks(blocks)) order += N(block->GetText()) + " ";
  EXPECT_EQ(order, "tie1 tie2 b a c ");
}

TEST(TextLineLayout, DisplayWidthCountsUnitsAboveLatin1Twice) {
  EXPECT_EQ(TextLineLayout::DisplayWidth(u"abc"), 3);
  EXPECT_EQ(TextLineLayout::DisplayWidth(u"\u00E9\u00FF"), 2);
  EXPECT_EQ(TextLineLayout::DisplayWidth(u"\u0100日本"), 6);
  EXPECT_EQ(TextLineLayout::DisplayWidth(u"\U0001F600"), 4);
}

TEST(VisualTextAligner, ComputesOnceAndKeepsTheBlocksItWasGiven) {
  OcrText text(nullptr);
  VisualTextAligner aligner(text);
  EXPECT_EQ(aligner.GetBlocks()->size(), 1u);
  EXPECT_EQ(aligner.ToString(), u"");
}

}  // namespace
}  // namespace torvi::ocr
