// The stand-in engine's own pieces, where a case is easier to state than to reach
// through a scan.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/stand_in/engine_config.h"
#include "platform/engine/stand_in/json_writer.h"
#include "platform/engine/stand_in/page_reader.h"
#include "platform/engine/stand_in/tesseract_pool.h"

namespace torvi::engine {
namespace {

// Calls the configuration parser, the turn and team rules, the JSON writer and the Base64 encoder
// directly, with no page or model loaded. The tests share no state, and the JSON is judged by
// parsing it back, not by its exact text.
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
  // An empty value falls back like a missing one, though Value() tells them apart.
  EXPECT_EQ(config.ValueOr("language", "english"), "english");
  EXPECT_EQ(config.ValueOr("image_direction", "0"), "90");
}

TEST(UprightQuarterTurns, UndoesThePagesClockwiseTurn) {
  // Turns are clockwise quarters that complete the circle: 90 needs 3 more, -90 needs 1. Text that
  // is not wholly a multiple of 90, or overflows, gives 0.
  const struct {
    const char* direction;
    int turns;
  } rows[] = {
      {"0", 0}, {"90", 3}, {"180", 2}, {"270", 1}, {"360", 0}, {"-90", 1},
      {"45", 0}, {"", 0}, {"90 ", 0}, {"ninety", 0}, {"99999999999999999999", 0},
  };
  for (const auto& row : rows) EXPECT_EQ(UprightQuarterTurns(row.direction), row.turns) << row.direction;
}

TEST(MayStartTeam, OnlyTheLoneCallOnAMachineWithRoomGetsWorkers) {
  // With 0 running, 4 is room enough and 2 is not; with 1 running, even 64 does not help.
  EXPECT_TRUE(MayStartTeam(0, 4));
  EXPECT_TRUE(MayStartTeam(0, 64));
  EXPECT_FALSE(MayStartTeam(0, 2));
  EXPECT_FALSE(MayStartTeam(1, 64));
  EXPECT_FALSE(MayStartTeam(kTesseractTeamSize, 64));
}

TEST(JsonWriter, WritesTextsAParserReadsBack) {
  JsonWriter json;
  json.BeginObject();
  json.Key("text");
  json.String("quote \" backslash \\ newline \n tab \t bell \x07 \xC3\xA9");
  json.Key("numbers");
  json.BeginArray();
  json.Number(0.25);
  // JSON has no NaN, so the writer puts 0 in its place.
  json.Number(std::numeric_limits<double>::quiet_NaN());
  json.Integer(-7);
  json.EndArray();
  json.Key("empty");
  json.BeginObject();
  json.EndObject();
  json.EndObject();
  const auto parsed = nlohmann::json::parse(json.Text());
  EXPECT_EQ(parsed.at("text"), "quote \" backslash \\ newline \n tab \t bell \x07 \xC3\xA9");
  EXPECT_EQ(parsed.at("numbers"), nlohmann::json::parse("[0.25, 0, -7]"));
  EXPECT_TRUE(parsed.at("empty").empty());
}

TEST(Base64Encode, MatchesTheStandardAlphabetWithPadding) {
  // The last row uses bytes above 0x7F, which go wrong if char is sign-extended.
  const struct {
    std::string_view bytes, base64;
  } rows[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xFF\xFE", "//4="}};
  for (const auto& row : rows) EXPECT_EQ(Base64Encode(row.bytes), row.base64) << row.bytes;
}

}  // namespace
}  // namespace torvi::engine
