#pragma once
// Loading a shared library at run time and finding its entry points.

#include <filesystem>
#include <memory>
#include <string>

namespace torvi::os {

class DynamicLibrary {
 public:
  // Loads the library with every symbol bound at once (no deep binding, so the library
  // shares the process's allocator and sanitizer hooks). Libraries are never unloaded:
  // the loader's own reference count keeps one copy per process. Throws
  // ExternalException with the loader's message when the file cannot be loaded.
  static std::shared_ptr<DynamicLibrary> Open(const std::filesystem::path& path);

  // The address of an exported symbol, or null.
  void* Symbol(const std::string& name) const;
  const std::filesystem::path& Path() const { return path_; }

  // The loader's message for the last failure, "" when it has none.
  static std::string LastError();

 private:
  DynamicLibrary(void* handle, std::filesystem::path path) : handle_(handle), path_(std::move(path)) {}
  void* handle_;
  std::filesystem::path path_;
};

}  // namespace torvi::os
