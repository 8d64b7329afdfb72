#pragma once
// The loader of the engine library on every platform: the platform's file name in the
// native folder, loaded and searched through os::DynamicLibrary, which holds what
// differs between the platforms' dynamic loaders.

#include <memory>
#include <string>
#include <string_view>

#include "ocr/engine/native_library_loader.h"

namespace torvi::os {
class DynamicLibrary;
}

namespace torvi::ocr {

class PlatformNativeLibrary final : public NativeLibraryLoader {
 public:
  explicit PlatformNativeLibrary(std::u16string_view folder);

 protected:
  void* FindEntry(const char* name) override;
  std::string LastNativeError() override;

 private:
  std::shared_ptr<os::DynamicLibrary> library_;
};

}  // namespace torvi::ocr
