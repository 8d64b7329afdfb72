#include "foundation/arg_checks.h"

#include "foundation/errors.h"

namespace torvi {

void ArgChecks::ThrowIfOutOfRange(std::int64_t value, std::int64_t lo, std::int64_t hi, const std::string& paramName) {
  if (value >= lo && value <= hi) return;
  throw ArgumentOutOfRangeException(
      "Value " + std::to_string(value) + " must be between " + std::to_string(lo) + " and " + std::to_string(hi) + ".",
      paramName);
}

void ArgChecks::ThrowIfNegative(std::int64_t value, const std::string& paramName) {
  if (value < 0) throw ArgumentOutOfRangeException("Non-negative number required.", paramName);
}

}  // namespace torvi
