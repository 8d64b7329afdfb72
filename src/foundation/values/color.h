#pragma once
// A colour value as the C boundary hands it out: a 32-bit ARGB word plus what tells a
// named colour from one defined by its ARGB value. The colour exports build on it.

#include <cstdint>
#include <string>

namespace torvi {

struct Color {
  // State bits.
  static constexpr std::uint16_t kStateKnownColorValid = 0x0001;
  static constexpr std::uint16_t kStateArgbValueValid = 0x0002;
  static constexpr std::uint16_t kStateNameValid = 0x0008;

  std::int64_t value = 0;       // ARGB word when kStateArgbValueValid is set
  std::int16_t knownColor = 0;  // 0: not a known colour
  std::uint16_t state = 0;
  std::u16string name;

  static Color FromArgb(std::uint32_t argb) {
    Color c;
    c.value = argb;
    c.state = kStateArgbValueValid;
    return c;
  }
  std::uint32_t ToArgb() const { return static_cast<std::uint32_t>(value); }
  bool IsEmpty() const { return state == 0; }
};

}  // namespace torvi
