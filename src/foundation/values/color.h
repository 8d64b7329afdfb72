#pragma once
// A colour value as the C boundary hands it out: a 32-bit ARGB word plus what tells a
// known colour or a named one from one defined by its ARGB value. Two colours are equal
// only when all four fields are: Red and the ARGB value of red are different colours.

#include <cstdint>
#include <string>
#include <string_view>

namespace torvi {

struct Color {
  // State bits; 0 is the empty colour.
  static constexpr std::uint16_t kStateKnownColorValid = 0x0001;
  static constexpr std::uint16_t kStateArgbValueValid = 0x0002;
  static constexpr std::uint16_t kStateNameValid = 0x0008;

  std::int64_t value = 0;       // ARGB word when kStateArgbValueValid is set
  std::int16_t knownColor = 0;  // 1..175 with kStateKnownColorValid (see KnownColors), else 0
  std::uint16_t state = 0;
  std::u16string name;  // with kStateNameValid only

  static Color FromArgb(std::uint32_t argb) {
    Color c;
    c.value = argb;
    c.state = kStateArgbValueValid;
    return c;
  }
  // Each component must lie in 0..255, else ArgumentException
  // "InvalidEx2BoundArgument, <name>, <value>, 0, 255"; checked alpha first.
  static Color FromArgb(std::int32_t alpha, std::int32_t red, std::int32_t green, std::int32_t blue);
  static void CheckComponent(std::int32_t component, const char* paramName);
  static Color FromKnownColor(std::int16_t number);
  // The known colour of that name in any letter case, else a colour of that name
  // whose ARGB is 0.
  static Color FromName(std::u16string_view name);

  // The effective ARGB: the value, else the known colour's, else 0.
  std::uint32_t ToArgb() const;
  bool IsEmpty() const { return state == 0; }
  bool IsKnownColor() const { return (state & kStateKnownColorValid) != 0; }
  bool IsNamedColor() const { return (state & (kStateNameValid | kStateKnownColorValid)) != 0; }
  bool IsSystemColor() const;
  // The given or known name, else the ARGB value in lower-case hexadecimal.
  std::u16string Name() const;
  std::u16string ToString() const;
  std::int32_t GetHashCode() const;

  // Lightness, hue in degrees [0, 360) and saturation of the HSL model, from the red,
  // green and blue bytes; single precision throughout.
  float GetBrightness() const;
  float GetHue() const;
  float GetSaturation() const;

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace torvi
