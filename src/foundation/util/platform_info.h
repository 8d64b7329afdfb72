#pragma once
// Which operating system the library runs on: Windows 0, Linux 1, macOS 2.

#include <cstdint>

namespace torvi {

class PlatformInfo {
 public:
  static std::int32_t GetPlatformId();
  static bool IsNotWindows();
};

}  // namespace torvi
