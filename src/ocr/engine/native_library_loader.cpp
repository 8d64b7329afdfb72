/*
 * Carries a recognition or rotation request to the native engine. Both public calls go through
 * CallEntry, which finds the symbol by name, passes three UTF-8 strings and widens the answer. The
 * platform's subclass supplies the lookup and the error text.
 */
#include "ocr/engine/native_library_loader.h"

#include <cstring>
#include <filesystem>

#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "ocr/engine/platform_loaders.h"
#include "ocr/support/path_text.h"
#include "platform/engine/contract/engine_contract.h"

namespace torvi::ocr {

// Joined as a path, so the separator is added where needed: folder "engine" and file "a.so" give
// "engine/a.so" on Linux.
std::u16string EngineLibraryPath(std::u16string_view folder, std::string_view fileName) {
  return FromPath(ToPath(folder) / std::filesystem::path(fileName));
}

std::unique_ptr<NativeLibraryLoader> NativeLibraryLoader::ForCurrentPlatform(std::u16string_view folder) {
  return std::make_unique<PlatformNativeLibrary>(folder);
}

std::u16string NativeLibraryLoader::RunRecognition(std::u16string_view configText, std::u16string_view imagePath,
                                                   std::u16string_view scrambledName) {
  return CallEntry(contract::kRecognizeEntry, configText, imagePath, scrambledName);
}

std::u16string NativeLibraryLoader::RunRotation(std::u16string_view modelsRoot, std::u16string_view imagePath,
                                                std::u16string_view scrambledName) {
  return CallEntry(contract::kRotationEntry, modelsRoot, imagePath, scrambledName);
}

std::u16string NativeLibraryLoader::CallEntry(const char* name, std::u16string_view first,
                                              std::u16string_view imagePath, std::u16string_view scrambledName) {
  void* address = FindEntry(name);
  // Thrown outside the try below, so a missing entry reaches the caller under its own type, not as
  // a failed call.
  if (address == nullptr) {
    throw EntryPointNotFoundException("The OCR engine has no entry point '" + std::string(name) +
                                      "': " + LastNativeError());
  }
  // Both entries share one signature.
  contract::RecognizeEntryFn entry = nullptr;
  // The object pointer's bits are copied into a function pointer, which works only when both have
  // the same size.
  static_assert(sizeof(entry) == sizeof(address));
  std::memcpy(&entry, &address, sizeof(entry));

  // The narrow copies live until the call returns; the engine reads UTF-8.
  const std::string firstText = text::Utf16ToUtf8(first);
  const std::string pathText = text::Utf16ToUtf8(imagePath);
  const std::string nameText = text::Utf16ToUtf8(scrambledName);
  try {
    const char* answer = entry(firstText.c_str(), pathText.c_str(), nameText.c_str());
    // This exception is caught just below as well, so the caller sees the general failure with
    // this one as its cause.
    if (answer == nullptr) {
      throw InvalidOperationException("The OCR engine entry '" + std::string(name) + "' returned no answer.");
    }
    // Converted into an owned string before returning, so the result does not depend on the
    // engine's buffer.
    return text::Utf8ToUtf16(answer);
  } catch (...) {
    throw InvalidOperationException("The call of the OCR engine failed.", std::current_exception());
  }
}

}  // namespace torvi::ocr
