// The exports, named once: the TORVI_API declarations of the public headers are the
// list (read from the preprocessed header, so macro-made declarations count), and
// libtorvi.so exports exactly those C functions, each reachable by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every function the public header declares with TORVI_API: the identifier just before
// the first "(" after the macro's exporting form, in the preprocessed header.
std::set<std::string> DeclaredExports() {
  const std::string text = ReadText(TORVI_DECLARATIONS);
  const std::string marker = "visibility(\"default\")))";
  std::set<std::string> names;
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + marker.size())) {
    const std::size_t open = text.find('(', at + marker.size());
    if (open == std::string::npos) break;
    std::size_t end = open;
    while (end > at && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    std::size_t start = end;
    while (start > at && IsNameChar(text[start - 1])) --start;
    if (start < end) names.insert(text.substr(start, end - start));
  }
  return names;
}

// torvi.h is the one header a caller includes, so it includes every other public header.
TEST(ManifestTest, TheMainHeaderIncludesEveryPublicHeader) {
  const std::filesystem::path folder = std::filesystem::path(TORVI_SOURCE_DIR) / "include/torvi";
  const std::string main = ReadText(folder / "torvi.h");
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".h" || name == "torvi.h") continue;
    EXPECT_NE(main.find("#include \"torvi/" + name + "\""), std::string::npos) << name;
  }
}

// Every defined dynamic symbol, of any kind: the version script leaves only the C names,
// so a C++ name (the standard library's inline templates, their unique objects) or a
// variable showing up here is an export nobody declared.
std::set<std::string> ExportedNames() {
  const std::string command = std::string("nm -D --defined-only '") + TORVI_LIBRARY + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  EXPECT_NE(pipe, nullptr);
  std::set<std::string> names;
  if (!pipe) return names;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
    std::istringstream fields(line);
    std::string address, kind, name;
    if (fields >> address >> kind >> name) names.insert(kind == "T" ? name : kind + " " + name);
  }
  return names;
}

TEST(ManifestTest, LibraryExportsExactlyTheDeclaredFunctions) {
  const std::set<std::string> declared = DeclaredExports();
  const std::set<std::string> exported = ExportedNames();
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
