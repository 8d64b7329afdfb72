// Reading a model folder's settings: which engine pairs are allowed, how the options
// text overrides the file, which folders must exist and which languages are refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ocr/recognizer/recognizer_factory.h"
#include "ocr/support/ocr_exception.h"
#include "test_support.h"

namespace torvi::ocr {
namespace {

using testing::KindChainOf;
using testing::ModelFolder;
using testing::N;
using testing::U;

constexpr const char* kFolders = "<ModelsRoot>models</ModelsRoot><NativeFolder>native</NativeFolder>";

struct SettingsCase {
  const char* name;
  std::optional<std::string> settingsFile;  // none: no file at all
  std::string options;
  std::vector<std::string> folders;
  std::string expectedError;  // kind chain; empty when the recognizer is built
  std::string expectedLanguage = "english";
  std::string expectedLog = "0";
};

std::vector<SettingsCase> SettingsCases() {
  const std::vector<std::string> both{"models", "native"};
  const std::string rec = std::string(kFolders) + "<Language>english</Language>";
  return {
      {"NeuralWithRevision2", ModelFolder::Settings("Neural", "2", rec), "", both, ""},
      {"NeuralWithRevision3", ModelFolder::Settings("Neural", "3", rec), "", both, ""},
      {"ClassicWithRevision1", ModelFolder::Settings("Classic", "1", rec), "", both, ""},
      {"ClassicWithNeuralRevisionRefused", ModelFolder::Settings("Classic", "2", rec), "", both, "torvi.OcrException"},
      {"NeuralWithClassicRevisionRefused", ModelFolder::Settings("Neural", "1", rec), "", both, "torvi.OcrException"},
      {"UnknownFamilyRefused", ModelFolder::Settings("Other", "1", rec), "", both, "torvi.OcrException"},
      {"FamilyIsCaseSensitive", ModelFolder::Settings("neural", "2", rec), "", both, "torvi.OcrException"},
      {"MissingRevisionRefused",
       "<TorviSettings><Engine><Family>Classic</Family></Engine><Recognizer>" + rec + "</Recognizer></TorviSettings>",
       "", both, "torvi.OcrException"},
      {"MissingSettingsFile", std::nullopt, "", both, "torvi.OcrException"},
      {"MissingFactoryNode", "<TorviSettings><Recognizer>" + rec + "</Recognizer></TorviSettings>", "", both,
       "torvi.OcrException"},
      {"MalformedSettingsFile", "<TorviSettings><Engine>", "", both, "torvi.OcrException>torvi.FormatException"},
      {"MalformedOptionsText", ModelFolder::Settings("Neural", "2", rec), "<TorviSettings><Recognizer>", both,
       "torvi.OcrException>torvi.FormatException"},
      {"OptionsLanguageOverridesFile", ModelFolder::Settings("Neural", "2", rec),
       "<TorviSettings><Recognizer><Language>German</Language></Recognizer></TorviSettings>", both, "", "German"},
      {"EmptyLanguageNodeSetsEmptyLanguage", ModelFolder::Settings("Neural", "2", rec),
       "<TorviSettings><Recognizer><Language></Language></Recognizer></TorviSettings>", both, "", ""},
      {"MissingLogNodeLeavesLoggingOff", ModelFolder::Settings("Neural", "2", rec, ""), "", both, "", "english", ""},
      {"MissingSettingsRootFailsOnEmptyModelsRoot",
       "<TorviSettings><Engine><Family>Neural</Family><Revision>2</Revision></Engine></TorviSettings>", "", both,
       "torvi.OcrException>torvi.OcrException"},
      {"MissingModelsRootFolder",
       ModelFolder::Settings("Neural", "2", rec),
       "",
       {"native"},
       "torvi.OcrException>torvi.OcrException"},
      {"MissingNativeFolder",
       ModelFolder::Settings("Neural", "2", rec),
       "",
       {"models"},
       "torvi.OcrException>torvi.OcrException"},
      // No DTD processing: the entity stays unexpanded, so the models root is "&root;".
      {"DoctypeEntitiesAreNotExpanded",
       "<!DOCTYPE TorviSettings [<!ENTITY root \"models\">]>" +
           ModelFolder::Settings("Neural", "2", "<ModelsRoot>&root;</ModelsRoot><NativeFolder>native</NativeFolder>"),
       "", both, "torvi.OcrException>torvi.OcrException"},
      {"LanguageWithParentStepRefused",
       ModelFolder::Settings("Neural", "2", std::string(kFolders) + "<Language>../native</Language>"), "", both,
       "torvi.OcrException>torvi.OcrException"},
      {"LanguageWithSeparatorRefused", ModelFolder::Settings("Neural", "2", rec),
       "<TorviSettings><Recognizer><Language>en/x</Language></Recognizer></TorviSettings>", both,
       "torvi.OcrException>torvi.OcrException"},
      {"RootedLanguageRefused", ModelFolder::Settings("Neural", "2", rec),
       "<TorviSettings><Recognizer><Language>/tmp</Language></Recognizer></TorviSettings>", both,
       "torvi.OcrException>torvi.OcrException"},
      {"LanguageWithBackslashRefused", ModelFolder::Settings("Neural", "2", rec),
       "<TorviSettings><Recognizer><Language>..\\x</Language></Recognizer></TorviSettings>", both,
       "torvi.OcrException>torvi.OcrException"},
      {"LanguageWithLineBreakRefused", ModelFolder::Settings("Neural", "2", rec),
       "<TorviSettings><Recognizer><Language>en&#10;use_gpu 1</Language></Recognizer></TorviSettings>", both,
       "torvi.OcrException>torvi.OcrException"},
  };
}

class SettingsTable : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsTable, BuildsTheRecognizerOrFailsWithTheNamedErrors) {
  const SettingsCase& row = GetParam();
  ModelFolder folder;
  if (row.settingsFile) folder.SettingsFile(*row.settingsFile);
  for (const auto& sub : row.folders) folder.Folder(sub);

