/*
 * Builds a small tree in the system temp folder, with a symlink that leads back to its root, and
 * checks the exact order in which the recursive walk appends paths.
 */
#include "imaging/image/file_search.h"

#include <gtest/gtest.h>

#include <fstream>

namespace torvi::imaging {
namespace {

TEST(FileSearchTest, FilesPrecedeSubFoldersAndLinksAreNotFollowed) {
  const auto root = std::filesystem::temp_directory_path() / "torvi-file-search";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "b" / "c");
  std::filesystem::create_directories(root / "a");
  for (auto p : {root / "z.ttf", root / "a" / "1.otf", root / "b" / "c" / "2.ttc", root / "b" / "3.ttf"}) {
    std::ofstream(p) << "x";
  }
  // The link points at an ancestor, so a walk that followed it would meet the same files again
  // below b/loop.
  std::filesystem::create_directory_symlink(root, root / "b" / "loop");
  std::vector<std::filesystem::path> files;
  FileSearch::CollectFilesRecursive(files, root);
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(std::filesystem::relative(f, root).string());
  EXPECT_EQ(names, (std::vector<std::string>{"z.ttf", "a/1.otf", "b/3.ttf", "b/c/2.ttc"}));
  // A root that does not exist adds nothing and does not throw.
  files.clear();
  FileSearch::CollectFilesRecursive(files, root / "missing");
  EXPECT_TRUE(files.empty());
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace torvi::imaging
