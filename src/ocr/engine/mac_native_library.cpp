/*
 * Loads the engine library on macOS through dlopen and finds its entries with dlsym.
 */
#if defined(__APPLE__)

#include <dlfcn.h>

#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "ocr/engine/platform_loaders.h"
#include "platform/engine/contract/engine_contract.h"

namespace torvi::ocr {

MacNativeLibrary::MacNativeLibrary(std::u16string_view folder) {
  const std::string path = text::Utf16ToUtf8(EngineLibraryPath(folder, contract::kEngineLibraryMac));
  // RTLD_NOW binds undefined symbols at load, so a missing dependency fails here and not in the
  // middle of a call.
  handle_ = dlopen(path.c_str(), RTLD_NOW);
  if (handle_ == nullptr) {
    throw DllNotFoundException("Unable to load the OCR engine library '" + path + "': " + LastNativeError());
  }
}

void* MacNativeLibrary::FindEntry(const char* name) {
  // Clears any older message, so that LastNativeError reports this lookup.
  dlerror();
  return dlsym(handle_, name);
}

std::string MacNativeLibrary::LastNativeError() {
  // dlerror also resets the message: a second call in a row gives the fallback text.
  const char* message = dlerror();
  return message ? message : "no loader message";
}

}  // namespace torvi::ocr

#endif
