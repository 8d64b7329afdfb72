/*
 * Opens a scripted engine library and steers it through entries looked up by name, writes model
 * folders that point a scanner at such a library, and gives each test its own temporary current
 * directory. Scans put their work files and log below that directory by relative names, so SetUp
 * must have run before a scan, and the leftover and log readers look there too. Scanner joins the
 * parts: it writes a model folder, passes its path to the options and returns the configured
 * scanner.
 */
#include "scan_fixture.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "foundation/text/utf.h"
#include "platform/engine/contract/engine_contract.h"

namespace torvi::scan::testing {

namespace {

template <typename Fn>
Fn Entry(void* handle, const char* name) {
  // A failed dlopen arrives here as null. With glibc a null handle would make dlsym search the
  // global symbols, so it is turned into the same error as a missing entry.
  void* symbol = handle == nullptr ? nullptr : dlsym(handle, name);
  if (symbol == nullptr) throw std::runtime_error(std::string("scripted engine entry missing: ") + name);
  Fn fn = nullptr;
  // dlsym returns an object pointer; copying its bytes avoids a direct cast to a function pointer.
  std::memcpy(&fn, &symbol, sizeof fn);
  return fn;
}

}  // namespace

ScriptedEngine::ScriptedEngine(const fs::path& folder)
    : handle_(dlopen((folder / contract::kEngineLibraryLinux).c_str(), RTLD_NOW)),
      setScript_(Entry<scripted::SetScriptFn>(handle_, scripted::kSetScriptEntry)),
      setAnswers_(Entry<scripted::SetAnswersFn>(handle_, scripted::kSetAnswersEntry)),
      callCount_(Entry<scripted::CallCountFn>(handle_, scripted::kCallCountEntry)),
      argument_(Entry<scripted::ArgumentFn>(handle_, scripted::kArgumentEntry)),
      unscrambledName_(Entry<scripted::UnscrambledNameFn>(handle_, scripted::kUnscrambledNameEntry)) {
  // The loaded library is shared within the process, so its state can outlive one ScriptedEngine;
  // each new one therefore starts with a reset.
  Entry<scripted::ResetFn>(handle_, scripted::kResetEntry)();
}

ScriptedEngine::~ScriptedEngine() {
  if (handle_ != nullptr) dlclose(handle_);
}

void ScriptedEngine::Script(const char* name) { ASSERT_EQ(setScript_(name), 1) << name; }
void ScriptedEngine::Answers(const char* recognition, const char* rotation) { setAnswers_(recognition, rotation); }
int ScriptedEngine::Calls(const char* entry) const { return callCount_(entry); }
std::string ScriptedEngine::Argument(const char* entry, int index) const {
  const char* text = argument_(entry, index);
  return text ? text : "";
}
std::string ScriptedEngine::UnscrambledName(const char* entry) const {
  const char* text = unscrambledName_(entry);
  return text ? text : "";
}

fs::path WriteModelFolder(const fs::path& root, const ModelFolder& spec) {
  fs::create_directories(root / "data" / "en");
  std::ofstream(root / "data" / "en" / contract::kCharListFileName) << "abc\n";
  std::ofstream settings(root / contract::kSettingsFileName);
  settings << "<TorviSettings><Engine><Family>Neural</Family><Revision>2</Revision></Engine>"
           << "<Recognizer><ModelsRoot>data</ModelsRoot><NativeFolder>" << spec.nativeFolder.string()
           << "</NativeFolder><Language>" << spec.language << "</Language><AutoRotate>" << (spec.rotate ? 1 : 0)
           << "</AutoRotate><AngleClassifier>1</AngleClassifier><Visualize>0</Visualize></Recognizer>"
           << "<Log>" << (spec.log ? 1 : 0) << "</Log></TorviSettings>";
  // The settings stream closes as the function returns, so a caller finds the file complete.
  return root;
}

void ScanTest::SetUp() {
  previous_ = fs::current_path();
  std::string pattern = (fs::temp_directory_path() / "torvi-scan-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so pattern then holds the real path.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  work_ = pattern;
  fs::current_path(work_);
}

void ScanTest::TearDown() {
  // Step out of the folder before it is deleted, so the next test starts from a current directory
  // that exists.
  fs::current_path(previous_);
  std::error_code ignored;
  fs::remove_all(work_, ignored);
}

std::shared_ptr<ocr::OcrScanner> ScanTest::Scanner(const ModelFolder& spec, bool autoRotate) {
  // Leftovers are files, so the model folders' own never count as such.
  const fs::path folder = WriteModelFolder(work_ / ("models-" + std::to_string(folders_++)), spec);
  ocr::ConfigureOptions options(text::Utf8ToUtf16(folder.string()), u"");
  options.SetAutoRotate(autoRotate);
  auto scanner = std::make_shared<ocr::OcrScanner>();
  scanner->ConfigureDependencies(options);
  return scanner;
}

std::vector<std::string> ScanTest::LeftoverFiles() const {
  std::vector<std::string> files;
  // The work folder may be absent; the error code then yields an empty iteration instead of an
  // exception.
  for (const fs::path& folder : {work_, work_ / contract::kWorkFolder}) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
      if (entry.is_regular_file() && entry.path().filename() != contract::kLogFileName) {
        files.push_back(entry.path().filename().string());
      }
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> ScanTest::LogLines() const {
  std::ifstream in(work_ / contract::kLogFileName);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Utf8(const std::u16string& text) { return text::Utf16ToUtf8(text); }

std::string TextOf(TorviHandle scanner) {
  char* error = nullptr;
  const TorviHandle text = OcrScanner_get_Text(scanner, &error);
  char* all = IOCRText_ToString(text, &error);
  EXPECT_EQ(error, nullptr) << error;
  std::string read = all ? all : "";
  if (all) Torvi_FreeHGlobal(all);
  return read;
}

}  // namespace torvi::scan::testing
