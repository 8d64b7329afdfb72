// The engine's two entry points, the only symbols the library exports. Nothing
// thrown inside may cross into the caller: every failure becomes a null answer,
// which the caller reports as a failed call.

#include <filesystem>
#include <string>

#include "foundation/text/utf.h"
#include "platform/engine/contract/engine_contract.h"
#include "platform/engine/stand_in/engine_config.h"
#include "platform/engine/stand_in/page_reader.h"
#include "platform/engine/stand_in/tesseract_pool.h"

namespace {

namespace contract = torvi::contract;

// The caller scrambles the image's file name with the shared key; a name that
// doesn't unscramble to the file actually given means the two sides disagree on
// the contract, and the call is refused rather than guessed at.
bool NameMatchesImage(const char* scrambledName, const char* imagePath) {
  std::u16string name = torvi::text::Utf8ToUtf16(scrambledName);
  for (std::size_t i = 0; i < name.size(); ++i) {
    name[i] = static_cast<char16_t>(name[i] ^ contract::kScrambleKey[i % 5]);
  }
  const std::string fileName = std::filesystem::path(imagePath).filename().string();
  return name == torvi::text::Utf8ToUtf16(fileName);
}

// The answer stays valid until the same thread calls the engine again, so the
// caller can copy it without freeing it, and one buffer per thread is all the
// engine ever holds.
const char* Answer(std::string text) {
  thread_local std::string answer;
  answer = std::move(text);
  return answer.c_str();
}

template <typename Work>
const char* Guarded(const char* a, const char* imagePath, const char* scrambledName, Work work) {
  if (a == nullptr || imagePath == nullptr || scrambledName == nullptr) return nullptr;
  try {
    torvi::engine::QuietLibraries();
    if (!NameMatchesImage(scrambledName, imagePath)) return nullptr;
    return Answer(work());
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) const char* torvi_engine_recognize(const char* config, const char* imagePath,
                                                                          const char* scrambledName) {
  return Guarded(config, imagePath, scrambledName,
                 [&] { return torvi::engine::RecognizePage(torvi::engine::EngineConfig::Parse(config), imagePath); });
}

__attribute__((visibility("default"))) const char* torvi_engine_detect_rotation(const char* modelsRoot,
                                                                                const char* imagePath,
                                                                                const char* scrambledName) {
  return Guarded(modelsRoot, imagePath, scrambledName,
                 [&] { return torvi::engine::DetectPageDirection(modelsRoot, imagePath); });
}

}  // extern "C"
