/*
 * Turns the platform macros of the build into a platform number; a generic Unix build alone looks
 * at the file system to decide.
 */
#include "foundation/util/platform_info.h"

#include <filesystem>
#include <system_error>

namespace torvi {

namespace {
// Two folders every macOS system has and Linux systems do not.
[[maybe_unused]] bool LooksLikeMacOs() {
  // With an error code is_directory does not throw, so a folder that cannot be examined counts as
  // missing.
  std::error_code error;
  return std::filesystem::is_directory("/System/Library/CoreServices", error) &&
         std::filesystem::is_directory("/Library/Application Support", error);
}
}  // namespace

std::int32_t PlatformInfo::GetPlatformId() {
#if defined(_WIN32)
  return 0;
#elif defined(__APPLE__)
  return 2;
#elif defined(__linux__)
  return 1;
#elif defined(__unix__)
  return LooksLikeMacOs() ? 2 : 1;
#else
  return 2;
#endif
}

bool PlatformInfo::IsNotWindows() {
  const std::int32_t id = GetPlatformId();
  return id >= 1 && id <= 4;
}

}  // namespace torvi
