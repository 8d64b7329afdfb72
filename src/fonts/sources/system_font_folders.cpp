/*
 * Finds the font files installed on the machine and wraps each distinct path in a FontFileSource.
 * The platform id chooses the folders, ListFolders walks them in order, and on Windows the
 * registry adds its entries last. One FontPathSet gathers paths from all of these, so a file met
 * again keeps its first place. Listing is best effort: a missing folder is skipped, and an
 * exception that reaches the outer handler gives an empty list.
 */
#include "fonts/sources/system_font_folders.h"

#include <cstdlib>
#include <exception>
#include <system_error>

#include "foundation/text/text_case.h"
#include "foundation/util/platform_info.h"
#include "imaging/image/file_search.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace torvi::fonts {

namespace {

constexpr const char* kWindowsFolderVariable = "WINDIR";
constexpr const char* kWindowsFontsSubfolder = "Fonts";
constexpr const char* kUserFolderVariable = "HOME";
constexpr const char* kUserFontsRelative = ".local/share/fonts";
constexpr const char* kMacFontsFolder = "/Library/Fonts";
// Where the distributions put system-wide fonts.
constexpr const char* kLinuxSystemFolders[] = {
    "/usr/share/fonts",   "/usr/local/share/fonts", "/usr/share/X11/fonts", "/usr/X11R6/lib/X11/fonts",
    "/usr/lib/X11/fonts", "/usr/share/fonts-local", "/opt/share/fonts",
};

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

FontPathSet::FontPathSet(bool ignoreCase) : ignoreCase_(ignoreCase) {}

void FontPathSet::Put(const std::filesystem::path& path) {
  // The key is only for comparing; the path is stored as it was given. The comparison is textual,
  // so one file reached by two different spellings, such as through a link, counts twice.
  std::u16string key = path.u16string();
  if (ignoreCase_)
    for (char16_t& unit : key) unit = TextCase::FoldUnit(unit);
  if (keys_.insert(std::move(key)).second) paths_.push_back(path);
}

namespace FontFolders {

std::string GetWindowsFontsFolder() {
  try {
    const std::string root = Environment(kWindowsFolderVariable);
    if (root.empty()) return {};
    return (std::filesystem::path(root) / kWindowsFontsSubfolder).string();
  } catch (const std::exception&) {
    return {};
  }
}

std::vector<std::string> GetLinuxFolders() {
  // The user's entry is an empty string when HOME gives no folder; ListFolders skips empty names.
  std::vector<std::string> folders{GetLinuxUserFolder()};
  for (const char* folder : kLinuxSystemFolders) folders.emplace_back(folder);
  return folders;
}

std::string GetLinuxUserFolder() {
  const std::string home = Environment(kUserFolderVariable);
  if (home.empty()) return {};
  return (std::filesystem::path(home) / kUserFontsRelative).string();
}

void AddRegistryFonts([[maybe_unused]] FontPathSet& paths) {
#ifdef _WIN32
  const std::string folder = GetWindowsFontsFolder();
  // Relative registry entries are resolved against this folder, so without it the registry is not
  // read.
  if (folder.empty()) return;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return;
  try {
    for (DWORD index = 0;; ++index) {
      wchar_t name[16384];
      DWORD nameLength = 16384;
      wchar_t data[4096];
      // The sizes are set afresh for each value because the call overwrites them. One wchar_t is
      // held back from the byte count to leave room for the terminator written below.
      DWORD dataBytes = sizeof(data) - sizeof(wchar_t);
      DWORD type = 0;
      const LONG status =
          RegEnumValueW(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<LPBYTE>(data), &dataBytes);
      if (status == ERROR_NO_MORE_ITEMS) break;
      if (status != ERROR_SUCCESS) continue;
      if (type != REG_SZ && type != REG_EXPAND_SZ) continue;
      // Registry strings need not end in a null. The length is in bytes, so with two-byte units
      // "arial.ttf" stored without one takes 18 bytes and the terminator goes to index 9.
      data[dataBytes / sizeof(wchar_t)] = L'\0';
      std::filesystem::path path(data);
      // A bare file name such as arial.ttf is taken from the Fonts folder; a font installed
      // elsewhere has its full path and keeps it.
      if (!path.is_absolute()) path = std::filesystem::path(folder) / path;
      paths.Put(path);
    }
  } catch (const std::exception&) {}
  // Reached after an exception as well, since the handler above swallows it, so the key is closed
  // either way.
  RegCloseKey(key);
#endif
}

}  // namespace FontFolders

std::vector<std::string> SystemFontFolders::GetFolders() {
  switch (PlatformInfo::GetPlatformId()) {
    case 0: return {FontFolders::GetWindowsFontsFolder()};
    case 1: return FontFolders::GetLinuxFolders();
    // Each platform id other than 0 and 1 gets the Mac folder.
    default: return {kMacFontsFolder};
  }
}

FontSourceList SystemFontFolders::ListSources() const { return ListFolders(GetFolders()); }

FontSourceList SystemFontFolders::ListFolders(const std::vector<std::string>& folders) {
  try {
    const bool windows = PlatformInfo::GetPlatformId() == 0;
    FontPathSet paths(windows);
    for (const std::string& folder : folders) {
      std::error_code error;
      if (folder.empty() || !std::filesystem::is_directory(folder, error)) continue;
      try {
        std::vector<std::filesystem::path> files;
        imaging::FileSearch::CollectFilesRecursive(files, folder);
        for (const auto& file : files) paths.Put(file);
      } catch (const std::exception&) {
        // This folder ends here; what it gave so far stays.
      }
    }
    // Comes after the folders so that files already found keep their place and the registry
    // contributes just the paths not seen yet.
    if (windows) FontFolders::AddRegistryFonts(paths);
    FontSourceList sources;
    sources.reserve(paths.Paths().size());
    for (const auto& path : paths.Paths()) sources.push_back(std::make_shared<FontFileSource>(path));
    return sources;
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace torvi::fonts
