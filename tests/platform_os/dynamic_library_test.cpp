// The one dynamic loader: what a load failure says, and symbols found or not.
#include "platform/os/dynamic_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/errors.h"

namespace torvi::os {
namespace {

// Opens two files that cannot load and one that can, and checks what a caller sees each time.
// LoadFailureText turns the expected ExternalException into its message. If the open succeeds, it
// records a failure and returns an empty text, so the searches that follow fail too.
std::string LoadFailureText(const std::filesystem::path& path) {
  try {
    DynamicLibrary::Open(path);
  } catch (const ExternalException& error) {
    return error.Message();
  }
  ADD_FAILURE() << "loaded " << path;
  return "";
}

TEST(DynamicLibrary, LoadFailuresNameTheFileAndCarryTheLoadersReason) {
  const auto dir = std::filesystem::temp_directory_path() / "torvi-dynamic-library-test";
  std::filesystem::create_directories(dir);
  const std::string missing = LoadFailureText(dir / "missing.so");
  EXPECT_NE(missing.find("missing.so"), std::string::npos) << missing;
  EXPECT_NE(missing.find("No such file or directory"), std::string::npos) << missing;

  // The temporary stream closes at the end of this statement, so its 13 bytes are on disk before
  // the loader reads them. That is less than an ELF header.
  std::ofstream(dir / "text.so") << "not a library";
  const std::string broken = LoadFailureText(dir / "text.so");
  EXPECT_NE(broken.find("text.so"), std::string::npos) << broken;
  EXPECT_NE(broken.find("file too short"), std::string::npos) << broken;
  std::filesystem::remove_all(dir);
}

TEST(DynamicLibrary, SymbolsAreFoundOrNull) {
  const auto library = DynamicLibrary::Open(std::filesystem::canonical("/lib/x86_64-linux-gnu/libz.so.1"));
  EXPECT_NE(library->Symbol("zlibVersion"), nullptr);
  EXPECT_EQ(library->Symbol("no_such_entry_point"), nullptr);
}

}  // namespace
}  // namespace torvi::os
