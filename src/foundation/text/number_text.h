#pragma once
// Number text read and written in the invariant culture.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvi {

class NumberText {
 public:
  // Leading and trailing white space, a leading sign, a decimal point and an exponent
  // are allowed; thousands separators are not. Absent or unparsable text gives NaN.
  static double ParseDoubleOrNaN(const std::optional<std::u16string_view>& text);
  static double ParseDoubleOrZero(const std::optional<std::u16string_view>& text);
  static std::u16string FormatInt(std::int32_t value);
};

}  // namespace torvi
