#pragma once
// The recursive file listing behind the font-folder scan.

#include <filesystem>
#include <vector>

namespace torvi::imaging {

class FileSearch {
 public:
  // Appends the regular files directly in folder, then those of each sub-folder in
  // turn, so a folder's files precede its sub-folders'. Links are followed, but a
  // folder already walked (the same device and inode) is not walked again, so a link
  // cycle cannot loop the scan. FIFOs, devices, sockets and broken links are skipped
  // without being opened; unreadable folders are skipped.
  static void CollectFilesRecursive(std::vector<std::filesystem::path>& files, const std::filesystem::path& folder);

  // Deeper folders than this are not walked: data-driven recursion stays bounded.
  static constexpr int kMaxDepth = 64;
};

}  // namespace torvi::imaging
