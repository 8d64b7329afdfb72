#pragma once
// A 32-bit colour object (alpha in the top byte, then red, green, blue) as brushes and
// pens hold it. Immutable, so the shared instances below can be handed out freely.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/object.h"
#include "foundation/values/color.h"

namespace torvi::imaging {

class ArgbColor final : public Object {
 public:
  explicit ArgbColor(std::uint32_t argb) : value_(argb) {}

  std::uint32_t Value() const { return value_; }
  std::uint8_t Alpha() const { return static_cast<std::uint8_t>(value_ >> 24); }
  std::uint8_t Red() const { return static_cast<std::uint8_t>(value_ >> 16); }
  std::uint8_t Green() const { return static_cast<std::uint8_t>(value_ >> 8); }
  std::uint8_t Blue() const { return static_cast<std::uint8_t>(value_); }

  bool Equals(const Object* other) const override;
  std::int32_t GetHashCode() const override { return static_cast<std::int32_t>(value_); }
  // The value as a signed decimal integer.
  std::u16string ToString() const;

  // The paint layer's colour: the value 0 is the empty colour (no colour at all).
  static Color ToPlatformColor(const ArgbColor& color);

  static std::shared_ptr<const ArgbColor> Make(std::uint32_t argb) { return std::make_shared<const ArgbColor>(argb); }
  static const std::shared_ptr<const ArgbColor>& White();             // 0xFFFFFFFF
  static const std::shared_ptr<const ArgbColor>& Black();             // 0xFF000000
  static const std::shared_ptr<const ArgbColor>& Gray();              // 0xFF808080
  static const std::shared_ptr<const ArgbColor>& TransparentWhite();  // 0x00FFFFFF
  static const std::shared_ptr<const ArgbColor>& Empty();             // 0x00000000
  // Black, white: the two-colour palette of monochrome pattern brushes.
  static const std::array<std::shared_ptr<const ArgbColor>, 2>& MonochromePalette();

 private:
  std::uint32_t value_;
};

using ColorRef = std::shared_ptr<const ArgbColor>;

}  // namespace torvi::imaging
