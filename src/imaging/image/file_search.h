#pragma once
// The recursive file listing behind the font-folder scan.

#include <filesystem>
#include <vector>

namespace torvi::imaging {

class FileSearch {
 public:
  // Appends the files directly in folder, then those of each sub-folder in turn, so a
  // folder's files precede its sub-folders'. Unreadable folders are skipped.
  static void CollectFilesRecursive(std::vector<std::filesystem::path>& files, const std::filesystem::path& folder);
};

}  // namespace torvi::imaging
