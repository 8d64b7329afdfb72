// Settings from outside: a model folder's settings file and the caller's options text,
// read through the factory and the recognizer settings. The first byte chooses which
// one the rest of the input becomes. Bad input may throw the library's errors only.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "ocr/recognizer/recognizer_factory.h"
#include "platform/engine/contract/engine_contract.h"

namespace {

// One model folder for the whole run, with the folders a valid file names.
const std::filesystem::path& ModelFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvi-fuzz-settings-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::filesystem::create_directories(std::filesystem::path(pattern) / "models/en");
    std::filesystem::create_directories(std::filesystem::path(pattern) / "native");
    return std::filesystem::path(pattern);
  }();
  static const bool removedAtExit = [] {
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    });
    return true;
  }();
  (void)removedAtExit;
  return folder;
}

constexpr std::string_view kValidSettings =
    "<TorviSettings><Engine><Family>Neural</Family><Revision>2</Revision></Engine><Recognizer>"
    "<ModelsRoot>models</ModelsRoot><NativeFolder>native</NativeFolder></Recognizer></TorviSettings>";

void WriteSettings(std::string_view bytes) {
  std::ofstream(ModelFolder() / std::string(torvi::contract::kSettingsFileName), std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::u16string options;
  if (data[0] & 1) {
    WriteSettings(rest);
  } else {
    WriteSettings(kValidSettings);
    options = torvi::text::Utf8ToUtf16(rest);
  }
  try {
    auto recognizer = torvi::ocr::RecognizerFactory().Create(torvi::text::Utf8ToUtf16(ModelFolder().string()), options);
    recognizer->Settings().BuildEngineConfig();
  } catch (const torvi::Exception&) {}
  return 0;
}
