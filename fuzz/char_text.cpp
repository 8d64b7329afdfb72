// Caller texts read by the character and colour values: a UTF-16 text (any units, lone
// surrogates included) read at a caller's position, and looked up as a colour name. The
// first four bytes are the position; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "export_types/char.h"
#include "foundation/errors.h"
#include "foundation/values/color.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::int32_t index;
  std::memcpy(&index, data, sizeof index);
  std::u16string text((size - 4) / 2, u'\0');
  std::memcpy(text.data(), data + 4, text.size() * 2);

  using namespace torvi::types;
  const bool inText = index >= 0 && static_cast<std::size_t>(index) < text.size();
  try {
    const std::int32_t codePoint = CodePointAt(text, index);
    if (!inText || codePoint < 0 || codePoint > 0x10FFFF) __builtin_trap();
    if (IsSurrogatePairAt(text, index) != (codePoint > 0xFFFF)) __builtin_trap();
    if (UnitAt(text, index) != text[static_cast<std::size_t>(index)]) __builtin_trap();
  } catch (const torvi::ArgumentOutOfRangeException&) {
    if (inText) __builtin_trap();
  }
  try {
    if (ConvertToUtf32At(text, index) != CodePointAt(text, index)) __builtin_trap();
  } catch (const torvi::ArgumentException&) {}

  // A name is either a known colour's or kept as it was given.
  const torvi::Color color = torvi::Color::FromName(text);
  if (!color.IsKnownColor() && color.Name() != text) __builtin_trap();
  (void)color.ToString();
  return 0;
}
