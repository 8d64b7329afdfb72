/*
 * Wraps the system loader's handle in a shared object, with one implementation for Windows and one
 * for dlopen systems. A null handle ends in ThrowLoadFailure, which takes the reason from
 * LastError, so Symbol only works on loaded libraries.
 */
#include "platform/os/dynamic_library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "foundation/errors.h"

namespace torvi::os {

namespace {

[[noreturn]] void ThrowLoadFailure(const std::filesystem::path& path) {
  const std::string text = "Unable to load the library '" + path.string() + "': " + DynamicLibrary::LastError();
#if defined(__APPLE__)
  throw DllNotFoundException(text);
#else
  throw ExternalException(text);
#endif
}

}  // namespace

#if defined(_WIN32)

std::shared_ptr<DynamicLibrary> DynamicLibrary::Open(const std::filesystem::path& path) {
  // Process-wide and left set until the next Open; it must come first because LoadLibraryW
  // resolves dependencies during the call.
  SetDllDirectoryW(path.parent_path().c_str());
  HMODULE module = LoadLibraryW(path.c_str());
  if (module == nullptr) ThrowLoadFailure(path);
  return std::shared_ptr<DynamicLibrary>(new DynamicLibrary(module, path));
}

void* DynamicLibrary::Symbol(const std::string& name) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name.c_str()));
}

std::string DynamicLibrary::LastError() {
  const DWORD code = GetLastError();
  return code == 0 ? std::string() : "error code " + std::to_string(code);
}

#else

std::shared_ptr<DynamicLibrary> DynamicLibrary::Open(const std::filesystem::path& path) {
  dlerror();  // clear an old message
  void* handle = dlopen(path.c_str(), RTLD_NOW);
  if (handle == nullptr) ThrowLoadFailure(path);
  // The constructor is private, so std::make_shared can't reach it.
  return std::shared_ptr<DynamicLibrary>(new DynamicLibrary(handle, path));
}

void* DynamicLibrary::Symbol(const std::string& name) const {
  // Drops any older message, so after a null result LastError speaks of this lookup alone.
  dlerror();
  return dlsym(handle_, name.c_str());
}

std::string DynamicLibrary::LastError() {
  // dlerror clears the message as it returns it: a second call gives "" until something fails
  // again.
  const char* message = dlerror();
  return message ? message : "";
}

#endif

}  // namespace torvi::os
