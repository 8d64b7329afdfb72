#pragma once
// The uniform shape of argument failures: a range error that names the parameter.

#include <cstdint>
#include <string>

namespace torvi {

class ArgChecks {
 public:
  // Passes when lo <= value <= hi.
  static void ThrowIfOutOfRange(std::int64_t value, std::int64_t lo, std::int64_t hi, const std::string& paramName);
  static void ThrowIfNegative(std::int64_t value, const std::string& paramName);
};

// The largest element count any array of the library is allowed to reach. Counts above
// it fail as out of range instead of attempting an allocation that cannot succeed.
inline constexpr std::int32_t kMaxArrayLength = 0x7FFFFFC7;

}  // namespace torvi
