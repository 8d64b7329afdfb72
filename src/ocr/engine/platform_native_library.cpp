/*
 * Opens the engine library under the file name chosen at compile time for the platform and serves
 * symbol lookups from it.
 */
#include "foundation/text/utf.h"
#include "ocr/engine/platform_loaders.h"
#include "ocr/support/path_text.h"
#include "platform/engine/contract/engine_contract.h"
#include "platform/os/dynamic_library.h"

namespace torvi::ocr {

namespace {

constexpr std::string_view EngineLibraryName() {
#if defined(_WIN32)
  return contract::kEngineLibraryWindows;
#elif defined(__APPLE__)
  return contract::kEngineLibraryMac;
#else
  // The fallback for every target that is neither Windows nor macOS.
  return contract::kEngineLibraryLinux;
#endif
}

}  // namespace

PlatformNativeLibrary::PlatformNativeLibrary(std::u16string_view folder)
    : library_(os::DynamicLibrary::Open(ToPath(EngineLibraryPath(folder, EngineLibraryName())))) {}

void* PlatformNativeLibrary::FindEntry(const char* name) { return library_->Symbol(name); }

std::string PlatformNativeLibrary::LastNativeError() {
  std::string message = os::DynamicLibrary::LastError();
  // Keeps the caller's message from ending in nothing after its colon when the loader left no
  // text.
  return message.empty() ? "no loader message" : message;
}

}  // namespace torvi::ocr
