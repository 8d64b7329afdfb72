#pragma once
// The fixed texts shared by the library, the OCR engine it loads and the tests: the
// engine's file and entry names, the model folder's settings file, the configuration
// the engine receives, both JSON answers, the scrambled file name, the log file and the
// work files. Anything that crosses from the library to the engine is named here once;
// changing a value changes the engine's calling contract.

#include <array>
#include <cstddef>
#include <string_view>

namespace torvi::contract {

// --- The engine library ------------------------------------------------------------
// Loaded from the settings' native library folder with dlopen (RTLD_NOW) and looked up
// with dlsym. Both entries take three NUL-terminated UTF-8 strings and return a
// NUL-terminated UTF-8 JSON text that the engine owns and keeps valid until its next
// call; a null result is a failure.
constexpr std::string_view kEngineLibraryLinux = "libtorvi_ocr_engine.so";
constexpr std::string_view kEngineLibraryMac = "libtorvi_ocr_engine.dylib";
constexpr std::string_view kEngineLibraryWindows = "torvi_ocr_engine.dll";

// (configuration text, image path, scrambled file name) -> recognition answer.
constexpr const char* kRecognizeEntry = "torvi_engine_recognize";
// (models root folder, image path, scrambled file name) -> rotation answer.
constexpr const char* kRotationEntry = "torvi_engine_detect_rotation";

extern "C" {
using RecognizeEntryFn = const char* (*)(const char* configText, const char* imagePath, const char* scrambledName);
using RotationEntryFn = const char* (*)(const char* modelsRoot, const char* imagePath, const char* scrambledName);
}

// --- The settings file of a model folder -------------------------------------------
// One XML file at the top of the model folder holds both node sets:
//
//   <TorviSettings>
//     <Engine><Family>Neural</Family><Revision>2</Revision></Engine>
//     <Recognizer>
//       <ModelsRoot>models</ModelsRoot>            relative to the model folder or rooted
//       <NativeFolder>native</NativeFolder>        holds the engine library
//       <Language>english</Language>
//       <AutoRotate>0</AutoRotate>
//       <AngleClassifier>1</AngleClassifier>       option A: fills #use_angle_cls
//       <Visualize>0</Visualize>                   option B: fills #visualize
//     </Recognizer>
//     <Log>0</Log>
//   </TorviSettings>
constexpr std::string_view kSettingsFileName = "torvi_settings.xml";

// The factory's node and its two values (XPath from the document root, then relative).
constexpr const char* kFactoryRootPath = "/TorviSettings/Engine";
constexpr const char* kFactoryFirstValuePath = "Family";
constexpr const char* kFactorySecondValuePath = "Revision";

// The allowed pairs: A with C; B with D or E. Anything else is refused.
constexpr std::string_view kFamilyClassic = "Classic";  // text A
constexpr std::string_view kFamilyNeural = "Neural";    // text B
constexpr std::string_view kRevisionClassic = "1";      // text C
constexpr std::string_view kRevisionNeural = "2";       // text D
constexpr std::string_view kRevisionNeuralLarge = "3";  // text E

// The recognizer's nodes: the settings root and its children, and the log node, which
// lies outside the settings root.
constexpr const char* kSettingsRootPath = "/TorviSettings/Recognizer";
constexpr const char* kModelsRootNode = "ModelsRoot";
constexpr const char* kNativeFolderNode = "NativeFolder";
constexpr const char* kLanguageNode = "Language";
constexpr const char* kAutoRotateNode = "AutoRotate";
constexpr const char* kOptionANode = "AngleClassifier";
constexpr const char* kOptionBNode = "Visualize";
constexpr const char* kLogNodePath = "/TorviSettings/Log";

// Switch values and the defaults a missing node leaves in place.
constexpr std::string_view kLogOn = "1";
constexpr std::string_view kAutoRotateOn = "1";
constexpr std::string_view kOptionADefault = "1";
constexpr std::string_view kSwitchDefault = "0";  // rotate switch and option B (text R)

// The caller's options text: the same root and node names, so the settings reader reads
// it like the file. {0} is replaced by the language and rotate elements.
constexpr std::string_view kOptionsWrapper = "<TorviSettings><Recognizer>{0}</Recognizer></TorviSettings>";
constexpr std::string_view kOptionsLanguageOpen = "<Language>";
constexpr std::string_view kOptionsLanguageClose = "</Language>";
constexpr std::string_view kOptionsRotateOff = "<AutoRotate>0</AutoRotate>";

// --- The engine configuration --------------------------------------------------------
// The library fills its pipeline template and hands the engine one "key value" pair per
// line, lines ended by LF (the template's CR LF is replaced as the last step).
// "#" starts a comment line. Paths are absolute.
constexpr std::string_view kPlaceholderLanguage = "#language";
constexpr std::string_view kPlaceholderOptionA = "#use_angle_cls";
constexpr std::string_view kPlaceholderImageDirection = "#image_direction";
constexpr std::string_view kPlaceholderOptionB = "#visualize";
// What fills a placeholder when its value is empty: option A and the direction (text X),
// option B (text Y).
constexpr std::string_view kEmptyOptionA = "0";
constexpr std::string_view kEmptyImageDirection = "0";
constexpr std::string_view kEmptyOptionB = "0";
// The final replacement over the whole configuration text.
constexpr std::string_view kConfigReplaceFrom = "\r\n";
constexpr std::string_view kConfigReplaceTo = "\n";

// Keys of the configuration lines the engine reads.
constexpr std::string_view kConfigDetModelDir = "det_model_dir";
constexpr std::string_view kConfigClsModelDir = "cls_model_dir";
constexpr std::string_view kConfigRecModelDir = "rec_model_dir";
constexpr std::string_view kConfigCharListFile = "char_list_file";
constexpr std::string_view kConfigLanguage = "language";
constexpr std::string_view kConfigUseAngleCls = "use_angle_cls";
constexpr std::string_view kConfigImageDirection = "image_direction";
constexpr std::string_view kConfigVisualize = "visualize";

// The languages: lower-case name -> model sub-folder of the models root. An empty
// language uses the default's folder; an unknown one is used as a folder name itself.
struct LanguageFolder {
  std::string_view language;
  std::string_view folder;
};
constexpr std::array<LanguageFolder, 9> kLanguageFolders{{
    {"english", "en"},
    {"german", "de"},
    {"french", "fr"},
    {"spanish", "es"},
    {"italian", "it"},
    {"portuguese", "pt"},
    {"russian", "ru"},
    {"chinese", "zh"},
    {"japanese", "ja"},
}};
constexpr std::string_view kDefaultLanguage = "english";
// Beside the language's models, in its sub-folder.
constexpr std::string_view kCharListFileName = "charset.txt";

// --- The recognition answer ------------------------------------------------------------
//   {"status":"ok","message":"","count":2,"elapsed":0.12,
//    "regions":[{"points":"[[x1,y1],[x2,y2],[x3,y3],[x4,y4]]","score":0.97,
//                "text":"<Base64 of UTF-8>",
//                "group":{"kind":"block","label":"","value":0,
//                         "lines":[{"points":..,"score":..,"text":..,
//                                   "words":[{"points":..,"score":..,"text":..}]}]}}]}
// Points are the corners clockwise from the top left (or "x,y,width,height"). An empty
// answer, or one without regions, means no text was found.
constexpr std::string_view kAnswerStatusKey = "status";    // first string
constexpr std::string_view kAnswerMessageKey = "message";  // second string
constexpr std::string_view kAnswerCountKey = "count";      // integer
constexpr std::string_view kAnswerElapsedKey = "elapsed";  // double, seconds
constexpr std::string_view kAnswerRegionsKey = "regions";
constexpr std::string_view kRegionPointsKey = "points";
constexpr std::string_view kRegionScoreKey = "score";
constexpr std::string_view kRegionTextKey = "text";
constexpr std::string_view kRegionGroupKey = "group";
constexpr std::string_view kGroupKindKey = "kind";    // first string
constexpr std::string_view kGroupLabelKey = "label";  // second string
constexpr std::string_view kGroupValueKey = "value";  // number
// Each region is a line of text. The engine's texts "lines" and "words" name one level
// lower than the names say: the group's "lines" are the line's words, and a word's
// "words" are its characters.
constexpr std::string_view kGroupWordsKey = "lines";      // the words of the line
constexpr std::string_view kWordCharactersKey = "words";  // the characters of a word

// --- The rotation answer -----------------------------------------------------------------
//   {"status":"ok","direction":"90","confidence":"0.93"}
// The direction (degrees the image is turned clockwise: "0", "90", "180" or "270") goes
// into the configuration's image_direction line, so it never holds CR or LF.
constexpr std::string_view kRotationStatusKey = "status";
constexpr std::string_view kRotationDirectionKey = "direction";
constexpr std::string_view kRotationConfidenceKey = "confidence";

// Between block texts in the whole text of a result.
constexpr std::string_view kBlockSeparator = "\n";

// --- The scrambled file name ---------------------------------------------------------------
// The engine's third argument is the image's file name (no folders), code unit i XOR
// kScrambleKey[i % 5]. The key keeps every character of a work-file name (hex digits of
// either case, "-", ".png") inside printable ASCII, so the scrambled name is never cut
// short by a NUL nor changed by the narrow conversion.
constexpr std::array<char16_t, 5> kScrambleKey{0x13, 0x05, 0x0A, 0x17, 0x02};

// --- Files the library writes ----------------------------------------------------------------
// Relative to the process's current directory.
constexpr std::string_view kLogFileName = "torvi_ocr.log";
constexpr std::string_view kWorkFolder = "torvi_ocr_work";
// Work files are a new random GUID in its 8-4-4-4-12 lower-case hex form plus this
// extension: "3f2504e0-4f89-41d3-9a0c-0305e82c3301.png".
constexpr std::string_view kWorkFileExtension = ".png";
constexpr std::size_t kWorkFileNameLength = 36 + kWorkFileExtension.size();

}  // namespace torvi::contract
