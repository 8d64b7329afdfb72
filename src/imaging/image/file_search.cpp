#include "imaging/image/file_search.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

namespace torvi::imaging {

namespace {

using FolderId = std::pair<dev_t, ino_t>;

void Collect(std::vector<std::filesystem::path>& files, const std::filesystem::path& folder, std::set<FolderId>& walked,
             int depth) {
  // stat follows links: the identity is that of the folder a link leads to.
  struct stat info {};
  if (depth > FileSearch::kMaxDepth || ::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
  if (!walked.insert({info.st_dev, info.st_ino}).second) return;

  std::error_code error;
  std::vector<std::filesystem::path> folders;
  std::vector<std::filesystem::path> here;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    struct stat entry {};
    if (::stat(it->path().c_str(), &entry) != 0) continue;  // a broken link
    if (S_ISDIR(entry.st_mode)) {
      folders.push_back(it->path());
    } else if (S_ISREG(entry.st_mode)) {
      here.push_back(it->path());
    }
  }
  // The platform's listing order is arbitrary on Linux; sorting makes it repeatable.
  std::sort(here.begin(), here.end());
  std::sort(folders.begin(), folders.end());
  files.insert(files.end(), here.begin(), here.end());
  for (const auto& sub : folders) Collect(files, sub, walked, depth + 1);
}

}  // namespace

void FileSearch::CollectFilesRecursive(std::vector<std::filesystem::path>& files, const std::filesystem::path& folder) {
  std::set<FolderId> walked;
  Collect(files, folder, walked, 0);
}

}  // namespace torvi::imaging
