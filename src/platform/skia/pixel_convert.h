/*
 * Converts between a colour word and the bytes of one stored pixel, with StorePixel and LoadPixel
 * as the two directions. Both go through Premultiply or Unpremultiply when the alpha type asks for
 * it, and the rounding there makes a round trip lossy at partial alpha. Callers pass a pointer to
 * a whole pixel, as no bounds are checked here.
 */
#pragma once
// Per-pixel conversion between unpremultiplied ARGB words and the stored colour
// types. Internal to the layer.

#include <cstdint>
#include <cstring>

#include "platform/skia/sk_image_info.h"

namespace torvi::sk::detail {

// c·a/255, rounded to nearest.
inline unsigned MulDiv255(unsigned c, unsigned a) {
  // Divides by 255 without a division. For c = 200, a = 128: 25600 + 128 = 25728, plus 25728 >> 8
  // = 100 gives 25828, and >> 8 gives 100 (exactly 100.39).
  unsigned prod = c * a + 128;
  return (prod + (prod >> 8)) >> 8;
}

inline Color Premultiply(Color c) {
  unsigned a = ColorGetA(c);
  if (a == 255) return c;
  return ColorSetArgb(a, MulDiv255(ColorGetR(c), a), MulDiv255(ColorGetG(c), a), MulDiv255(ColorGetB(c), a));
}

inline Color Unpremultiply(Color c) {
  unsigned a = ColorGetA(c);
  if (a == 255) return c;
  // Colour is lost at alpha 0, and the division below needs a nonzero a.
  if (a == 0) return 0;
  auto un = [a](unsigned v) {
    // Rounds to nearest: 100 at alpha 128 gives (25500 + 64) / 128 = 199, though 200 may have been
    // stored. A channel above its alpha, such as 200 at alpha 100, would give 510 and is held at
    // 255.
    unsigned out = (v * 255 + a / 2) / a;
    return out > 255 ? 255u : out;
  };
  return ColorSetArgb(a, un(ColorGetR(c)), un(ColorGetG(c)), un(ColorGetB(c)));
}

// Reads one stored pixel as unpremultiplied ARGB.
inline Color LoadPixel(ColorType type, AlphaType alpha, const std::uint8_t* p) {
  Color stored = 0;
  switch (type) {
    case ColorType::kBgra8888: stored = ColorSetArgb(p[3], p[2], p[1], p[0]); break;
    case ColorType::kRgba8888: stored = ColorSetArgb(p[3], p[0], p[1], p[2]); break;
    case ColorType::kRgb565: {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      unsigned r = (v >> 11) & 0x1F, g = (v >> 5) & 0x3F, b = v & 0x1F;
      // The top bits are repeated in the low ones so that full scale stays full: 31 becomes 248 |
      // 7 = 255. Returning here skips the alpha type, since these pixels are opaque.
      return ColorSetArgb(255, (r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
    }
    case ColorType::kUnknown: return 0;
  }
  return alpha == AlphaType::kPremul ? Unpremultiply(stored) : stored;
}

// Stores one unpremultiplied ARGB colour. RGB 565 has no alpha: the colour is
// premultiplied first, as if drawn over black.
inline void StorePixel(ColorType type, AlphaType alpha, std::uint8_t* p, Color c) {
  if (alpha == AlphaType::kPremul || type == ColorType::kRgb565) c = Premultiply(c);
  switch (type) {
    case ColorType::kBgra8888:
      p[0] = static_cast<std::uint8_t>(ColorGetB(c));
      p[1] = static_cast<std::uint8_t>(ColorGetG(c));
      p[2] = static_cast<std::uint8_t>(ColorGetR(c));
      p[3] = static_cast<std::uint8_t>(ColorGetA(c));
      break;
    case ColorType::kRgba8888:
      p[0] = static_cast<std::uint8_t>(ColorGetR(c));
      p[1] = static_cast<std::uint8_t>(ColorGetG(c));
      p[2] = static_cast<std::uint8_t>(ColorGetB(c));
      p[3] = static_cast<std::uint8_t>(ColorGetA(c));
      break;
    case ColorType::kRgb565: {
      // Low bits are cut off, not rounded. White at alpha 128 arrives as 128 per channel and packs
      // as 16, 32, 16, which is 0x8410.
      auto v =
          static_cast<std::uint16_t>(((ColorGetR(c) >> 3) << 11) | ((ColorGetG(c) >> 2) << 5) | (ColorGetB(c) >> 3));
      std::memcpy(p, &v, 2);
      break;
    }
    case ColorType::kUnknown: break;
  }
}

}  // namespace torvi::sk::detail
