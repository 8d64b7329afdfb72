#pragma once
// Character values at the C boundary: reading a text at a position. Every position is
// checked against the text before any unit of it is read.

#include <cstdint>
#include <string_view>

namespace torvi::types {

// The unit at index by itself; an index outside the text fails with
// Arg_ArgumentOutOfRangeException naming index.
char16_t UnitAt(std::u16string_view text, std::int32_t index);
// The code point starting at index: a high surrogate joins the low surrogate right
// after it; any other unit (a lone surrogate too) stands for itself. Fails like UnitAt.
std::int32_t CodePointAt(std::u16string_view text, std::int32_t index);
// A high surrogate at index followed by a low one; false at the last position. Fails
// like UnitAt.
bool IsSurrogatePairAt(std::u16string_view text, std::int32_t index);
// As CodePointAt, but an unpaired surrogate fails with Argument_InvalidHighSurrogate or
// Argument_InvalidLowSurrogate, and an index outside the text with
// ArgumentOutOfRange_IndexMustBeLess.
std::int32_t ConvertToUtf32At(std::u16string_view text, std::int32_t index);

}  // namespace torvi::types
