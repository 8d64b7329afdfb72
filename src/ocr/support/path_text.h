#pragma once
// The library's UTF-16 path texts and the file system's paths (UTF-8 bytes on Linux).

#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/text/utf.h"

namespace torvi::ocr {

inline std::filesystem::path ToPath(std::u16string_view text) { return std::filesystem::path(text::Utf16ToUtf8(text)); }

inline std::u16string FromPath(const std::filesystem::path& path) { return text::Utf8ToUtf16(path.native()); }

// True when the text names an existing folder; a file-system error counts as missing.
inline bool FolderExists(std::u16string_view text) {
  std::error_code error;
  return !text.empty() && std::filesystem::is_directory(ToPath(text), error);
}

}  // namespace torvi::ocr
