#include "imaging/image/file_search.h"

#include <algorithm>
#include <system_error>

namespace torvi::imaging {

void FileSearch::CollectFilesRecursive(std::vector<std::filesystem::path>& files, const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> folders;
  std::vector<std::filesystem::path> here;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    // Symbolic links to folders are not followed, so a link cycle cannot loop the scan.
    if (it->is_directory(typeError) && !it->is_symlink(typeError)) {
      folders.push_back(it->path());
    } else if (it->is_regular_file(typeError)) {
      here.push_back(it->path());
    }
  }
  // The platform's listing order is arbitrary on Linux; sorting makes it repeatable.
  std::sort(here.begin(), here.end());
  std::sort(folders.begin(), folders.end());
  files.insert(files.end(), here.begin(), here.end());
  for (const auto& sub : folders) CollectFilesRecursive(files, sub);
}

}  // namespace torvi::imaging
