// The scripted engine that the error-path tests of the system load in place of the
// real one: its scripts answer as documented, and it records each call.
#include "platform/engine/scripted/scripted_engine.h"

#include "engine_fixture.h"

namespace torvi::engine::testing {
namespace {

using nlohmann::json;

class ScriptedEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine_.Loaded()) << dlerror();
    setScript_ = engine_.Entry<scripted::SetScriptFn>(scripted::kSetScriptEntry);
    setAnswers_ = engine_.Entry<scripted::SetAnswersFn>(scripted::kSetAnswersEntry);
    callCount_ = engine_.Entry<scripted::CallCountFn>(scripted::kCallCountEntry);
    argument_ = engine_.Entry<scripted::ArgumentFn>(scripted::kArgumentEntry);
    unscrambled_ = engine_.Entry<scripted::UnscrambledNameFn>(scripted::kUnscrambledNameEntry);
    auto reset = engine_.Entry<scripted::ResetFn>(scripted::kResetEntry);
    ASSERT_TRUE(setScript_ && setAnswers_ && callCount_ && argument_ && unscrambled_ && reset);
    reset();
  }

  std::optional<std::string> Recognize(const char* config = "language english", const char* image = "/w/a.png") {
    const char* answer = engine_.Recognize()(config, image, ScrambledName(image).c_str());
    return answer ? std::optional<std::string>(answer) : std::nullopt;
  }
  std::optional<std::string> Rotate(const char* image = "/w/a.png") {
    const char* answer = engine_.Rotation()("/models", image, ScrambledName(image).c_str());
    return answer ? std::optional<std::string>(answer) : std::nullopt;
  }

  EngineLibrary engine_{EnginesDir() / "scripted"};
  scripted::SetScriptFn setScript_ = nullptr;
  scripted::SetAnswersFn setAnswers_ = nullptr;
  scripted::CallCountFn callCount_ = nullptr;
  scripted::ArgumentFn argument_ = nullptr;
  scripted::UnscrambledNameFn unscrambled_ = nullptr;
};

TEST_F(ScriptedEngine, ScriptsAnswerAsDocumented) {
  const std::string rotation(scripted::kRotationAnswer);
  const struct {
    const char* script;
    std::optional<std::string> recognition, rotation;
  } rows[] = {
      {"normal", std::string(scripted::kNormalAnswer), rotation},
      {"twelve", std::string(scripted::kTwelveAnswer), rotation},
      {"nested", std::string(scripted::kNestedAnswer), rotation},
      {"empty", "", rotation},
      {"array", "[]", rotation},
      {"malformed", std::string(scripted::kMalformedAnswer), rotation},
      {"null", std::nullopt, rotation},
      {"rotation-failure", std::string(scripted::kNormalAnswer), std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.script);
    ASSERT_EQ(setScript_(row.script), 1);
    EXPECT_EQ(Recognize(), row.recognition);
    EXPECT_EQ(Rotate(), row.rotation);
  }
  EXPECT_EQ(setScript_("no such script"), 0);
  EXPECT_EQ(Recognize(), std::string(scripted::kNormalAnswer)) << "an unknown name changed the script";
  EXPECT_FALSE(json::accept(scripted::kMalformedAnswer));
}

// The canned answers are what their comments in the header promise, so tests that
// rely on them read the right shapes.
TEST_F(ScriptedEngine, CannedAnswersHoldTheDocumentedRegions) {
  const json normal = json::parse(scripted::kNormalAnswer);
  const json& line = normal.at(contract::kAnswerRegionsKey).at(0);
  EXPECT_EQ(DecodeBase64(line.at(contract::kRegionTextKey)), "Hello world");
  const Corners box = ParseCorners(line.at(contract::kRegionPointsKey));
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.top, 20);
  EXPECT_EQ(box.right - box.left, 132);
  EXPECT_EQ(box.bottom - box.top, 30);
  for (const json& word : line.at(contract::kRegionGroupKey).at(contract::kGroupWordsKey)) {
    std::string spelled;
    for (const json& c : word.at(contract::kWordCharactersKey)) spelled += DecodeBase64(c.at(contract::kRegionTextKey));
    EXPECT_EQ(spelled, DecodeBase64(word.at(contract::kRegionTextKey)));
  }

  const json twelve = json::parse(scripted::kTwelveAnswer);
  ASSERT_EQ(twelve.at(contract::kAnswerRegionsKey).size(), 12U);
  EXPECT_EQ(DecodeBase64(twelve.at(contract::kAnswerRegionsKey).front().at(contract::kRegionTextKey)), "L3W4");
  EXPECT_EQ(DecodeBase64(twelve.at(contract::kAnswerRegionsKey).back().at(contract::kRegionTextKey)), "L1W1");

  const json nestedAnswer = json::parse(scripted::kNestedAnswer);
  const json& nested = nestedAnswer.at(contract::kAnswerRegionsKey);
  ASSERT_EQ(nested.size(), 3U);
  EXPECT_EQ(nested[0].at(contract::kRegionGroupKey).at(contract::kGroupWordsKey).size(), 2U);
  EXPECT_FALSE(nested[1].contains(contract::kRegionGroupKey));
  EXPECT_TRUE(nested[2].at(contract::kRegionGroupKey).at(contract::kGroupWordsKey).empty());

  const json rotation = json::parse(scripted::kRotationAnswer);
  EXPECT_EQ(rotation.at(contract::kRotationDirectionKey), "180");
}

