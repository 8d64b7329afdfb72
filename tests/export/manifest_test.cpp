// The exports, named once: the TORVI_API declarations of the public headers are the
// list, and libtorvi.so exports exactly those C functions, each reachable by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// Every name declared with TORVI_API in include/torvi/*.h; preprocessor lines (the
// macro's own definition) are skipped.
std::set<std::string> DeclaredExports() {
  std::set<std::string> names;
  const std::regex declaration(R"(TORVI_API\s+[A-Za-z_][\w\s\*]*?\b([A-Za-z_]\w*)\s*\()");
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TORVI_SOURCE_DIR) / "include/torvi")) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream file(entry.path());
    std::string text, line;
    while (std::getline(file, line)) {
      if (line.find_first_not_of(" \t") != std::string::npos && line[line.find_first_not_of(" \t")] == '#') continue;
      text += line + "\n";
    }
    for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
      names.insert((*it)[1].str());
    }
  }
  return names;
}

// The defined dynamic symbols with C names (C++ names, which the standard library's
// inline templates leave visible, are mangled and start with _Z).
std::set<std::string> ExportedCNames() {
  const std::string command = std::string("nm -D --defined-only '") + TORVI_LIBRARY + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  EXPECT_NE(pipe, nullptr);
  std::set<std::string> names;
  if (!pipe) return names;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
    std::istringstream fields(line);
    std::string address, kind, name;
    if (fields >> address >> kind >> name && kind == "T" && !name.starts_with("_Z")) names.insert(name);
  }
  return names;
}

TEST(ManifestTest, LibraryExportsExactlyTheDeclaredFunctions) {
  const std::set<std::string> declared = DeclaredExports();
  const std::set<std::string> exported = ExportedCNames();
  // Guards the header scan itself against silently matching nothing.
  ASSERT_TRUE(declared.count("Torvi_FreeHandle") && declared.count("OcrScanner_ScanSI"));
  for (const auto& name : declared) EXPECT_TRUE(exported.count(name)) << "declared but not exported: " << name;
  for (const auto& name : exported) EXPECT_TRUE(declared.count(name)) << "exported but not declared: " << name;
}

TEST(ManifestTest, EveryDeclaredNameResolvesThroughTheLoader) {
  std::unique_ptr<void, int (*)(void*)> library(dlopen(TORVI_LIBRARY, RTLD_NOW | RTLD_LOCAL), dlclose);
  ASSERT_NE(library, nullptr) << dlerror();
  for (const auto& name : DeclaredExports()) EXPECT_NE(dlsym(library.get(), name.c_str()), nullptr) << name;
}

}  // namespace
