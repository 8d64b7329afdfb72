/*
 * Compares and prints packed 32-bit colours, converts them for painting, and hands out shared
 * instances of common ones. Each shared colour is built on the first call to its accessor, and
 * later calls return a reference to the same pointer.
 */
#include "imaging/drawing/argb_color.h"

#include "foundation/text/number_format.h"

namespace torvi::imaging {

bool ArgbColor::Equals(const Object* other) const {
  const auto* color = dynamic_cast<const ArgbColor*>(other);
  return color != nullptr && color->value_ == value_;
}

// The cast makes values with the top bit set negative: 0xFFFFFFFF prints as -1.
std::u16string ArgbColor::ToString() const { return text::FormatInt32(static_cast<std::int32_t>(value_)); }

Color ArgbColor::ToPlatformColor(const ArgbColor& color) {
  // Only the value 0 takes this branch; 0x00FFFFFF also has zero alpha but goes through FromArgb.
  return color.value_ == 0 ? Color{} : Color::FromArgb(color.value_);
}

const ColorRef& ArgbColor::White() {
  static const ColorRef color = Make(0xFFFFFFFF);
  return color;
}
const ColorRef& ArgbColor::Black() {
  static const ColorRef color = Make(0xFF000000);
  return color;
}
const ColorRef& ArgbColor::Gray() {
  static const ColorRef color = Make(0xFF808080);
  return color;
}
const ColorRef& ArgbColor::TransparentWhite() {
  static const ColorRef color = Make(0x00FFFFFF);
  return color;
}
const ColorRef& ArgbColor::Empty() {
  static const ColorRef color = Make(0x00000000);
  return color;
}
const std::array<ColorRef, 2>& ArgbColor::MonochromePalette() {
  static const std::array<ColorRef, 2> palette = {Black(), White()};
  return palette;
}

}  // namespace torvi::imaging
