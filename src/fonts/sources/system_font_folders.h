#pragma once
// The font folders of the platform and the source set that lists every file in them.

#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "fonts/sources/font_source.h"

namespace torvi::fonts {

// Paths in the order they were first put; a path put twice keeps its first place.
// Letter case is ignored on Windows, where it names the same file, and kept elsewhere.
class FontPathSet {
 public:
  explicit FontPathSet(bool ignoreCase);
  void Put(const std::filesystem::path& path);
  const std::vector<std::filesystem::path>& Paths() const { return paths_; }

 private:
  bool ignoreCase_;
  std::vector<std::filesystem::path> paths_;
  std::unordered_set<std::u16string> keys_;
};

namespace FontFolders {

// %WINDIR%\Fonts; empty when the variable is missing.
std::string GetWindowsFontsFolder();
// The user's folder followed by the seven system folders.
std::vector<std::string> GetLinuxFolders();
// $HOME/.local/share/fonts; empty when HOME is unset or empty.
std::string GetLinuxUserFolder();
// Every font the Windows registry lists; does nothing on other platforms.
void AddRegistryFonts(FontPathSet& paths);

}  // namespace FontFolders

class SystemFontFolders final : public FontSourceSet {
 public:
  SystemFontFolders() : FontSourceSet(0) {}

  // One file source per file under the folders (fonts or not), in folder order.
  FontSourceList ListSources() const override;
  static std::vector<std::string> GetFolders();

  // The listing of the given folders, the work of ListSources.
  static FontSourceList ListFolders(const std::vector<std::string>& folders);
};

}  // namespace torvi::fonts
