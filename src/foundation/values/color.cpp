/*
 * Builds colours from components, known numbers and names, and derives ARGB, text, hash and HSL
 * figures from them. The state bits say which field counts: a known colour holds just its number
 * and takes ARGB and name from KnownColors, a named one holds its name, and an ARGB colour its
 * word. The HSL functions start from ToArgb, so they accept all of these kinds.
 */
#include "foundation/values/color.h"

#include <algorithm>
#include <functional>

#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "foundation/values/hash.h"
#include "foundation/values/known_colors.h"

namespace torvi {
namespace {

struct Rgb {
  std::int32_t red, green, blue;
  std::int32_t Max() const { return std::max({red, green, blue}); }
  std::int32_t Min() const { return std::min({red, green, blue}); }
  bool IsGrey() const { return red == green && green == blue; }
};

Rgb RgbOf(std::uint32_t argb) {
  // Shifts bind tighter than &, so this is (argb >> 16) & 0xFF.
  return {static_cast<std::int32_t>(argb >> 16 & 0xFF), static_cast<std::int32_t>(argb >> 8 & 0xFF),
          static_cast<std::int32_t>(argb & 0xFF)};
}

std::u16string Decimal(std::uint32_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

void Color::CheckComponent(std::int32_t component, const char* paramName) {
  if (component >= 0 && component <= 255) return;
  throw ArgumentException(std::string("InvalidEx2BoundArgument, ") + paramName + ", " + std::to_string(component) +
                          ", 0, 255");
}

Color Color::FromArgb(std::int32_t alpha, std::int32_t red, std::int32_t green, std::int32_t blue) {
  // The checks come before the packing: a component of -1 would turn into all ones and overwrite
  // its neighbours' bits. Their order decides which bad component is reported.
  CheckComponent(alpha, "alpha");
  CheckComponent(red, "red");
  CheckComponent(green, "green");
  CheckComponent(blue, "blue");
  return FromArgb(static_cast<std::uint32_t>(alpha) << 24 | static_cast<std::uint32_t>(red) << 16 |
                  static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue));
}

Color Color::FromKnownColor(std::int16_t number) {
  Color c;
  c.knownColor = number;
  c.state = kStateKnownColorValid;
  return c;
}

Color Color::FromName(std::u16string_view name) {
  // Known numbers start at 1, so a result of 0 means that the name is not a known colour.
  if (const std::int16_t number = KnownColors::Find(name)) return FromKnownColor(number);
  Color c;
  c.name = std::u16string(name);
  c.state = kStateNameValid;
  return c;
}

std::uint32_t Color::ToArgb() const {
  if ((state & kStateArgbValueValid) != 0) return static_cast<std::uint32_t>(value);
  if (IsKnownColor()) return KnownColors::Argb(knownColor);
  return 0;
}

bool Color::IsSystemColor() const { return IsKnownColor() && KnownColors::IsSystemColor(knownColor); }

std::u16string Color::Name() const {
  if ((state & kStateNameValid) != 0) return name;
  if (IsKnownColor()) return std::u16string(KnownColors::Name(knownColor));
  static constexpr char kDigits[] = "0123456789abcdef";
  auto argb = static_cast<std::uint64_t>(value);
  std::u16string hex;
  // The loop runs at least once, so a value of 0 gives "0". Leading zeros are not written:
  // 0x00FF0000 gives "ff0000".
  do {
    hex.insert(hex.begin(), static_cast<char16_t>(kDigits[argb & 0xF]));
    argb >>= 4;
  } while (argb != 0);
  return hex;
}

std::u16string Color::ToString() const {
  if (IsNamedColor()) return u"Color [" + Name() + u"]";
  if ((state & kStateArgbValueValid) != 0) {
    const std::uint32_t argb = ToArgb();
    const Rgb rgb = RgbOf(argb);
    return u"Color [A=" + Decimal(argb >> 24) + u", R=" + Decimal(rgb.red) + u", G=" + Decimal(rgb.green) + u", B=" +
           Decimal(rgb.blue) + u"]";
  }
  return u"Color [Empty]";
}

std::int32_t Color::GetHashCode() const {
  // A colour that has just a name hashes by that name, with both halves of the 64-bit hash mixed
  // in. Equal colours take the same branch because their states are equal.
  if ((state & kStateNameValid) != 0 && !IsKnownColor()) {
    const auto text = static_cast<std::uint64_t>(std::hash<std::u16string>{}(name));
    return CombineHash({static_cast<std::uint32_t>(text), static_cast<std::uint32_t>(text >> 32)});
  }
  const auto bits = static_cast<std::uint64_t>(value);
  return CombineHash({static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32), state,
                      static_cast<std::uint16_t>(knownColor)});
}

float Color::GetBrightness() const {
  const Rgb rgb = RgbOf(ToArgb());
  // 510 is twice 255, so the result lies in 0..1; pure red gives 255 / 510 = 0.5.
  return static_cast<float>(rgb.Max() + rgb.Min()) / 510.0f;
}

float Color::GetHue() const {
  const Rgb rgb = RgbOf(ToArgb());
  // Grey has no spread between its components, and returning here also avoids a division by zero.
  if (rgb.IsGrey()) return 0.0f;
  const std::int32_t max = rgb.Max();
  const auto delta = static_cast<float>(max - rgb.Min());
  float hue;
  // Red is tested first, so red and green tied as the largest take the red branch.
  if (rgb.red == max) {
    hue = static_cast<float>(rgb.green - rgb.blue) / delta;
  } else if (rgb.green == max) {
    hue = static_cast<float>(rgb.blue - rgb.red) / delta + 2.0f;
  } else {
    hue = static_cast<float>(rgb.red - rgb.green) / delta + 4.0f;
  }
  hue *= 60.0f;
  // The red branch goes negative when blue exceeds green: (255, 0, 128) gives about -30.1, which
  // becomes 329.9.
  return hue < 0.0f ? hue + 360.0f : hue;
}

float Color::GetSaturation() const {
  const Rgb rgb = RgbOf(ToArgb());
  if (rgb.IsGrey()) return 0.0f;
  const std::int32_t max = rgb.Max();
  const std::int32_t min = rgb.Min();
  // The divisor depends on which half of the lightness range the colour is in: (200, 100, 100)
  // sums to 300, so it is 210 and the saturation about 0.476. It cannot be 0, since greys have
  // already returned.
  const std::int32_t divisor = max + min <= 255 ? max + min : 510 - max - min;
  return static_cast<float>(max - min) / static_cast<float>(divisor);
}

}  // namespace torvi
