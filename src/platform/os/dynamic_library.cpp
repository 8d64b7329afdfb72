#include "platform/os/dynamic_library.h"

#include <dlfcn.h>

#include "foundation/errors.h"

namespace torvi::os {

std::shared_ptr<DynamicLibrary> DynamicLibrary::Open(const std::filesystem::path& path) {
  dlerror();  // clear an old message
  void* handle = dlopen(path.c_str(), RTLD_NOW);
  if (handle == nullptr) {
    throw ExternalException("Unable to load the library '" + path.string() + "': " + LastError());
  }
  return std::shared_ptr<DynamicLibrary>(new DynamicLibrary(handle, path));
}

void* DynamicLibrary::Symbol(const std::string& name) const {
  dlerror();
  return dlsym(handle_, name.c_str());
}

std::string DynamicLibrary::LastError() {
  const char* message = dlerror();
  return message ? message : "";
}

}  // namespace torvi::os
