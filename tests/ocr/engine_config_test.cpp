// The configuration text the engine receives, byte for byte, and the template it comes
// from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ocr/recognizer/recognizer_factory.h"
#include "ocr/support/ocr_support.h"
#include "ocr/support/resources.h"
#include "platform/engine/contract/engine_contract.h"
#include "test_support.h"

namespace torvi::ocr {
namespace {

using testing::DataPath;
using testing::KindChainOf;
using testing::ModelFolder;
using testing::N;
using testing::ReadFile;
using testing::Substitute;
using testing::U;

TEST(PipelineTemplate, HasItsThirtyFiveLinesWithCrLfAndNoFinalLineEnd) {
  const std::string text = N(OcrSupport::ReadResourceText(kPipelineTemplateResource));
  std::size_t crlf = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++crlf;
  EXPECT_EQ(crlf, 34u);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 34);
  EXPECT_TRUE(text.starts_with("#model load config\r\nuse_gpu 0\r\n"));
  EXPECT_TRUE(text.ends_with("\r\nuse_tensorrt 0\r\nuse_fp16 0"));
}

struct ConfigCase {
  const char* name;
  std::string modelsRootNode;  // "@ROOT@" stands for the model folder
  std::string modelsFolder;    // created below the model folder
  std::string recognizerNodes;
  std::optional<std::string> rotationValue;
  const char* golden;
};

class EngineConfigGolden : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(EngineConfigGolden, MatchesTheGoldenByteForByte) {
  const ConfigCase& row = GetParam();
  ModelFolder folder;
  const std::string root = folder.Root().string();
  folder.Folder("native")
      .Folder(row.modelsFolder + "/en")
      .Folder(row.modelsFolder + "/de")
      .Folder(row.modelsFolder + "/xx");
  folder.SettingsFile(ModelFolder::Settings("Neural", "2",
                                            "<ModelsRoot>" + Substitute(row.modelsRootNode, "@ROOT@", root) +
                                                "</ModelsRoot><NativeFolder>native</NativeFolder>" +
                                                row.recognizerNodes));
  auto recognizer = RecognizerFactory().Create(folder.RootText(), u"");
  if (row.rotationValue) recognizer->Settings().SetRotationValue(U(*row.rotationValue));

  const std::string expected = Substitute(ReadFile(DataPath(std::string("config/") + row.golden)), "@ROOT@", root);
  EXPECT_EQ(N(recognizer->Settings().BuildEngineConfig()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineConfigGolden,
    ::testing::Values(
        ConfigCase{"EmptyLanguageRelativeRootNoRotation", "models", "models", "", std::nullopt, "default_language.txt"},
        ConfigCase{"UpperCaseLanguageAbsoluteRootWithRotation", "@ROOT@/abs models/./", "abs models",
                   "<Language>GERMAN</Language><AngleClassifier></AngleClassifier><Visualize>1</Visualize>", "90",
                   "german_rotated.txt"},
        ConfigCase{"UnknownLanguageIsItsOwnFolder", "models", "models", "<Language>xx</Language>", std::nullopt,
                   "unknown_language.txt"},
        // Braces in values stay as they are: formatting runs before the values go in.
        ConfigCase{"BracesInValuesStayLiteral", "{1} models", "{1} models", "", "{0}", "braces.txt"}),
    [](const auto& row) { return std::string(row.param.name); });

// Every language of the table selects its folder; the language line keeps the text as
// the caller wrote it.
TEST(EngineConfig, EachTableLanguageSelectsItsFolder) {
  ModelFolder folder;
  folder.Folder("native");
  const std::string golden = ReadFile(DataPath("config/language.txt"));
  for (const auto& entry : contract::kLanguageFolders) {
    SCOPED_TRACE(std::string(entry.language));
    std::string written(entry.language);
    written[0] = static_cast<char>(written[0] - 'a' + 'A');
    folder.Folder("models/" + std::string(entry.folder));
    folder.SettingsFile(ModelFolder::Settings("Neural", "2",
                                              "<ModelsRoot>models</ModelsRoot><NativeFolder>native</NativeFolder>"
                                              "<Language>" +
                                                  written + "</Language>"));
    auto recognizer = RecognizerFactory().Create(folder.RootText(), u"");
    std::string expected = Substitute(golden, "@ROOT@", folder.Root().string());
    expected = Substitute(expected, "@FOLDER@", std::string(entry.folder));
    expected = Substitute(expected, "@LANGUAGE@", written);
    EXPECT_EQ(N(recognizer->Settings().BuildEngineConfig()), expected);
  }
}

TEST(EngineConfig, MissingLanguageFolderIsAnOcrException) {
  ModelFolder folder;
  folder.Folder("native").Folder("models/en");
  folder.SettingsFile(ModelFolder::Settings(
      "Neural", "2", "<ModelsRoot>models</ModelsRoot><NativeFolder>native</NativeFolder><Language>german</Language>"));
  auto recognizer = RecognizerFactory().Create(folder.RootText(), u"");
  EXPECT_EQ(KindChainOf([&] { recognizer->Settings().BuildEngineConfig(); }), "torvi.OcrException");
}

TEST(EngineConfig, ReplaceIfPresentReplacesEveryPlaceholderOrNothing) {
  struct Row {
    const char16_t* text;
    std::optional<std::u16string> value;
    const char16_t* expected;
  };
  const std::vector<Row> rows{
      {u"a #x b #x", u"1", u"a 1 b 1"},
      {u"a #x", std::nullopt, u"a "},
      {u"a #y", u"1", u"a #y"},
      {u"#xx", u"1", u"1x"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(RecognizerSettings::ReplaceIfPresent(row.text, u"x", row.value), row.expected) << N(row.text);
  }
}

}  // namespace
}  // namespace torvi::ocr
