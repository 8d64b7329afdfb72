// The stand-in engine's helpers, where a case is easier to state than to reach
// through a scan.
#include <gtest/gtest.h>

#include <leptonica/allheaders.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "platform/engine/stand_in/engine_config.h"
#include "platform/engine/stand_in/engine_threads.h"
#include "platform/engine/stand_in/json_writer.h"
#include "platform/engine/stand_in/page_layout.h"
#include "platform/engine/stand_in/page_reader.h"
#include "platform/engine/stand_in/page_strips.h"

namespace torvi::engine {
namespace {

TEST(EngineConfig, ReadsKeyValueLinesAndSkipsComments) {
  const EngineConfig config = EngineConfig::Parse(
      "#rec config\r\nrec_model_dir /m/a b/en\r\nlanguage \nimage_direction 180\nflag\n"
      " leading space\nimage_direction 90");
  const struct {
    const char* key;
    std::optional<std::string> value;
  } rows[] = {
      {"rec_model_dir", "/m/a b/en"},  // the value is the rest of the line, spaces and all
      {"language", ""},
      {"image_direction", "90"},  // the later line wins
      {"flag", ""},
      {"#rec", std::nullopt},
      {"leading", std::nullopt},
      {"missing", std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(config.Value(row.key), row.value) << row.key;
  EXPECT_EQ(config.ValueOr("language", "english"), "english");
  EXPECT_EQ(config.ValueOr("image_direction", "0"), "90");
}

TEST(UprightQuarterTurns, UndoesThePagesClockwiseTurn) {
  const struct {
    const char* direction;
    int turns;
  } rows[] = {
      {"0", 0},
      {"90", 3},
      {"180", 2},
      {"270", 1},
      {"360", 0},
      {"-90", 1},
      {"45", 0},
      {"", 0},
      {"90 ", 0},
      {"ninety", 0},
      {"99999999999999999999", 0},
  };
  for (const auto& row : rows) EXPECT_EQ(UprightQuarterTurns(row.direction), row.turns) << row.direction;
}

TEST(JsonWriter, WritesTextsAParserReadsBack) {
  JsonWriter json;
  json.BeginObject();
  json.Key("text");
  json.String("quote \" backslash \\ newline \n tab \t bell \x07 \xC3\xA9");
  // Every control character is escaped, those from 0x10 on as much as the lower ones.
  json.Key("controls");
  std::string controls;
  for (int c = 0; c < 0x20; ++c) controls += static_cast<char>(c);
  json.String(controls);
  json.Key("numbers");
  json.BeginArray();
  json.Number(0.25);
  json.Number(std::numeric_limits<double>::quiet_NaN());
  json.Integer(-7);
  json.EndArray();
  json.Key("empty");
  json.BeginObject();
  json.EndObject();
  json.EndObject();
  const auto parsed = nlohmann::json::parse(json.Text());
  EXPECT_EQ(parsed.at("text"), "quote \" backslash \\ newline \n tab \t bell \x07 \xC3\xA9");
  EXPECT_EQ(parsed.at("controls"), controls);
  EXPECT_NE(json.Text().find("\\u0010\\u0011"), std::string::npos) << json.Text();
  EXPECT_NE(json.Text().find("\\u001f"), std::string::npos) << json.Text();
  EXPECT_EQ(parsed.at("numbers"), nlohmann::json::parse("[0.25, 0, -7]"));
  EXPECT_TRUE(parsed.at("empty").empty());
}

TEST(Base64Encode, MatchesTheStandardAlphabetWithPadding) {
  const struct {
    std::string_view bytes, base64;
  } rows[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xFF\xFE", "//4="}};
  for (const auto& row : rows) EXPECT_EQ(Base64Encode(row.bytes), row.base64) << row.bytes;
}

std::filesystem::path Sample(const char* name) { return std::filesystem::path(TORVI_SOURCE_DIR) / "samples" / name; }

// Dark pixels of one row (or column) of an 8-bit grey page.
int InkAt(Pix* page, int index, CutDirection direction) {
  const int length = direction == CutDirection::kRows ? pixGetWidth(page) : pixGetHeight(page);
  int ink = 0;
  for (int i = 0; i < length; ++i) {
    l_uint32 value = 0;
    if (direction == CutDirection::kRows) {
      pixGetPixel(page, i, index, &value);
    } else {
      pixGetPixel(page, index, i, &value);
    }
    ink += value < 128;
  }
  return ink;
}

// The strips tile the page, each cut lies on a blank line, and none is starved of ink.
TEST(PageStrips, CutAtBlankLinesIntoSharesOfTheInk) {
  const PixPtr upright = LoadPage(Sample("page.png").string());
  for (const CutDirection direction : {CutDirection::kRows, CutDirection::kColumns}) {
    const PixPtr page = direction == CutDirection::kRows ? PixPtr(pixClone(upright.get()))
                                                         : TurnClockwise(PixPtr(pixClone(upright.get())), 1);
    const std::vector<PageStrip> strips = CutIntoStrips(page.get(), 3, direction);
    ASSERT_EQ(strips.size(), 3u);
    int next = 0;
    std::vector<int> inks;
    for (const PageStrip& strip : strips) {
      const bool rows = direction == CutDirection::kRows;
      EXPECT_EQ(rows ? strip.top : strip.left, next);
      EXPECT_EQ(rows ? strip.left : strip.top, 0);
      EXPECT_EQ(rows ? pixGetWidth(strip.pixels.get()) : pixGetHeight(strip.pixels.get()),
                rows ? pixGetWidth(page.get()) : pixGetHeight(page.get()));
      if (next > 0) {
        EXPECT_EQ(InkAt(page.get(), next, direction), 0) << "cut at " << next;
      }
      const int length = rows ? pixGetHeight(strip.pixels.get()) : pixGetWidth(strip.pixels.get());
      int ink = 0;
      for (int i = 0; i < length; ++i) ink += InkAt(strip.pixels.get(), i, direction);
      inks.push_back(ink);
      next += length;
    }
    EXPECT_EQ(next, direction == CutDirection::kRows ? pixGetHeight(page.get()) : pixGetWidth(page.get()));
    const int most = *std::max_element(inks.begin(), inks.end());
    const int least = *std::min_element(inks.begin(), inks.end());
    EXPECT_GT(least * 2, most) << "ink per strip: " << inks[0] << ", " << inks[1] << ", " << inks[2];
  }
}

TEST(PageStrips, ShortOrBlankPagesStayWhole) {
  const PixPtr paragraph = LoadPage(Sample("paragraph.png").string());  // five lines
  PixPtr blank(pixCreate(300, 200, 8));
  pixSetAllArbitrary(blank.get(), 255);
  const PixPtr page = LoadPage(Sample("page.png").string());
  const struct {
    const char* name;
    Pix* page;
    int wanted;
  } rows[] = {{"five lines", paragraph.get(), 3}, {"blank", blank.get(), 3}, {"one wanted", page.get(), 1}};
  for (const auto& row : rows) {
    const std::vector<PageStrip> strips = CutIntoStrips(row.page, row.wanted, CutDirection::kRows);
    ASSERT_EQ(strips.size(), 1u) << row.name;
    EXPECT_EQ(pixGetHeight(strips[0].pixels.get()), pixGetHeight(row.page)) << row.name;
    EXPECT_EQ(strips[0].top, 0) << row.name;
  }
}

// A read word of one character per letter, on the line between top and bottom.
ReadWord Word(const std::string& text, int left, int right, int top = 100, int bottom = 140, double score = 0.9) {
  ReadWord word;
  word.box = {left, top, right, bottom};
  word.score = score;
  word.text = text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int width = (right - left) / static_cast<int>(text.size());
    word.characters.push_back(
        {{left + static_cast<int>(i) * width, top, left + static_cast<int>(i + 1) * width, bottom},
         score,
         text.substr(i, 1)});
  }
  return word;
}

// A read line of the words, as recognition gives it: their bounds and texts.
ReadLine Line(std::vector<ReadWord> words, double score = 0.8) {
  ReadLine line;
  line.box = words.front().box;
  for (const ReadWord& word : words) {
    line.box = {std::min(line.box.left, word.box.left), std::min(line.box.top, word.box.top),
                std::max(line.box.right, word.box.right), std::max(line.box.bottom, word.box.bottom)};
    line.text += (line.text.empty() ? "" : " ") + word.text;
  }
  line.score = score;
  line.words = std::move(words);
  return line;
}

PageLine OnPage(int left, int top, int right, int bottom) { return {0, false, false, {left, top, right, bottom}}; }

std::vector<std::string> Texts(const std::vector<ReadLine>& lines) {
  std::vector<std::string> texts;
  for (const ReadLine& line : lines) texts.push_back(line.text);
  return texts;
}

// A strip that took a white channel for a column gap reads one line as two, cut where
// a word space or a letter's edge meets the channel: the page's line gathers both, and
// the word the cut ran through is one word again.
TEST(OntoPageLines, LinesCutAtAFalseColumnAreOneLineAgainWithTheirCutWordJoined) {
  const std::vector<PageLine> page = {OnPage(10, 100, 900, 140), OnPage(10, 160, 900, 200)};
  std::vector<ReadLine> read = {
      Line({Word("into", 10, 90), Word("the", 102, 160), Word("<MIM", 172, 260)}),
      Line({Word("After", 10, 110, 160, 200), Word("ins", 122, 180, 160, 200)}),
      // The strip's second column: each line's part to the right of the channel.
      Line({Word("E>/packages/", 262, 480), Word("folders", 492, 600)}),
      Line({Word("talling", 183, 300, 160, 200), Word("it", 312, 340, 160, 200)}),
  };
  const std::vector<ReadLine> lines = OntoPageLines(std::move(read), page);
  ASSERT_EQ(Texts(lines), (std::vector<std::string>{"into the <MIME>/packages/ folders", "After installing it"}));
  const ReadWord& joined = lines[0].words[2];
  EXPECT_EQ(joined.text, "<MIME>/packages/");
  EXPECT_EQ(joined.box.left, 172);
  EXPECT_EQ(joined.box.right, 480);
  ASSERT_EQ(joined.characters.size(), 16u);
  EXPECT_EQ(joined.characters[4].text, "E");
  EXPECT_EQ(lines[0].box.left, 10);
  EXPECT_EQ(lines[0].box.right, 600);
  EXPECT_NEAR(lines[0].score, 0.9, 1e-9);  // the words' mean: a gathered line has no score of its own
  EXPECT_EQ(lines[1].words.size(), 3u);
}

// Where the cut met a word space, the words stay apart: only a gap narrower than half
// the line's own word space joins.
TEST(OntoPageLines, ACutInAWordSpaceKeepsTheWordsApart) {
  const std::vector<PageLine> page = {OnPage(10, 100, 900, 140)};
  std::vector<ReadLine> read = {Line({Word("one", 10, 70), Word("two", 82, 140)}),
                                Line({Word("three", 150, 250), Word("four", 262, 340)})};
  EXPECT_EQ(Texts(OntoPageLines(std::move(read), page)), std::vector<std::string>{"one two three four"});
}

// Strips read a page of two columns strip by strip; the page's lines put the left
// column first. A line read whole keeps what recognition gave it, and words on none
// of the page's lines keep their own lines after the page's.
TEST(OntoPageLines, LinesComeInThePagesOrderAndWholeLinesStayAsRead) {
  const std::vector<PageLine> page = {OnPage(10, 100, 400, 140), OnPage(10, 160, 400, 200), OnPage(500, 100, 900, 140),
                                      OnPage(500, 160, 900, 200)};
  std::vector<ReadLine> read = {
      Line({Word("left", 10, 90), Word("one", 102, 160)}, 0.5),
      Line({Word("right", 500, 600), Word("one", 612, 670)}),
      Line({Word("stray", 500, 600, 300, 340)}),
      Line({Word("left", 10, 90, 160, 200), Word("two", 102, 160, 160, 200)}),
      Line({Word("right", 500, 600, 160, 200), Word("two", 612, 670, 160, 200)}),
  };
  const std::vector<ReadLine> lines = OntoPageLines(read, page);
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"left one", "left two", "right one", "right two", "stray"}));
  EXPECT_EQ(lines[0].score, 0.5);
  EXPECT_EQ(Texts(OntoPageLines(read, {})), Texts(read)) << "without a layout the lines stay as read";
}

TEST(ForgetWordsWithin, DropsTheWordsInTheAreaAndRebuildsTheLinesThatKeepSome) {
  std::vector<ReadLine> lines = {Line({Word("keep", 10, 90), Word("drop", 200, 280)}),
                                 Line({Word("gone", 200, 280, 160, 200)}), Line({Word("whole", 10, 110, 160, 200)})};
  ForgetWordsWithin(lines, {150, 80, 400, 220});
  ASSERT_EQ(Texts(lines), (std::vector<std::string>{"keep", "whole"}));
  EXPECT_EQ(lines[0].box.right, 90);
  EXPECT_EQ(lines[0].words.size(), 1u);
}

// Every item runs once; item i runs on the same thread call after call, so a thread's
// loaded models serve the same caller again; a failing item fails the call only after
// the others ran.
TEST(RunShared, RunsEachItemOnceOnAFixedThreadAndRethrowsAfterTheRest) {
  const std::size_t count = static_cast<std::size_t>(CallShare()) * 2 + 1;
  std::map<std::size_t, std::thread::id> first;
  for (int call = 0; call < 3; ++call) {
    std::mutex mutex;
    std::map<std::size_t, std::thread::id> ran;
    std::atomic<int> runs{0};
    RunShared(count, [&](std::size_t item) {
      ++runs;
      std::lock_guard lock(mutex);
      ran[item] = std::this_thread::get_id();
    });
    EXPECT_EQ(runs.load(), static_cast<int>(count));
    EXPECT_EQ(ran[0], std::this_thread::get_id());
    std::set<std::thread::id> threads;
    for (const auto& [item, id] : ran) threads.insert(id);
    EXPECT_EQ(threads.size(), static_cast<std::size_t>(CallShare()));
    if (call == 0) first = ran;
    EXPECT_EQ(ran, first) << "call " << call;
  }
  std::atomic<int> runs{0};
  EXPECT_THROW(RunShared(count,
                         [&](std::size_t item) {
                           ++runs;
                           if (item == 1) throw std::runtime_error("item 1 fails");
                         }),
               std::runtime_error);
  EXPECT_EQ(runs.load(), static_cast<int>(count));
  RunShared(0, [](std::size_t) { ADD_FAILURE() << "no items, no calls"; });
}

}  // namespace
}  // namespace torvi::engine
