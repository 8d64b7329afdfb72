/*
 * Opens the engine library from the given folder on Linux and looks up entries in it by name. The
 * lookup goes through library_, and an empty loader message is replaced by a fixed text.
 */
#if defined(__linux__)

#include "foundation/text/utf.h"
#include "ocr/engine/platform_loaders.h"
#include "ocr/support/path_text.h"
#include "platform/engine/contract/engine_contract.h"
#include "platform/os/dynamic_library.h"

namespace torvi::ocr {

LinuxNativeLibrary::LinuxNativeLibrary(std::u16string_view folder)
    : library_(os::DynamicLibrary::Open(ToPath(EngineLibraryPath(folder, contract::kEngineLibraryLinux)))) {}

void* LinuxNativeLibrary::FindEntry(const char* name) { return library_->Symbol(name); }

std::string LinuxNativeLibrary::LastNativeError() {
  std::string message = os::DynamicLibrary::LastError();
  return message.empty() ? "no loader message" : message;
}

}  // namespace torvi::ocr

#endif
