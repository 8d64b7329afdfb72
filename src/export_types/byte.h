#pragma once
// Byte values at the C boundary: the texts they read from and write to.

#include <cstdint>
#include <string>
#include <string_view>

namespace torvi::types {

// A decimal integer under the current culture; FormatException for another form,
// OverflowException outside 0 to 255.
std::uint8_t ParseByte(std::u16string_view text);

}  // namespace torvi::types
