#pragma once
// The fixed encoding tables: the byte-order marks and the map from a Windows character
// set (a LOGFONT CharSet byte) to its code page.

#include <cstdint>
#include <span>
#include <vector>

namespace torvi {

class EncodingTable {
 public:
  // The code page of charset, or defaultCodePage when the charset has none.
  static std::int32_t GetCodePageForCharset(std::int32_t charset, std::int32_t defaultCodePage);
  // The same lookup under the name the metafile players use.
  static std::int32_t GetByCodePage(std::int32_t charset, std::int32_t defaultCodePage) {
    return GetCodePageForCharset(charset, defaultCodePage);
  }
  // The ANSI code page of the culture the library runs in (the invariant one), read
  // once; charset 0 maps to it.
  static std::int32_t DefaultAnsiCodePage();
  // UTF-7, UTF-8, UTF-16 LE and BE, UTF-32 LE and BE.
  static const std::vector<std::vector<std::uint8_t>>& Preambles();
};

}  // namespace torvi
