/*
 * Loads the engine library on Windows and resolves its entries with GetProcAddress.
 */
#if defined(_WIN32)

#include <windows.h>

#include <filesystem>

#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "ocr/engine/platform_loaders.h"
#include "platform/engine/contract/engine_contract.h"

namespace torvi::ocr {

WindowsNativeLibrary::WindowsNativeLibrary(std::u16string_view folder) {
  const std::u16string path = EngineLibraryPath(folder, contract::kEngineLibraryWindows);
  const std::filesystem::path asPath(std::wstring(path.begin(), path.end()));
  // Must precede the load: it lets Windows find DLLs the engine depends on in the same folder. The
  // setting is process-wide, and each call replaces the previous folder.
  SetDllDirectoryW(asPath.parent_path().c_str());
  module_ = LoadLibraryW(asPath.c_str());
  if (module_ == nullptr) {
    throw ExternalException("Unable to load the OCR engine library '" + text::Utf16ToUtf8(path) +
                            "': " + LastNativeError());
  }
}

void* WindowsNativeLibrary::FindEntry(const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module_), name));
}

// Gives the calling thread's last error code as a decimal number: 126 becomes "error 126".
std::string WindowsNativeLibrary::LastNativeError() { return "error " + std::to_string(GetLastError()); }

}  // namespace torvi::ocr

#endif
