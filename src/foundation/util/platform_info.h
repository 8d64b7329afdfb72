#pragma once
// Which operating system the library runs on: Windows 0, Linux 1, macOS 2.

#include <cstdint>
#include <string_view>

namespace torvi {

class PlatformInfo {
 public:
  static std::int32_t GetPlatformId();
  static bool IsNotWindows();

  // How text lines end on this platform: CR LF on Windows, LF elsewhere.
#if defined(_WIN32)
  static constexpr std::string_view kLineEnd = "\r\n";
#else
  static constexpr std::string_view kLineEnd = "\n";
#endif
};

}  // namespace torvi
