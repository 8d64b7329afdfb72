#pragma once
// Pixel layouts of the 2D layer. Colours travel as 32-bit unpremultiplied ARGB words
// (alpha in the top byte); bitmaps store them in one of four colour types.

#include <cstdint>

namespace torvi::sk {

using Color = std::uint32_t;  // ARGB, unpremultiplied

constexpr Color ColorSetArgb(unsigned a, unsigned r, unsigned g, unsigned b) {
  return (Color{a & 0xFF} << 24) | (Color{r & 0xFF} << 16) | (Color{g & 0xFF} << 8) | Color{b & 0xFF};
}
constexpr unsigned ColorGetA(Color c) { return (c >> 24) & 0xFF; }
constexpr unsigned ColorGetR(Color c) { return (c >> 16) & 0xFF; }
constexpr unsigned ColorGetG(Color c) { return (c >> 8) & 0xFF; }
constexpr unsigned ColorGetB(Color c) { return c & 0xFF; }

constexpr Color kColorBlack = 0xFF000000;
constexpr Color kColorTransparent = 0x00000000;

// Numbered as the callers store them.
enum class ColorType : std::int32_t { kUnknown = 0, kRgb565 = 2, kRgba8888 = 4, kBgra8888 = 6 };
enum class AlphaType : std::int32_t { kUnknown = 0, kOpaque = 1, kPremul = 2, kUnpremul = 3 };

// BGRA in memory is cairo's native ARGB32 on little-endian machines, so a canvas can
// draw straight into a bitmap of this type.
constexpr ColorType kPlatformColorType = ColorType::kBgra8888;

constexpr int BytesPerPixel(ColorType type) {
  switch (type) {
    case ColorType::kRgb565: return 2;
    case ColorType::kRgba8888:
    case ColorType::kBgra8888: return 4;
    case ColorType::kUnknown: return 0;
  }
  return 0;
}

struct ImageInfo {
  std::int32_t width = 0;
  std::int32_t height = 0;
  ColorType colorType = ColorType::kUnknown;
  AlphaType alphaType = AlphaType::kUnknown;

  static ImageInfo MakeN32Premul(std::int32_t w, std::int32_t h) {
    return {w, h, kPlatformColorType, AlphaType::kPremul};
  }
  int BytesPerPixel() const { return sk::BytesPerPixel(colorType); }
  std::uint64_t MinRowBytes() const {
    return width > 0 ? static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(BytesPerPixel()) : 0;
  }
  std::uint64_t PixelCount() const {
    return width > 0 && height > 0 ? static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) : 0;
  }
  friend bool operator==(const ImageInfo&, const ImageInfo&) = default;
};

// Largest image the layer allocates or decodes: 2^28 pixels (1 GiB at 4 bytes each).
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;

}  // namespace torvi::sk
