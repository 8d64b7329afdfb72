// From the engine's answer to blocks: boxes from point lists, recorded answers against
// their goldens, and the answers that must fail the scan instead of looking empty.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ocr/layout/visual_text_aligner.h"
#include "ocr/recognizer/recognizer.h"
#include "ocr/results/ocr_text.h"
#include "test_support.h"

namespace torvi::ocr {
namespace {

using testing::DataPath;
using testing::KindChainOf;
using testing::N;
using testing::ReadFile;
using testing::U;

struct BoxCase {
  const char* points;
  Rectangle box;
  const char* error = "";
};

TEST(OcrTextBlock, ParseBoxReadsCornersAndRectanglesOrFails) {
  constexpr std::int32_t kMax = 2147483647;
  const std::vector<BoxCase> cases{
      {"[[10,20],[110,20],[110,50],[10,50]]", {10, 20, 100, 30}},
      {"[10,20],[110,20],[110,50],[10,50]", {10, 20, 100, 30}},
      {"10,20,100,30", {10, 20, 100, 30}},
      {" 10 , +20 ,100 ,30 ", {10, 20, 100, 30}},
      {"-5,3,-7,4", {0, 3, 7, 4}},
      {"1,2,3", {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
      {"1,2,3,4,5", {0, 0, 0, 0}},
      // Corners in any order, and a rotated quadrilateral: the box around all four.
      {"[[110,50],[10,20],[110,20],[10,50]]", {10, 20, 100, 30}},
      {"[[50,0],[100,50],[50,100],[0,50]]", {0, 0, 100, 100}},
      {"[[-20,-10],[80,-10],[80,40],[-20,40]]", {0, 0, 100, 50}},
      // Sizes are 64-bit sums clamped to 32 bits.
      {"10,20,-2147483648,30", {10, 20, kMax, 30}},
      {"[[-2147483648,0],[2147483647,0],[2147483647,5],[-2147483648,5]]", {0, 0, kMax, 5}},
      {"10,20,2147483648,30", {}, "torvi.OverflowException"},
      {"[1,2], [3,4], [5,6], [7,8]", {}, "torvi.FormatException"},
      {"a,b,c,d", {}, "torvi.FormatException"},
      {"1.5,2,3,4", {}, "torvi.FormatException"},
      {"[[1,2],[3,4],[5,6],[7,8", {1, 2, 6, 6}},
  };
  for (const BoxCase& row : cases) {
    SCOPED_TRACE(row.points);
    Rectangle box;
    EXPECT_EQ(KindChainOf([&] { box = OcrTextBlock::ParseBox(U(row.points)); }), row.error);
    if (*row.error) continue;
    EXPECT_EQ(box.x, row.box.x);
    EXPECT_EQ(box.y, row.box.y);
    EXPECT_EQ(box.width, row.box.width);
    EXPECT_EQ(box.height, row.box.height);
  }
}

void DumpBlock(const IOCRTextBlock& block, int indent, std::string& out) {
  const Rectangle box = block.GetBox();
  char line[96];
  std::snprintf(line, sizeof line, "L%d (%d,%d,%d,%d) %.2f%s ", block.GetLevel(), box.x, box.y, box.width, box.height,
                static_cast<double>(block.GetConfidence()), block.GetIsTruncated() ? " truncated" : "");
  out += std::string(static_cast<std::size_t>(indent) * 2, ' ') + line + "\"" + N(block.GetText()) + "\"";
  const auto children = block.GetTextBlock();
  out += children ? "\n" : " (no children)\n";
  if (children) {
    for (const auto& child : *children) DumpBlock(*child, indent + 1, out);
  }
}

// The blocks with their children, the whole text and the visual lines.
std::string DumpResult(OcrText& text) {
  std::string out = "blocks:\n";
  const auto blocks = text.GetBlocks();  // a new list each call
  for (const auto& block : *blocks) DumpBlock(*block, 0, out);
  out += "text:\n" + N(text.ToString()) + "\nlines:\n";
  VisualTextAligner aligner(text);
  out += N(aligner.ToString()) + "\n";
  return out;
}

class RecordedAnswer : public ::testing::TestWithParam<const char*> {};

// Set TORVI_WRITE_GOLDENS=1 to rewrite the goldens after a deliberate change, then
// review the difference.
TEST_P(RecordedAnswer, GivesTheGoldenBlocksTextAndLines) {
  const std::string name = GetParam();
  const RawOcrResult raw = Recognizer::ReadAnswer(U(ReadFile(DataPath("answers/" + name + ".json"))));
  OcrText text(&raw);
  const std::string actual = DumpResult(text);
  const auto golden = DataPath("answers/" + name + ".golden");
  if (std::getenv("TORVI_WRITE_GOLDENS")) std::ofstream(golden, std::ios::binary) << actual;
  EXPECT_EQ(actual, ReadFile(golden));
}

INSTANTIATE_TEST_SUITE_P(Answers, RecordedAnswer, ::testing::Values("nested", "twelve", "no_regions", "non_latin"));

TEST(RawOcrResult, ReadsTheAnswersOwnMembers) {
  const RawOcrResult raw = Recognizer::ReadAnswer(U(ReadFile(DataPath("answers/nested.json"))));
  EXPECT_EQ(N(raw.status.value_or(u"-")), "ok");
  EXPECT_EQ(N(raw.message.value_or(u"-")), "");
  EXPECT_EQ(raw.count, 3);
  EXPECT_DOUBLE_EQ(raw.elapsed, 0.25);
  ASSERT_TRUE(raw.regions);
  ASSERT_TRUE((*raw.regions)[0].group);
  EXPECT_EQ(N((*raw.regions)[0].group->kind.value_or(u"-")), "block");
  EXPECT_FALSE((*raw.regions)[2].group);
}

struct AnswerCase {
  const char* answer;
  const char* error;  // kind chain; "" for the single empty block
};

// Only an empty answer or a well-formed object without regions means "no text found";
// anything else unreadable is the engine's failure.
TEST(Recognizer, ReadAnswerTellsNoTextFromABrokenAnswer) {
  const std::vector<AnswerCase> cases{
      {"", ""},
      {"{}", ""},
      {"{\"regions\":[]}", ""},
      {"{\"regions\":\"none\"}", ""},
      {"not json", "torvi.OcrException>torvi.JsonReaderException"},
      {"   ", "torvi.OcrException>torvi.InvalidCastException"},
      {"[1,2]", "torvi.OcrException>torvi.InvalidCastException"},
      {"\"text\"", "torvi.OcrException>torvi.InvalidCastException"},
      {"{\"regions\":[1]}", "torvi.OcrException>torvi.InvalidCastException"},
      {"{\"regions\":[{\"points\":[1,2]}]}", "torvi.OcrException>torvi.InvalidCastException"},
      {"{\"count\":4294967296}", "torvi.OcrException>torvi.OverflowException"},
      {"{\"regions\":[{\"score\":\"high\"}]}", "torvi.OcrException>torvi.FormatException"},
      {"{\"regions\":[{\"points\":\"1,2,3,4\"", "torvi.OcrException>torvi.JsonReaderException"},
  };
  for (const AnswerCase& row : cases) {
    SCOPED_TRACE(row.answer);
    std::optional<RawOcrResult> raw;
    EXPECT_EQ(KindChainOf([&] { raw = Recognizer::ReadAnswer(U(row.answer)); }), row.error);
    if (*row.error) continue;
    OcrText text(&*raw);
    const auto blocks = text.GetBlocks();
    ASSERT_EQ(blocks->size(), 1u);
    const IOCRTextBlock& block = *blocks->front();
    EXPECT_EQ(block.GetText(), u"");
    EXPECT_EQ(block.GetBox().width, 20);
    EXPECT_EQ(block.GetBox().height, 20);
    EXPECT_FALSE(block.GetTextBlock());
  }
}

TEST(OcrText, BadRegionTextOrPointsFailTheBlocks) {
  const std::vector<AnswerCase> cases{
      {"{\"regions\":[{\"points\":\"1,2,3,4\",\"text\":\"@@@\"}]}", "torvi.FormatException"},
      {"{\"regions\":[{\"points\":\"1,2,3,4\"}]}", "torvi.ArgumentNullException"},
      {"{\"regions\":[{\"text\":\"\"}]}", "torvi.ArgumentNullException"},
      {"{\"regions\":[{\"points\":\"1,x,3,4\",\"text\":\"\"}]}", "torvi.FormatException"},
  };
  for (const AnswerCase& row : cases) {
    const RawOcrResult raw = Recognizer::ReadAnswer(U(row.answer));
    EXPECT_EQ(KindChainOf([&] { OcrText text(&raw); }), row.error) << row.answer;
  }
}

TEST(OcrText, ToStringSkipsLeadingEmptyTextsAndNoAnswerIsOneEmptyBlock) {
  const RawOcrResult raw = Recognizer::ReadAnswer(
      u"{regions:[{points:'0,0,5,5',text:''},{points:'10,0,5,5',text:'YQ=='},{points:'20,0,5,5',text:'Yg=='}]}");
  OcrText text(&raw);
  EXPECT_EQ(text.ToString(), u"a\nb");
  EXPECT_EQ(text.GetBlocks()->size(), 3u);
  OcrText none(nullptr);
  EXPECT_EQ(none.ToString(), u"");
  EXPECT_EQ(none.GetBlocks()->front()->GetBox().height, 20);
}

struct RotationCase {
  const char* answer;
  const char* error;
  const char* direction = "";
  double confidence = 0;
};

TEST(RotationResult, ReadsTheDirectionAndRefusesLineBreaks) {
  const std::vector<RotationCase> cases{
      {"{\"status\":\"ok\",\"direction\":\"90\",\"confidence\":\"0.93\"}", "", "90", 0.93},
      {"{direction:180,confidence:' 1,000.5 '}", "", "180", 1000.5},
      {"{direction:'0',confidence:'n/a'}", "", "0", 0},
      {"{direction:'270'}", "", "270", 0},
      {"", "torvi.ArgumentException"},
      {"[1]", "torvi.FormatException>torvi.InvalidCastException"},
      {"{direction:", "torvi.FormatException>torvi.JsonReaderException"},
      {"{direction:'90\\nuse_gpu 1'}", "torvi.FormatException>torvi.FormatException"},
      {"{direction:'90\\r'}", "torvi.FormatException>torvi.FormatException"},
  };
  for (const RotationCase& row : cases) {
    SCOPED_TRACE(row.answer);
    std::optional<RotationResult> result;
    EXPECT_EQ(KindChainOf([&] { result.emplace(U(row.answer)); }), row.error);
    if (*row.error) continue;
    EXPECT_EQ(N(result->direction.value_or(u"-")), row.direction);
    EXPECT_DOUBLE_EQ(result->confidence, row.confidence);
  }
}

}  // namespace
}  // namespace torvi::ocr
