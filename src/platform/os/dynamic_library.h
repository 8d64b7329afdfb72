#pragma once
// Loading a shared library at run time and finding its entry points: dlopen on Linux
// and macOS, LoadLibraryW on Windows. The only place the library calls a dynamic loader.

#include <filesystem>
#include <memory>
#include <string>

namespace torvi::os {

class DynamicLibrary {
 public:
  // Loads the library with every symbol bound at once (no deep binding, so the library
  // shares the process's allocator and sanitizer hooks); on Windows the library's
  // folder is made the DLL search folder first, so its own dependencies load from
  // beside it. Libraries are never unloaded: the loader's own reference count keeps one
  // copy per process. A file that can't be loaded throws ExternalException with the
  // loader's report: dlerror's message (which names the file and the system's reason)
  // or Windows' error code. On macOS, where the loader tells no missing file from a
  // broken one, it is DllNotFoundException.
  static std::shared_ptr<DynamicLibrary> Open(const std::filesystem::path& path);

  // The address of an exported symbol, or null.
  void* Symbol(const std::string& name) const;
  const std::filesystem::path& Path() const { return path_; }

  // The loader's report of the last failure ("error code N" on Windows), "" when it has none.
  static std::string LastError();

 private:
  DynamicLibrary(void* handle, std::filesystem::path path) : handle_(handle), path_(std::move(path)) {}
  void* handle_;
  std::filesystem::path path_;
};

}  // namespace torvi::os
