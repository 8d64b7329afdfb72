// The scan road against the scripted engine: what the engine is handed, how each answer
// becomes blocks, every failure of the engine binding and of the image input, the
// rotation step, the log lines and the work files.

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "export/helper.h"
#include "export/ocr/nl_ocr.h"
#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "ocr/support/ocr_exception.h"
#include "platform/engine/contract/engine_contract.h"
#include "scan_fixture.h"
#include "torvi/torvi.h"

namespace torvi::scan::testing {
namespace {

namespace c = contract;
using exports::NLOcrScanner;
using ocr::IOCRTextBlock;
using ocr::OcrScanner;

const char* kRecognize = c::kRecognizeEntry;
const char* kRotation = c::kRotationEntry;

std::u16string U16(const fs::path& path) { return text::Utf8ToUtf16(path.string()); }
std::wstring Wide(const fs::path& path) { return path.wstring(); }
fs::path Paragraph() { return SamplesDir() / "paragraph.png"; }

// The scan's error as its full text (kind, message, inner errors); "" when it succeeded.
std::string ScanFailure(OcrScanner& scanner, const fs::path& image = Paragraph()) {
  // Runs the scan through the same layer the exports use and turns whatever is thrown into text.
  // The exception has to be fetched inside the handler, because current_exception is empty once
  // the handler is left.
  try {
    NLOcrScanner::ScanF(scanner, Wide(image).c_str());
    return "";
  } catch (...) {
    return FullTextOf(std::current_exception());
  }
}

// The value of one configuration line the engine was given.
std::string ConfigValue(const std::string& config, const std::string& key) {
  // The leading line break and the trailing space tie the match to a whole key at the start of a
  // line, so "language" can't match inside a longer key. For "\nlanguage english\n" the result is
  // "english". A key on the very first line has no line break before it and would count as
  // missing.
  const std::string prefix = "\n" + key + " ";
  const std::size_t at = config.find(prefix);
  if (at == std::string::npos) return "<missing>";
  const std::size_t start = at + prefix.size();
  // On a last line without a line break, find returns npos; the count is then far larger than the
  // text left, and substr stops at the end.
  return config.substr(start, config.find('\n', start) - start);
}

// Compares the box as one array, so a failure prints the four numbers together. The text is added
// to the message because the callers check several blocks in a row.
void ExpectBlock(const IOCRTextBlock& block, const std::string& text, Rectangle box, int level) {
  EXPECT_EQ(Utf8(block.GetText()), text);
  const Rectangle got = block.GetBox();
  EXPECT_EQ((std::array{got.x, got.y, got.width, got.height}), (std::array{box.x, box.y, box.width, box.height}))
      << text;
  EXPECT_EQ(block.GetLevel(), level) << text;
  EXPECT_FALSE(block.GetIsTruncated());
}

// The list's slots are packed (not 8-byte aligned), so they are read by value only.
TorviHandle Slot(const TorviIntPtrArray& list, std::size_t index) { return TorviHandle{list.slots[index]}; }

// Unpacks both forms of a list. Up to ten handles sit in the slots themselves; above ten, slot 0
// holds the address of a buffer with all of them. With a count of 12, handle 11 is therefore read
// from the buffer, since it has no slot of its own.
std::vector<TorviHandle> Handles(const TorviIntPtrArray& list) {
  std::vector<TorviHandle> handles;
  for (int i = 0; i < list.count; ++i) {
    handles.push_back(list.count > 10 ? reinterpret_cast<const TorviHandle*>(Slot(list, 0))[i]
                                      : Slot(list, static_cast<std::size_t>(i)));
  }
  return handles;
}

// Returns a copy and leaves the exported text allocated, so the tests that call this finish with
// Torvi_FreeAllAllocated. A null text becomes "<null>", which keeps it apart from an empty one.
std::string BlockText(TorviHandle block) {
  char* error = nullptr;
  char* text = IOCRTextBlock_get_Text(block, &error);
  EXPECT_EQ(error, nullptr);
  return text ? text : "<null>";
}

// Adds a scan through the exports to the shared fixture. The tests create their ScriptedEngine
// first, because its constructor resets the engine, and choose a script before they scan.
class ScriptedScan : public ScanTest {
 protected:
  // The result handle of a scan of the paragraph by a scanner handle.
  TorviHandle ScanThroughExports() {
    // The scanner's handle is not passed on to the caller, only the result's. The tests using this
    // release what is left through Torvi_FreeAllAllocated.
    const TorviHandle scanner = exports::Helper<OcrScanner>::ObjectToPtr(Scanner());
    char* error = nullptr;
    const std::wstring path = Paragraph().wstring();
    EXPECT_EQ(OcrScanner_ScanF(scanner, path.c_str(), &error), 1) << error;
    return OcrScanner_get_Text(scanner, &error);
  }
};

// Sets no script, so it sees the answer the engine gives after a reset. The boxes fit a step of 12
// pixels per character from x = 10: "world" starts at character 6, so at 10 + 6 * 12 = 82, and its
// "d" is character 10, at 130. The line ends where its last word ends: 10 + 132 = 82 + 60.
TEST_F(ScriptedScan, NormalAnswerGivesTheLineItsWordsAndTheirCharacters) {
  ScriptedEngine engine;
  auto scanner = Scanner();
  ASSERT_EQ(ScanFailure(*scanner), "");
  const auto blocks = scanner->GetText()->GetBlocks();
  ASSERT_TRUE(blocks && blocks->size() == 1);
  const IOCRTextBlock& line = *blocks->front();
  ExpectBlock(line, "Hello world", {10, 20, 132, 30}, 0);
  EXPECT_FLOAT_EQ(line.GetConfidence(), 0.96f);
  const auto words = line.GetTextBlock();
  ASSERT_TRUE(words && words->size() == 2);
  ExpectBlock(*words->at(0), "Hello", {10, 20, 60, 30}, 1);
  ExpectBlock(*words->at(1), "world", {82, 20, 60, 30}, 1);
  const auto letters = words->at(1)->GetTextBlock();
  ASSERT_TRUE(letters && letters->size() == 5);
  ExpectBlock(*letters->at(4), "d", {130, 20, 10, 30}, 2);
  EXPECT_FLOAT_EQ(letters->at(4)->GetConfidence(), 0.9f);
  // Characters are the lowest level: their group is absent, not an empty list.
  EXPECT_FALSE(letters->at(4)->GetTextBlock().has_value());
  EXPECT_EQ(Utf8(scanner->GetText()->ToString()), "Hello world");
}

// Reads back what the engine's two entries received during one scan. The rotation entry's answer
// also appears in the recognition entry's configuration, so rotation has to run first.
TEST_F(ScriptedScan, EngineGetsTheConfigurationAndTheScrambledBareFileName) {
  ScriptedEngine engine;
  auto scanner = Scanner();
  ASSERT_EQ(ScanFailure(*scanner), "");
  const std::string imagePath = engine.Argument(kRecognize, 1);
  // Logging off: a bare work-file name in the current directory, not the input file.
  EXPECT_EQ(fs::path(imagePath).parent_path(), "");
  EXPECT_EQ(imagePath.size(), c::kWorkFileNameLength);
  EXPECT_TRUE(imagePath.ends_with(c::kWorkFileExtension));
  // Argument 2 is the scrambled form of the file name in argument 1. Unscrambling gives back the
  // plain name, while the next two checks require the same length but different text.
  EXPECT_EQ(engine.UnscrambledName(kRecognize), imagePath);
  EXPECT_EQ(engine.Argument(kRecognize, 2).size(), imagePath.size());
  EXPECT_NE(engine.Argument(kRecognize, 2), imagePath);

  const std::string config = engine.Argument(kRecognize, 0);
  // The first folder that Scanner writes in a test is numbered 0. The settings name the models
  // root only as "data", so these checks also require that it is resolved against the model folder
  // and reaches the engine as a full path.
  const fs::path models = fs::current_path() / "models-0" / "data";
  EXPECT_EQ(ConfigValue(config, "det_model_dir"), models.string());
  // The settings say "english" while the folder is "en": recognition uses the language's folder,
  // whereas detection is given the models root.
  EXPECT_EQ(ConfigValue(config, "rec_model_dir"), (models / "en").string());
  EXPECT_EQ(ConfigValue(config, "char_list_file"), (models / "en" / c::kCharListFileName).string());
  EXPECT_EQ(ConfigValue(config, "language"), "english");
  EXPECT_EQ(ConfigValue(config, "use_angle_cls"), "1");
  EXPECT_EQ(ConfigValue(config, "image_direction"), "180");  // the rotation entry's answer
  // The configuration is read line by line, so a carriage return would become part of the value
  // before it.
  EXPECT_EQ(config.find('\r'), std::string::npos);

  // The rotation entry saw the same work file and the models root.
  EXPECT_EQ(engine.Argument(kRotation, 0), models.string());
  EXPECT_EQ(engine.Argument(kRotation, 1), imagePath);
  EXPECT_EQ(engine.Argument(kRotation, 2), engine.Argument(kRecognize, 2));
  EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

// An answer without regions is "no text found": one empty block.
TEST_F(ScriptedScan, AnswersWithoutRegionsGiveOneEmptyBlock) {
  // An empty answer belongs here, with the answers that found nothing; a null answer is a failure
  // and is covered by the table of failed scans.
  ScriptedEngine engine;
  auto scanner = Scanner();
  for (const char* answer : {"", "{}", "{\"regions\":[]}"}) {
    // The null second argument makes the rotation entry return null as well, and the scan must
    // still succeed.
    engine.Answers(answer, nullptr);
    ASSERT_EQ(ScanFailure(*scanner), "") << answer;
    const auto blocks = scanner->GetText()->GetBlocks();
    ASSERT_TRUE(blocks && blocks->size() == 1) << answer;
    ExpectBlock(*blocks->front(), "", {0, 0, 20, 20}, 0);
    EXPECT_EQ(blocks->front()->GetConfidence(), 0.0f);
    EXPECT_FALSE(blocks->front()->GetTextBlock().has_value());
  }
  EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

// An answer that is not a JSON object, or whose regions can't be read, is an engine
// failure: the scan fails with the reason inside, and leaves no work file behind.
TEST_F(ScriptedScan, UnreadableAnswersFailTheScan) {
  ScriptedEngine engine;
  auto scanner = Scanner();
  // Three kinds of damage: valid JSON of the wrong type (an array, a string), text that breaks off
  // or is no JSON, and a proper object whose region is a number. One scanner takes them in turn,
  // so a failure must not keep the next scan from running.
  for (const char* answer : {"[]", "{\"regions\":[{\"points\":", "{\"regions\":[5]}", "\"text\"", "not json"}) {
    engine.Answers(answer, nullptr);
    const std::string failure = ScanFailure(*scanner);
    EXPECT_NE(failure.find("OcrException"), std::string::npos) << answer << ": " << failure;
    // The arrow separates an error from its inner error, so finding it shows that the reason was
    // kept and not just the outer message.
    EXPECT_NE(failure.find(" ---> "), std::string::npos) << answer << ": " << failure;
  }
  EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

// Twelve is more than the ten slots of a list, so this covers the buffer form that smaller results
// never reach.
TEST_F(ScriptedScan, TwelveBlocksComeInReadingOrderThroughTheListBuffer) {
  ScriptedEngine engine;
  engine.Script("twelve");
  const TorviHandle text = ScanThroughExports();
  char* error = nullptr;
  const TorviIntPtrArray list = IOCRText_get_Blocks(text, &error);
  ASSERT_EQ(error, nullptr);
  ASSERT_EQ(list.count, 12);
  // In the buffer form slot 0 is an address and the other nine slots stay zero. A reader that took
  // the slots for handles would see one wrong handle and nine nulls.
  EXPECT_NE(Slot(list, 0), 0u);
  for (std::size_t slot = 1; slot < 10; ++slot) EXPECT_EQ(Slot(list, slot), 0u);
  std::vector<std::string> texts;
  for (TorviHandle block : Handles(list)) texts.push_back(BlockText(block));
  EXPECT_EQ(texts, (std::vector<std::string>{"L1W1", "L1W2", "L1W3", "L1W4", "L2W1", "L2W2", "L2W3", "L2W4", "L3W1",
                                             "L3W2", "L3W3", "L3W4"}));
  // The aligner is built from the same result handle and returns its own list, which is again in
  // the buffer form.
  const TorviHandle aligner = VisualTextAligner_Create(text, &error);
  EXPECT_EQ(Handles(VisualTextAligner_get_Blocks(aligner, &error)).size(), 12u);
  const std::string lines = VisualTextAligner_ToString(aligner, &error);
  // Twelve words in three lines of four give two line breaks: they stand between lines, with none
  // after the last.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;
  EXPECT_EQ(error, nullptr);
  Torvi_FreeAllAllocated();
}

// Walks the result through the exports level by level: the line at blocks[0], its second word
// "line", then that word's four letters. The level rises by one at each step down.
TEST_F(ScriptedScan, NestedRegionsKeepTheirLevelsAndTellNoGroupFromAnEmptyOne) {
  ScriptedEngine engine;
  engine.Script("nested");
  const TorviHandle text = ScanThroughExports();
  char* error = nullptr;
  const auto blocks = Handles(IOCRText_get_Blocks(text, &error));
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(BlockText(blocks[0]), "Top line");
  const auto words = Handles(IOCRTextBlock_get_TextBlock(blocks[0], &error));
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(BlockText(words[1]), "line");
  EXPECT_EQ(IOCRTextBlock_get_Level(words[1], &error), 1);
  const auto letters = Handles(IOCRTextBlock_get_TextBlock(words[1], &error));
  ASSERT_EQ(letters.size(), 4u);
  EXPECT_EQ(IOCRTextBlock_get_Level(letters[0], &error), 2);
  const TorviHandle box = IOCRTextBlock_get_Box(letters[0], &error);
  // The box is a handle of its own, so its numbers are read one by one through getters and
  // gathered into an array for a single comparison.
  EXPECT_EQ((std::array{Rectangle_get_X(box, &error), Rectangle_get_Y(box, &error), Rectangle_get_Width(box, &error),
                        Rectangle_get_Height(box, &error)}),
            (std::array{58, 10, 10, 30}));

  // No group: no list at all; an empty group: an empty list with its zero-length buffer.
  EXPECT_EQ(BlockText(blocks[1]), "No group");
  // For a block without a group the count is 0 and slot 0 is zero as well, so there is no buffer
  // behind the list.
  const TorviIntPtrArray none = IOCRTextBlock_get_TextBlock(blocks[1], &error);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(Slot(none, 0), 0u);
  EXPECT_EQ(BlockText(blocks[2]), "Empty group");
  EXPECT_EQ(IOCRTextBlock_get_TextBlock(blocks[2], &error).count, 0);
  EXPECT_NEAR(IOCRTextBlock_get_Confidence(blocks[2], &error), 0.75f, 1e-6);
  EXPECT_EQ(error, nullptr);
  Torvi_FreeAllAllocated();
}

// Fifty scans through the exports, every result read down to its characters and every
// handle and text freed: under the sanitizers nothing may leak or be misused.
TEST_F(ScriptedScan, FiftyScansThroughTheExportsLeaveNothingBehind) {
  // Goes through the exports from the options to the last letter, as a C caller would, and frees
  // each handle by itself. Torvi_FreeAllAllocated is left out on purpose of the check: it could
  // hide a handle that was forgotten.
  ScriptedEngine engine;
  char* error = nullptr;
  const std::wstring models = Wide(WriteModelFolder(work_ / "models", {}));
  const std::wstring image = Paragraph().wstring();
  // An empty language leaves the choice to the settings file, which says "english".
  const TorviHandle options = ConfigureOptions_CreateML(models.c_str(), L"", &error);
  ConfigureOptions_set_AutoRotate(options, 1, &error);
  const TorviHandle scanner = OcrScanner_Create(&error);
  OcrScanner_ConfigureDependencies(scanner, options, &error);
  ASSERT_EQ(error, nullptr) << error;
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(OcrScanner_ScanF(scanner, image.c_str(), &error), 1) << error;
    const TorviHandle text = OcrScanner_get_Text(scanner, &error);
    char* whole = IOCRText_ToString(text, &error);
    EXPECT_STREQ(whole, "Hello world");
    Torvi_FreeHGlobal(whole);
    // The lists here hold one line, two words and five letters per word. They fit in the slots, so
    // there is no list buffer to free, only the handles.
    const TorviIntPtrArray lines = IOCRText_get_Blocks(text, &error);
    for (const TorviHandle line : Handles(lines)) {
      const TorviIntPtrArray words = IOCRTextBlock_get_TextBlock(line, &error);
      for (const TorviHandle word : Handles(words)) {
        const TorviIntPtrArray letters = IOCRTextBlock_get_TextBlock(word, &error);
        for (const TorviHandle letter : Handles(letters)) Torvi_FreeHandle(letter);
        Torvi_FreeHandle(word);
      }
      // Each getter that returns an object hands out a handle the caller has to free, and that
      // includes the box.
      Torvi_FreeHandle(IOCRTextBlock_get_Box(line, &error));
      Torvi_FreeHandle(line);
    }
    Torvi_FreeHandle(text);
    // Disposing inside the loop also shows that a disposed scanner can scan again: the next round
    // uses the same handle without a new configuration.
    OcrScanner_Dispose(scanner, &error);
    ASSERT_EQ(error, nullptr) << error;
  }
  // The counts start at zero with the engine's reset, so fifty scans must make exactly fifty calls
  // to each entry, with no repeats.
  EXPECT_EQ(engine.Calls(kRecognize), 50);
  EXPECT_EQ(engine.Calls(kRotation), 50);
  Torvi_FreeHandle(scanner);
  Torvi_FreeHandle(options);
  EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

fs::path DeclaredHuge(const char* name) {
  return fs::path(TORVI_SOURCE_DIR) / "tests/imaging/data/declared-huge" / name;
}

// A copy of the first bytes of a file (all of them by default) under work/inputs.
fs::path InputCopy(const fs::path& work, const char* name, const fs::path& from, std::size_t keep = std::string::npos) {
  // The copies go into a subfolder because LeftoverFiles looks only at files directly in the
  // current directory and in the work folder. An input placed beside them would be taken for a
  // leftover.
  fs::create_directories(work / "inputs");
  const fs::path to = work / "inputs" / name;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  // Only ever shortens: the default keep is the largest size_t, and a value beyond the file's size
  // also leaves the copy whole, where resize_file would pad it with zeros.
  if (keep < fs::file_size(to)) fs::resize_file(to, keep);
  return to;
}

void Overwrite(const fs::path& file, std::streamoff at, std::initializer_list<char> bytes) {
  // Opening for both reading and writing keeps the existing content; an output stream alone would
  // empty the file first.
  std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
  io.seekp(at);
  for (char byte : bytes) io.put(byte);
}

// One way for a scan to fail. arrange runs before the scanner is built, so it may change the model
// folder's specification as well as the image; it gets the test's directory for the files it
// needs.
struct FailureRow {
  const char* name;
  std::function<void(const fs::path& work, ModelFolder& spec, fs::path& image)> arrange;
  const char* script;     // the scripted engine's answers
  const char* innerText;  // what the full text holds after the scan's own message
};

// Each row checks two things: the outer message is the same for every cause, and the row's own
// cause follows further down the chain. The expected texts are partial where the rest depends on
// the system, such as the loader's own message.
TEST_F(ScriptedScan, FailedScansNameTheirCauseAndLeaveNoFile) {
  const std::vector<FailureRow> rows = {
      {"engine answers null", [](auto&, auto&, auto&) {}, "null",
       " ---> torvi.InvalidOperationException: The call of the OCR engine failed. ---> "
       "torvi.InvalidOperationException: The OCR engine entry 'torvi_engine_recognize' returned no answer."},
      {"no engine library in the native folder",
       [](const fs::path& work, ModelFolder& spec, fs::path&) {
         spec.nativeFolder = work / "empty-native";
         fs::create_directories(spec.nativeFolder);
       },
       "normal", " ---> torvi.ExternalException: Unable to load the library"},
      {"engine file that is no library",
       [](const fs::path& work, ModelFolder& spec, fs::path&) {
         spec.nativeFolder = work / "text-native";
         fs::create_directories(spec.nativeFolder);
         // The file has the name the loader looks for, so the failure comes from its content and
         // not from a missing file.
         std::ofstream(spec.nativeFolder / c::kEngineLibraryLinux) << "not a library";
       },
       "normal", " ---> torvi.ExternalException: Unable to load the library"},
      {"library without the recognition entry",
       [](const fs::path& work, ModelFolder& spec, fs::path&) {
         // A real shared library, just not an engine.
         spec.nativeFolder = work / "other-native";
         fs::create_directories(spec.nativeFolder);
         fs::copy_file(fs::canonical("/lib/x86_64-linux-gnu/libz.so.1"), spec.nativeFolder / c::kEngineLibraryLinux);
         // With rotation off, the recognition entry is the one whose absence is reported; the
         // rotation step doesn't come into it.
         spec.rotate = false;
       },
       "normal", " ---> torvi.EntryPointNotFoundException: The OCR engine has no entry point 'torvi_engine_recognize'"},
      {"image that does not decode",
       [](const fs::path& work, ModelFolder&, fs::path& image) {
         fs::create_directories(work / "inputs");
         image = work / "inputs" / "broken.png";
         std::ofstream(image) << "no image format starts like this";
       },
       "normal",
       " ---> torvi.OcrException: The image could not be converted for the engine: The data is not a PNG, JPEG, BMP, "
       "GIF, TIFF, icon, WMF or EMF image. ---> torvi.ArgumentException: The data is not a PNG"},
      {"PNG cut to its header",
       [](const fs::path& work, ModelFolder&, fs::path& image) {
         // 33 bytes are the 8 of the PNG signature and the 25 of the IHDR chunk (length, type, 13
         // data bytes, checksum). The size can still be read, but there is no pixel data behind
         // it.
         image = InputCopy(work, "header.png", Paragraph(), 33);
       },
       "normal", " ---> torvi.ArgumentException: The image header declares 1100 x 236 pixels, more than its 33 bytes"},
      {"PNG of zero width",
       [](const fs::path& work, ModelFolder&, fs::path& image) {
         image = InputCopy(work, "narrow.png", Paragraph());
         // The signature takes 8 bytes, the chunk's length and type 4 each, so the width starts at
         // byte 16. The height at byte 20 stays as it was, which is why the message reads "0 x "
         // and then a number.
         Overwrite(image, 16, {0, 0, 0, 0});  // IHDR width
       },
       "normal", " ---> torvi.ArgumentException: A bitmap needs a positive width and height, not 0 x "},
      {"JPEG garbage",
       [](const fs::path& work, ModelFolder&, fs::path& image) {
         image = work / "inputs" / "garbage.jpg";
         fs::create_directories(image.parent_path());
         // These four bytes are how a JPEG begins, enough to be recognised as one. The space after
         // \xE0 also ends the escape; a hex digit there would be read as part of it.
         std::ofstream(image, std::ios::binary) << "\xFF\xD8\xFF\xE0 not the rest of a JPEG file at all";
       },
       "normal", " ---> torvi.ArgumentException: The JPEG header is damaged"},
      {"TIFF declaring 65329 x 1306 pixels in 520 bytes",
       [](const fs::path& work, ModelFolder&, fs::path& image) {
         image = InputCopy(work, "huge.tif", DeclaredHuge("tiff-65329x1306.tif"));
       },
       "normal", " ---> torvi.ArgumentException: The TIFF image declares 65329 x 1306 pixels, more than its"},
      {"icon whose bitmap is larger than its directory says",
       [](const fs::path& work, ModelFolder&, fs::path& image) {
         // The icon is given a .bmp name so that it passes the check of the path's extension. The
         // error still speaks of an icon, so the decoder goes by the data and not by the name.
         image = InputCopy(work, "huge.bmp", DeclaredHuge("icon-32x3145760.ico"));
       },
       "normal", " ---> torvi.ArgumentException: The icon header is damaged"},
      {"bare DIB declaring 12 Mpx in 480 bytes",
       [](const fs::path& work, ModelFolder&, fs::path& image) {
         image = InputCopy(work, "huge.bmp", DeclaredHuge("bare-3000x4000.dib"));
       },
       "normal", " ---> torvi.ArgumentException: The image header declares 3000 x 4000 pixels, more than its"},
  };
  for (const FailureRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A new engine object per row resets the shared library, so neither a script nor a call count
    // carries over from the row before.
    ScriptedEngine engine;
    engine.Script(row.script);
    ModelFolder spec;
    fs::path image = Paragraph();
    // Must come before Scanner, which writes the specification into the settings file; a later
    // change would have no effect.
    row.arrange(work_, spec, image);
    auto scanner = Scanner(spec);
    const std::string failure = ScanFailure(*scanner, image);
    EXPECT_TRUE(failure.starts_with("torvi.OcrException: The image could not be recognised.")) << failure;
    EXPECT_NE(failure.find(row.innerText), std::string::npos) << failure;
    // The rows share one current directory, so a work file left by any row would also fail the
    // rows after it.
    EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
  }
}

// A JPEG that ends early still decodes the rows that arrived: the scan reads them.
TEST_F(ScriptedScan, JpegCutShortIsScannedWithTheRowsThatArrived) {
  ScriptedEngine engine;
  auto scanner = Scanner();
  const fs::path whole = SamplesDir() / "paragraph.jpg";
  // Multiplying before dividing keeps the integer arithmetic exact enough: 1000 bytes become 600,
  // while 6 / 10 by itself would be 0.
  const fs::path cut = InputCopy(work_, "cut.jpg", whole, fs::file_size(whole) * 6 / 10);
  EXPECT_EQ(ScanFailure(*scanner, cut), "");
  // One call shows that the shortened image got through decoding and reached the engine.
  EXPECT_EQ(engine.Calls(kRecognize), 1);
}

TEST_F(ScriptedScan, FailedScanKeepsTheEarlierResult) {
  ScriptedEngine engine;
  auto scanner = Scanner();
  ASSERT_EQ(ScanFailure(*scanner), "");
  const auto first = scanner->GetText();
  engine.Script("null");
  EXPECT_NE(ScanFailure(*scanner), "");
  // The failed scan must neither clear the result nor replace it: GetText still returns what it
  // returned before.
  EXPECT_EQ(scanner->GetText(), first);
}

// One combination of the two switches and an engine build, with the rotation calls it should cause
// and the direction that should reach recognition.
struct RotationRow {
  const char* name;
  fs::path engineFolder;
  bool settingsRotate;
  bool optionsAutoRotate;
  int rotationCalls;
  const char* direction;  // the configuration's image_direction
};

// The first three rows vary the switches: rotation runs only if neither is off. The last two use
// an engine without a rotation entry. Even with the step on, the scan succeeds there, with no
// rotation call and direction 0.
TEST_F(ScriptedScan, RotationStepRunsOnlyWhenSettingsAndOptionsBothAllowIt) {
  const std::vector<RotationRow> rows = {
      {"both on", ScriptedFolder(), true, true, 1, "180"},
      {"options off", ScriptedFolder(), true, false, 0, "0"},
      {"settings off", ScriptedFolder(), false, true, 0, "0"},
      // The entry is never looked up, so an engine without it still scans.
      {"engine without the entry, step off", NoRotationFolder(), true, false, 0, "0"},
      {"engine without the entry, step on", NoRotationFolder(), true, true, 0, "0"},
  };
  for (const RotationRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Opened from the row's own folder, because calls are counted inside the library: counters
    // read from another build would not show this scan.
    ScriptedEngine engine(row.engineFolder);
    ModelFolder spec;
    spec.nativeFolder = row.engineFolder;
    spec.rotate = row.settingsRotate;
    auto scanner = Scanner(spec, row.optionsAutoRotate);
    ASSERT_EQ(ScanFailure(*scanner), "");
    EXPECT_EQ(engine.Calls(kRotation), row.rotationCalls);
    EXPECT_EQ(ConfigValue(engine.Argument(kRecognize, 0), "image_direction"), row.direction);
  }
}

// Each round first makes a scan that gets direction 180 and then one, on the same scanner, whose
// rotation answer can't be used. The second must fall back to 0; a remembered 180 would turn an
// image it was never meant for.
TEST_F(ScriptedScan, FailedRotationNeverTurnsTheNextImageByTheLastDirection) {
  const std::vector<std::pair<const char*, const char*>> failingAnswers = {
      {"null", nullptr}, {"empty", ""}, {"not JSON", "{\"direction\":"}, {"line break", "{\"direction\":\"9\\n0\"}"}};
  for (const auto& [name, answer] : failingAnswers) {
    SCOPED_TRACE(name);
    ScriptedEngine engine;
    auto scanner = Scanner();
    ASSERT_EQ(ScanFailure(*scanner), "");
    ASSERT_EQ(ConfigValue(engine.Argument(kRecognize, 0), "image_direction"), "180");
    // Recognition gets its normal answer, so rotation is the only thing that fails. The temporary
    // string lives until the call returns, which is as long as its pointer is used here.
    engine.Answers(std::string(scripted::kNormalAnswer).c_str(), answer);
    EXPECT_EQ(ScanFailure(*scanner), "");
    EXPECT_EQ(ConfigValue(engine.Argument(kRecognize, 0), "image_direction"), "0");
  }
}

TEST_F(ScriptedScan, LoggingWritesItsLinesInOrderAndKeepsTheWorkFile) {
  ScriptedEngine engine;
  ModelFolder spec;
  spec.log = true;
  auto scanner = Scanner(spec);
  ASSERT_EQ(ScanFailure(*scanner), "");
  // The names are read now because the second scan will replace the engine's stored arguments.
  const std::string first = engine.Argument(kRecognize, 1);
  const std::string scrambled = engine.Argument(kRecognize, 2);
  engine.Script("malformed");
  ASSERT_NE(ScanFailure(*scanner), "");  // an unreadable answer fails the scan, logged first

  EXPECT_EQ(fs::path(first).parent_path(), c::kWorkFolder);
  const std::vector<std::string> lines = LogLines();
  // An assertion rather than an expectation, because the lines up to index 5 are read next.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_TRUE(lines[0].starts_with("Image file: " + std::string(c::kWorkFolder) + "/")) << lines[0];
  EXPECT_EQ(lines[1], "Scrambled file name: [" + scrambled + "]");
  EXPECT_EQ(lines[2], "Native library folder: " + ScriptedFolder().string());
  // The direction and its confidence come before the configuration in the log, matching the order
  // in which rotation feeds recognition.
  EXPECT_EQ(lines[3], "Page direction: 180");
  EXPECT_EQ(lines[4], "Page direction confidence: 0.93");
  EXPECT_EQ(lines[5], "Engine configuration: #model load config");
  // The second scan's unreadable answer is the last line.
  EXPECT_TRUE(lines.back().starts_with("The engine's answer was not read: torvi.OcrException")) << lines.back();
  // Both work files stay for inspection, readable by their owner alone.
  EXPECT_EQ(LeftoverFiles().size(), 2u);
  EXPECT_TRUE(fs::exists(first));
  // The mask drops the bits outside the permission triplets. The comparison is exact, so any
  // access for the group or for others would fail it.
  EXPECT_EQ(fs::status(first).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ScriptedScan, LoggingOffWritesNoLogAndDeletesTheWorkFile) {
  ScriptedEngine engine;
  auto scanner = Scanner();
  ASSERT_EQ(ScanFailure(*scanner), "");
  // With logging off the engine gets a bare name, which is looked up here in the same current
  // directory the scan ran in.
  EXPECT_FALSE(fs::exists(engine.Argument(kRecognize, 1)));
  EXPECT_FALSE(fs::exists(c::kLogFileName));
  EXPECT_FALSE(fs::exists(c::kWorkFolder));
}

// The scan writes its work file where the caller never named a file: a place that
// can't take it says so, not just which file could not be opened.
TEST_F(ScriptedScan, UnwritableWorkPlacesSayTheCurrentDirectoryMustBeWritable) {
  ScriptedEngine engine;
  {
    SCOPED_TRACE("work folder name taken by a file");
    ModelFolder spec;
    spec.log = true;
    auto scanner = Scanner(spec);
    // A plain file under the folder's name blocks its creation for every user, root included,
    // which taking away write permission would not do.
    std::ofstream(std::string(c::kWorkFolder)) << "in the way";
    const std::string failure = ScanFailure(*scanner);
    EXPECT_NE(failure.find("---> torvi.OcrException: The scan writes its work file in the folder 'torvi_ocr_work' of "
                           "the current directory '" +
                           work_.string() +
                           "', which must be writable: The work folder 'torvi_ocr_work' could not "
                           "be created: "),
              std::string::npos)
        << failure;
    fs::remove(c::kWorkFolder);
  }
  {
    // As root every folder is writable; a current directory that is gone is not.
    SCOPED_TRACE("current directory removed");
    auto scanner = Scanner();
    const fs::path gone = work_ / "gone";
    fs::create_directory(gone);
    fs::current_path(gone);
    // Linux allows removing the current directory of a running process. Relative names can't be
    // created there afterwards, so opening the work file fails. The scanner was configured before,
    // while the directory still existed.
    fs::remove(gone);
    const std::string failure = ScanFailure(*scanner);
    // Go back before anything else needs the current directory; the fixture's clean-up follows
    // later.
    fs::current_path(work_);
    EXPECT_TRUE(
        failure.starts_with("torvi.OcrException: The image could not be recognised. ---> torvi.OcrException: "
                            "The scan writes its work file in the current directory, which must be "
                            "writable: Could not find file '"))
        << failure;
  }
  // The work file is written before the engine is called, so neither case gets as far as
  // recognition.
  EXPECT_EQ(engine.Calls(kRecognize), 0);
}

// Data that is no image names the formats a scan takes, and says when it is empty:
// by path, whatever its extension, and by stream.
TEST_F(ScriptedScan, DataThatIsNoImageSaysWhichFormatsAScanTakes) {
  ScriptedEngine engine;
  auto scanner = Scanner();
  const std::string notAnImage = "The data is not a PNG, JPEG, BMP, GIF, TIFF, icon, WMF or EMF image.";
  // The data starts with a zero byte, so its length has to come from sizeof, less one for the
  // terminator. Building the string from the pointer alone would stop at once and give an empty
  // one.
  constexpr char kUnknownBytes[] = "\x00\x01\x02\x03 unknown bytes";
  const std::string empty =
      "The image data is empty: it holds no bytes, where a PNG, JPEG, BMP, GIF, TIFF, icon, WMF or EMF image was "
      "expected.";
  // One input with the message it should cause. The message is a reference to one of the two
  // strings above, which outlive the rows.
  struct Row {
    const char* name;
    std::string bytes;
    bool byStream;
    const std::string& message;
  };
  const std::vector<Row> rows = {
      {"empty.png", "", false, empty},
      {"words.png", "A text file that only has an image's name.\n", false, notAnImage},
      {"stream", "", true, empty},
      {"stream", std::string(kUnknownBytes, sizeof kUnknownBytes - 1), true, notAnImage},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name + std::string(row.bytes.empty() ? ", empty" : ""));
    std::string failure;
    if (row.byStream) {
      MemoryStream stream(std::vector<std::uint8_t>(row.bytes.begin(), row.bytes.end()));
      try {
        // Format code 6 stands for PNG, as in the table of path extensions below. The stream's
        // bytes don't match it, and the error must describe the data all the same.
        NLOcrScanner::ScanSI(*scanner, stream, 6);
      } catch (...) {
        failure = FullTextOf(std::current_exception());
      }
    } else {
      // The name ends in .png, so the extension check lets it pass and the failure comes from the
      // content.
      std::ofstream(work_ / row.name, std::ios::binary) << row.bytes;
      failure = ScanFailure(*scanner, work_ / row.name);
      // The input lies directly in the current directory, where LeftoverFiles would count it.
      fs::remove(work_ / row.name);
    }
    // The same message is expected twice: once behind the conversion's own words and once as the
    // inner error that caused it.
    EXPECT_TRUE(
        failure.starts_with("torvi.OcrException: The image could not be recognised. ---> torvi.OcrException: "
                            "The image could not be converted for the engine: " +
                            row.message + " ---> torvi.ArgumentException: " + row.message))
        << failure;
  }
  EXPECT_EQ(engine.Calls(kRecognize), 0);
  EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

// A language without its model folder is refused where the caller chose it, with the
// languages the folder offers; one whose folder goes away later still fails the scan
// with the same words.
TEST_F(ScriptedScan, LanguageWithoutItsFolderIsRefusedAtConfigurationWithTheLanguagesThereAre) {
  ScriptedEngine engine;
  const fs::path folder = WriteModelFolder(work_ / "models", {});
  // A second language folder, so that the message has to list two languages: "en" is shown as
  // english and "ja" as japanese.
  fs::create_directories(folder / "data" / "ja");
  const std::string root = (folder / "data").string();
  const auto expected = [&](const std::string& language, const std::string& dir) {
    return "The model folder '" + root + "/" + dir + "' of the language '" + language +
           "' does not exist. Set the language to one of english, japanese (or to the name of a folder under the "
           "models root '" +
           root + "').";
  };
  OcrScanner scanner;
  for (const char* language : {"deu", "German"}) {
    SCOPED_TRACE(language);
    char* error = nullptr;
    const std::wstring models = Wide(folder);
    // Widens character by character, which is enough because both names are plain ASCII.
    const std::wstring wide(language, language + std::strlen(language));
    const TorviHandle options = ConfigureOptions_CreateML(models.c_str(), wide.c_str(), &error);
    const TorviHandle handle = OcrScanner_Create(&error);
    OcrScanner_ConfigureDependencies(handle, options, &error);
    ASSERT_NE(error, nullptr);
    // "German" is a known language name and leads to the folder "de", while "deu" is not and is
    // taken as a folder name itself. Both folders are absent, and the message names the one that
    // was tried. The export adds a colon at the end.
    EXPECT_EQ(std::string(error), expected(language, language == std::string("deu") ? "deu" : "de") + ":");
    Torvi_FreeHGlobal(error);
    try {
      scanner.ConfigureDependencies(ocr::ConfigureOptions(U16(folder), text::Utf8ToUtf16(language)));
      ADD_FAILURE() << "configured";
    } catch (const ocr::OcrException&) {}
    // A refused configuration leaves the scanner without a recognizer, since it had none before.
    EXPECT_EQ(scanner.GetRecognizer(), nullptr);
  }
  scanner.ConfigureDependencies(ocr::ConfigureOptions(U16(folder), u"japanese"));
  // Configuration succeeded while the folder was there. Removing it now moves the same check to
  // the scan, whose message must list only the language that is left.
  fs::remove_all(folder / "data" / "ja");
  scanner.SetImageSource(std::make_unique<ocr::ImageSource>(U16(Paragraph())));
  try {
    scanner.Scan();
    ADD_FAILURE() << "scanned";
  } catch (...) {
    const std::string failure = FullTextOf(std::current_exception());
    EXPECT_NE(failure.find(" ---> torvi.OcrException: The model folder '" + root +
                           "/ja' of the language 'japanese' does not exist. Set the language to one of english (or"),
              std::string::npos)
        << failure;
  }
  EXPECT_EQ(engine.Calls(kRecognize), 0);
  Torvi_FreeAllAllocated();
}

// A stream that can't seek: reads go on from wherever it stands.
class ForwardOnlyStream final : public Stream {
 public:
  explicit ForwardOnlyStream(std::vector<std::uint8_t> bytes) : inner_(std::move(bytes)) {}
  bool CanRead() const override { return true; }
  bool CanSeek() const override { return false; }
  bool CanWrite() const override { return false; }
  // Length, position and seeking throw, so a reader that tries any of them without asking CanSeek
  // first fails the test at once.
  std::int64_t Length() const override { throw NotSupportedException("no length"); }
  std::int64_t Position() const override { throw NotSupportedException("no position"); }
  void SetPosition(std::int64_t) override { throw NotSupportedException("no seeking"); }
  std::int64_t Seek(std::int64_t, SeekOrigin) override { throw NotSupportedException("no seeking"); }
  void SetLength(std::int64_t) override { throw NotSupportedException("no length"); }
  // Short reads, as pipes give them.
  std::size_t Read(std::span<std::uint8_t> buffer) override {
    // Hands out at most 1000 bytes a time: a request for 4096 gets 1000. A reader that takes a
    // short read for the end would lose the rest.
    return inner_.Read(buffer.first(std::min<std::size_t>(buffer.size(), 1000)));
  }
  void Write(std::span<const std::uint8_t>) override { throw NotSupportedException("read only"); }
  MemoryStream inner_;
};

// A multiple of 7 repeats every 256 bytes; adding i / 251 shifts each stretch a little. Byte 0 is
// 0 but byte 4096 is 28672 + 16, which is 16 in eight bits, so a block of 4096 bytes copied to the
// wrong place or read twice shows up.
std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

TEST(ImageSourceInput, StreamsAreReadWholeAndLeftWhereTheyStood) {
  struct Row {
    std::size_t size;
    std::int64_t position;
  };
  // The sizes lie around 4096 (one less, exact, one more), with an empty stream and one of several
  // such blocks. Some start in the middle or near the end, and the whole data is still expected.
  for (const Row row : {Row{0, 0}, Row{10, 4}, Row{4095, 0}, Row{4096, 0}, Row{4097, 4096}, Row{20000, 12345}}) {
    SCOPED_TRACE(row.size);
    MemoryStream stream(Pattern(row.size));
    stream.SetPosition(row.position);
    EXPECT_EQ(ocr::ImageSource::ReadAllBytes(stream), Pattern(row.size));
    // The caller's position is put back: a stream that stood at 4 of 10 stands at 4 again after
    // its ten bytes were read.
    EXPECT_EQ(stream.Position(), row.position);
  }
  for (const std::size_t size : {std::size_t{4096}, std::size_t{9000}}) {
    ForwardOnlyStream stream(Pattern(size));
    // One byte is taken first. As this stream can't go back, the result must be the rest, without
    // that byte.
    ASSERT_EQ(stream.ReadByte(), Pattern(1)[0]);
    const auto all = Pattern(size);
    EXPECT_EQ(ocr::ImageSource::ReadAllBytes(stream), std::vector<std::uint8_t>(all.begin() + 1, all.end()));
  }
}

TEST_F(ScriptedScan, PathExtensionsChooseTheFormatWhateverTheirCase) {
  struct Row {
    const char* name;
    std::int32_t code;  // 0: refused
  };
  const std::vector<Row> rows = {
      {"a.png", 6},
      {"a.PNG", 6},
      {"a.Jpg", 5},
      {"a.JPEG", 5},
      {"a.bmp", 7},
      {"a.gif", 9},
      {"a.TIF", 8},
      {"a.tiff", 8},
      {"a.wmf", 3},
      {"a.EMF", 2},
      {"a.txt", 0},
      {"a", 0},
      {"a.png.bak", 0},
      {"a.", 0},
      {"folder.png/a", 0},
      {"a.p\xC3\xB1g", 0},
      // Only the last dot of the file name counts.
      {"scan.2024.png", 6},
      {"a.b.TIFF", 8},
      {"v1.2/page.jpg", 5},
      {"x.tiff.emf", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path file = work_ / row.name;
    // Some names contain a folder with a dot in it, such as "folder.png/a", whose dot must not
    // count as an extension.
    fs::create_directories(file.parent_path());
    // The file exists for each name, so a refusal is about the extension and not about a missing
    // file.
    std::ofstream(file) << "bytes";
    if (row.code == 0) {
      try {
        ocr::ImageSource source(text::Utf8ToUtf16(file.string()));
        ADD_FAILURE() << "accepted";
      } catch (const ocr::OcrException& error) {
        EXPECT_TRUE(error.Message().starts_with("The image file must have one of the extensions")) << error.Message();
      }
    } else {
      ocr::ImageSource source(text::Utf8ToUtf16(file.string()));
      EXPECT_EQ(source.FormatCode(), row.code);
    }
  }
  // A good extension without a file gives a different error type from the refused extensions
  // above.
  EXPECT_THROW(ocr::ImageSource(text::Utf8ToUtf16((work_ / "missing.png").string())), FileNotFoundException);
}

TEST_F(ScriptedScan, EmptyStreamFailsAtConversion) {
  ScriptedEngine engine;
  auto scanner = Scanner();
  MemoryStream empty;
  try {
    // The empty stream is accepted along with its format code; the error comes from the
    // conversion, before the engine is called.
    NLOcrScanner::ScanSI(*scanner, empty, 6);
    ADD_FAILURE() << "scanned";
  } catch (const ocr::OcrException& error) {
    EXPECT_NE(FullTextOf(std::current_exception()).find("---> torvi.OcrException: The image could not be converted"),
              std::string::npos);
  }
  EXPECT_EQ(engine.Calls(kRecognize), 0);
  EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

// Only departures from the defaults are written. An empty language and rotation left on add no
// node, and if both hold the text is empty instead of a bare root element. The last row checks
// that the five characters special to XML are escaped.
TEST(ConfigureOptionsText, HoldsTheLanguageAndTheRotateSwitchAsSettingsNodes) {
  struct Row {
    std::u16string language;
    bool autoRotate;
    std::u16string text;
  };
  const std::vector<Row> rows = {
      {u"", true, u""},
      {u"", false, u"<TorviSettings><Recognizer><AutoRotate>0</AutoRotate></Recognizer></TorviSettings>"},
      {u"english", true, u"<TorviSettings><Recognizer><Language>english</Language></Recognizer></TorviSettings>"},
      {u"a<b&'c\">", false,
       u"<TorviSettings><Recognizer><Language>a&lt;b&amp;&apos;c&quot;&gt;</Language>"
       u"<AutoRotate>0</AutoRotate></Recognizer></TorviSettings>"},
  };
  for (const Row& row : rows) {
    ocr::ConfigureOptions options(u"/models", row.language);
    options.SetAutoRotate(row.autoRotate);
    EXPECT_EQ(Utf8(options.BuildConfigText()), Utf8(row.text));
  }
}

TEST_F(ScriptedScan, ScannerRefusesCallsOutOfOrder) {
  ScriptedEngine engine;
  OcrScanner scanner;
  // Catches OcrException alone, so any other type leaves the lambda and fails the test. Messages
  // are compared by their beginning because some go on with details.
  const auto expectOcrError = [](const std::function<void()>& call, const std::string& message) {
    try {
      call();
      ADD_FAILURE() << "no error, expected " << message;
    } catch (const ocr::OcrException& error) {
      EXPECT_TRUE(error.Message().starts_with(message)) << error.Message();
    }
  };
  expectOcrError([&] { scanner.GetText(); }, "There is no scan result yet.");
  expectOcrError([&] { scanner.Scan(); }, "There is no image to scan.");
  // Disposing a scanner that was never configured, and doing so twice, must not throw.
  scanner.Dispose();
  scanner.Dispose();
  // A model path that names no folder says which path was tried.
  fs::create_directory(work_ / "relative");
  // Moves into a subfolder so that "../absent" resolves to a folder directly under work_. The
  // message must show that full path, not the relative one the caller gave.
  fs::current_path(work_ / "relative");
  const std::vector<std::pair<std::u16string, std::string>> paths = {
      {u"", "The model path is empty: it must name an existing folder."},
      {U16(Paragraph()),
       "The model path must name an existing folder; there is no folder at '" + Paragraph().string() + "'."},
      {u"../absent",
       "The model path must name an existing folder; there is no folder at '" + (work_ / "absent").string() + "'."},
  };
  for (const auto& [path, message] : paths) {
    expectOcrError([&] { scanner.ConfigureDependencies(ocr::ConfigureOptions(path, u"")); }, message);
    EXPECT_EQ(scanner.GetRecognizer(), nullptr);
  }
  fs::current_path(work_);
  // A null path to the scan export is a null argument, not a path without an extension.
  char* error = nullptr;
  const TorviHandle handle = OcrScanner_Create(&error);
  EXPECT_EQ(OcrScanner_ScanF(handle, nullptr, &error), 0);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(std::string(error), "torvi.ArgumentNullException: Value cannot be null. Arg_ParamName_Name, path:");
  Torvi_FreeHGlobal(error);
  Torvi_FreeAllAllocated();
  // An image is now set but every configuration so far was refused, so the scan gets past the
  // missing image and reports the missing engine instead.
  scanner.SetImageSource(std::make_unique<ocr::ImageSource>(U16(Paragraph())));
  expectOcrError([&] { scanner.Scan(); }, "No supported OCR engine is configured");

  // A failed configuration keeps the recognizer that was there.
  const fs::path good = WriteModelFolder(work_ / "good", {});
  ocr::Recognizer& built = scanner.ConfigureDependencies(ocr::ConfigureOptions(U16(good), u""));
  ocr::Recognizer* const kept = scanner.GetRecognizer();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(&built, kept);  // the recognizer it returns is the one the scanner keeps
  // The folder exists, so the path check passes and the configuration fails one step later, at its
  // settings file.
  fs::create_directories(work_ / "no-settings");
  expectOcrError([&] { scanner.ConfigureDependencies(ocr::ConfigureOptions(U16(work_ / "no-settings"), u"")); },
                 "The settings file");
  // Compares addresses: the recognizer built before is still in place, not a new one made from the
  // same settings.
  EXPECT_EQ(scanner.GetRecognizer(), kept);
}

}  // namespace
}  // namespace torvi::scan::testing