TEST_F(ScriptedEngine, RecordsEachCallsArgumentsAndUnscrambledName) {
  EXPECT_EQ(callCount_(contract::kRecognizeEntry), 0);
  EXPECT_EQ(argument_(contract::kRecognizeEntry, 0), nullptr);
  Recognize("first", "/w/one.png");
  Recognize("line one\nline two", "/w/3f2504e0-4f89-41d3-9a0c-0305e82c3301.png");
  Rotate("/w/turned.png");
  EXPECT_EQ(callCount_(contract::kRecognizeEntry), 2);
  EXPECT_EQ(callCount_(contract::kRotationEntry), 1);
  EXPECT_STREQ(argument_(contract::kRecognizeEntry, 0), "line one\nline two");
  EXPECT_STREQ(argument_(contract::kRecognizeEntry, 1), "/w/3f2504e0-4f89-41d3-9a0c-0305e82c3301.png");
  EXPECT_EQ(argument_(contract::kRecognizeEntry, 2), ScrambledName("3f2504e0-4f89-41d3-9a0c-0305e82c3301.png"));
  EXPECT_STREQ(unscrambled_(contract::kRecognizeEntry), "3f2504e0-4f89-41d3-9a0c-0305e82c3301.png");
  EXPECT_STREQ(argument_(contract::kRotationEntry, 0), "/models");
  EXPECT_STREQ(unscrambled_(contract::kRotationEntry), "turned.png");
  EXPECT_EQ(argument_(contract::kRecognizeEntry, 3), nullptr);
}

TEST_F(ScriptedEngine, CustomAnswersReplaceTheScript) {
  setAnswers_(R"({"regions":[]})", nullptr);
  EXPECT_EQ(Recognize(), R"({"regions":[]})");
  EXPECT_FALSE(Rotate());
}

TEST(ScriptedEngineWithoutRotation, HasTheRecognitionEntryOnly) {
  EngineLibrary engine(EnginesDir() / "scripted_no_rotation");
  ASSERT_TRUE(engine.Loaded()) << dlerror();
  ASSERT_NE(engine.Recognize(), nullptr);
  EXPECT_EQ(engine.Rotation(), nullptr);
  const std::string name = ScrambledName("a.png");
  EXPECT_STREQ(engine.Recognize()("x", "/w/a.png", name.c_str()), std::string(scripted::kNormalAnswer).c_str());
}

// The native folder named by each scripted model folder's settings holds that build.
TEST(ScriptedModelFolders, NameTheScriptedEngineBuilds) {
  const struct {
    fs::path modelDir;
    bool hasRotation;
  } rows[] = {{TORVI_SCRIPTED_MODEL_DIR, true}, {TORVI_SCRIPTED_NO_ROTATION_MODEL_DIR, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.modelDir);
    const std::string settings = ReadText(row.modelDir / contract::kSettingsFileName);
    const std::string open = "<NativeFolder>", close = "</NativeFolder>";
    const std::size_t start = settings.find(open) + open.size();
    const fs::path native = settings.substr(start, settings.find(close) - start);
    EngineLibrary engine(native);
    ASSERT_TRUE(engine.Loaded()) << native;
    EXPECT_EQ(engine.Rotation() != nullptr, row.hasRotation);
    EXPECT_TRUE(engine.Entry<scripted::ResetFn>(scripted::kResetEntry));
    EXPECT_TRUE(fs::exists(row.modelDir / "data" / "en" / contract::kCharListFileName));
  }
}

}  // namespace
}  // namespace torvi::engine::testing