  std::unique_ptr<Recognizer> recognizer;
  const std::string error =
      KindChainOf([&] { recognizer = RecognizerFactory().Create(folder.RootText(), U(row.options)); });
  EXPECT_EQ(error, row.expectedError);
  if (!row.expectedError.empty()) return;
  const RecognizerSettings& settings = recognizer->Settings();
  EXPECT_EQ(N(settings.Language()), row.expectedLanguage);
  EXPECT_EQ(N(settings.LogSwitch()), row.expectedLog);
  EXPECT_EQ(N(settings.ModelsRoot().value_or(u"")), (folder.Root() / "models").string());
  EXPECT_EQ(N(settings.NativeLibraryFolder().value_or(u"")), (folder.Root() / "native").string());
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsTable, ::testing::ValuesIn(SettingsCases()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RecognizerFactory, EmptyModelPathIsTheEngineError) {
  EXPECT_EQ(KindChainOf([] { RecognizerFactory().Create(u"", u""); }), "torvi.OcrException");
}

// Settings-file values stand until the options text names the same node, and the
// switches are on only for their exact "on" text.
TEST(RecognizerSettings, OptionsOverrideTheFileNodeByNodeAndSwitchesNeedTheirOnText) {
  ModelFolder folder;
  folder.Folder("models").Folder("abs/native");
  const std::string absoluteNative = (folder.Root() / "abs/native").string();
  folder.SettingsFile(ModelFolder::Settings(
      "Neural", "2",
      "<ModelsRoot>./x/../models</ModelsRoot><NativeFolder>" + absoluteNative +
          "/.</NativeFolder><Language>french</Language><AutoRotate>1</AutoRotate><AngleClassifier>0</AngleClassifier>",
      "<Log>1</Log>"));
  auto recognizer = RecognizerFactory().Create(
      folder.RootText(), U("<TorviSettings><Recognizer><Visualize>1</Visualize></Recognizer></TorviSettings>"));
  const RecognizerSettings& s = recognizer->Settings();
  EXPECT_EQ(N(s.Language()), "french");
  EXPECT_EQ(N(s.OptionA()), "0");
  EXPECT_EQ(N(s.OptionB()), "1");
  EXPECT_TRUE(s.IsAutoRotateEnabled());
  EXPECT_TRUE(s.IsLoggingEnabled());
  EXPECT_EQ(N(*s.ModelsRoot()), (folder.Root() / "models").string());
  EXPECT_EQ(N(*s.NativeLibraryFolder()), absoluteNative + "/");

  auto off = RecognizerFactory().Create(folder.RootText(),
                                        U("<TorviSettings><Recognizer><AutoRotate>true</AutoRotate></Recognizer>"
                                          "<Log> 1</Log></TorviSettings>"));
  EXPECT_FALSE(off->Settings().IsAutoRotateEnabled());
  EXPECT_FALSE(off->Settings().IsLoggingEnabled());
}

TEST(RecognizerSettings, DefaultsStandWhenTheFileNamesOnlyFolders) {
  ModelFolder folder;
  folder.Folder("models").Folder("native").SettingsFile(ModelFolder::Settings("Neural", "2", kFolders, ""));
  auto recognizer = RecognizerFactory().Create(folder.RootText(), u"");
  const RecognizerSettings& s = recognizer->Settings();
  EXPECT_EQ(N(s.Language()), "");
  EXPECT_EQ(N(s.OptionA()), "1");
  EXPECT_EQ(N(s.RotateSwitch()), "0");
  EXPECT_EQ(N(s.OptionB()), "0");
  EXPECT_FALSE(s.IsAutoRotateEnabled());
  EXPECT_FALSE(s.RotationValue().has_value());
}

}  // namespace
}  // namespace torvi::ocr
