#pragma once
// Boolean values at the C boundary: the texts they read from and write to.

#include <string>
#include <string_view>

namespace torvi::types {

// "true" or "false" in any letter case; a text of five or more characters may carry
// white space and NULs around the word. Anything else is a FormatException.
bool ParseBoolean(std::u16string_view text);

}  // namespace torvi::types
