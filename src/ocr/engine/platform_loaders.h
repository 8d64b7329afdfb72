#pragma once
// The loader of each platform. Only the current platform's class is compiled.

#include <memory>
#include <string>
#include <string_view>

#include "ocr/engine/native_library_loader.h"

namespace torvi::os {
class DynamicLibrary;
}

namespace torvi::ocr {

#if defined(__linux__)
// dlopen with RTLD_NOW only, called directly: deep binding would give the engine its
// own allocator and sanitizer hooks, and there is no unversioned libdl to call through.
class LinuxNativeLibrary final : public NativeLibraryLoader {
 public:
  explicit LinuxNativeLibrary(std::u16string_view folder);

 protected:
  void* FindEntry(const char* name) override;
  std::string LastNativeError() override;

 private:
  std::shared_ptr<os::DynamicLibrary> library_;
};
#endif

#if defined(__APPLE__)
// Any failure while loading reads as a library that is not there.
class MacNativeLibrary final : public NativeLibraryLoader {
 public:
  explicit MacNativeLibrary(std::u16string_view folder);

 protected:
  void* FindEntry(const char* name) override;
  std::string LastNativeError() override;

 private:
  void* handle_ = nullptr;
};
#endif

#if defined(_WIN32)
// The engine's folder is made the DLL search folder so its own dependencies load
// from beside it.
class WindowsNativeLibrary final : public NativeLibraryLoader {
 public:
  explicit WindowsNativeLibrary(std::u16string_view folder);

 protected:
  void* FindEntry(const char* name) override;
  std::string LastNativeError() override;

 private:
  void* module_ = nullptr;
};
#endif

}  // namespace torvi::ocr
