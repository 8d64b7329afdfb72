#pragma once
// A raster image: size, colour type, alpha type, row bytes and pixel memory, owned or
// installed from outside with a release callback. Bitmaps are shared by paints and
// shaders through shared_ptr; one bitmap is used by one thread at a time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/object.h"
#include "platform/skia/sk_image_info.h"

namespace torvi::sk {

class Bitmap : public Object {
 public:
  using ReleaseProc = void (*)(void* pixels, void* context);

  Bitmap() = default;
  ~Bitmap() override;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;

  // Zeroed pixels. rowBytes 0 means width × bytes per pixel. False, leaving the bitmap
  // empty, for an unknown type, a size below 1, more than kMaxPixels pixels, row bytes
  // too small or not a whole number of pixels, or when memory runs out.
  bool TryAllocPixels(const ImageInfo& info, std::uint64_t rowBytes = 0);
  // Adopts outside memory; release(pixels, context) runs when the bitmap lets go of
  // it. When the info is refused, release runs at once and false is returned.
  bool InstallPixels(const ImageInfo& info, void* pixels, std::uint64_t rowBytes, ReleaseProc release, void* context);
  // Drops the pixels (running a release callback) and the info.
  void Reset();

  const ImageInfo& Info() const { return info_; }
  std::int32_t Width() const { return info_.width; }
  std::int32_t Height() const { return info_.height; }
  sk::ColorType ColorType() const { return info_.colorType; }
  sk::AlphaType AlphaType() const { return info_.alphaType; }
  std::uint64_t RowBytes() const { return rowBytes_; }
  bool HasPixels() const { return pixels_ != nullptr; }
  bool IsOpaque() const { return info_.alphaType == AlphaType::kOpaque; }

  std::uint8_t* Pixels() { return static_cast<std::uint8_t*>(pixels_); }
  const std::uint8_t* Pixels() const { return static_cast<const std::uint8_t*>(pixels_); }
  std::uint8_t* Row(std::int32_t y) { return Pixels() + rowBytes_ * static_cast<std::uint64_t>(y); }
  const std::uint8_t* Row(std::int32_t y) const { return Pixels() + rowBytes_ * static_cast<std::uint64_t>(y); }

  // Unpremultiplied ARGB; 0 outside the bitmap or without pixels.
  Color GetPixel(std::int32_t x, std::int32_t y) const;
  // Stores an unpremultiplied ARGB colour, converted to the colour type; outside the
  // bitmap nothing happens.
  void SetPixel(std::int32_t x, std::int32_t y, Color color);
  // Every pixel, rows top to bottom, as unpremultiplied ARGB.
  std::vector<Color> ReadUnpremulArgb() const;
  // The reverse: one colour per pixel, converted to the colour type. False when the
  // count does not match or there are no pixels.
  bool WriteUnpremulArgb(std::span<const Color> colors);

  // A copy of the pixels in the same colour and alpha type.
  std::unique_ptr<Bitmap> DeepCopy() const;
  // RGBA and BGRA take any source; RGB 565 takes only opaque ones.
  bool CanCopyTo(sk::ColorType type) const;
  // A copy converted to the colour type (alpha type kept, opaque for RGB 565), or
  // null when CanCopyTo says no or memory runs out.
  std::unique_ptr<Bitmap> CopyTo(sk::ColorType type) const;

 private:
  static bool Valid(const ImageInfo& info, std::uint64_t& rowBytes);

  ImageInfo info_;
  std::uint64_t rowBytes_ = 0;
  void* pixels_ = nullptr;
  ReleaseProc release_ = nullptr;
  void* releaseContext_ = nullptr;
};

}  // namespace torvi::sk
