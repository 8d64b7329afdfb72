/*
 * Manages a bitmap's pixel memory and moves colours in and out of it. Memory enters through
 * TryAllocPixels or InstallPixels, both of which first drop the old pixels and then pass Valid,
 * and it leaves through Reset, which the destructor and move assignment also use. The info, row
 * bytes, pixel pointer and release callback describe one block and change together. Pixel access
 * and conversion between colour types go through LoadPixel and StorePixel, except where bytes can
 * be moved directly.
 */
#include "platform/skia/sk_bitmap.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/skia/pixel_convert.h"

namespace torvi::sk {
namespace {

// Row bytes times height may not pass this, whatever the row padding.
constexpr std::uint64_t kMaxBytes = kMaxPixels * 4;

// Matches the calloc in TryAllocPixels, so owned and installed memory are let go of through the
// same callback.
void FreeOwned(void* pixels, void*) { std::free(pixels); }

}  // namespace

Bitmap::~Bitmap() { Reset(); }

// The members start at their empty defaults, so the Reset inside the assignment finds nothing to
// release.
Bitmap::Bitmap(Bitmap&& other) noexcept { *this = std::move(other); }

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this != &other) {
    Reset();
    // Emptying the source as its fields are taken keeps its destructor from releasing the same
    // memory a second time.
    info_ = std::exchange(other.info_, {});
    rowBytes_ = std::exchange(other.rowBytes_, 0);
    pixels_ = std::exchange(other.pixels_, nullptr);
    release_ = std::exchange(other.release_, nullptr);
    releaseContext_ = std::exchange(other.releaseContext_, nullptr);
  }
  return *this;
}

void Bitmap::Reset() {
  // The callback may be null for installed pixels; these are then simply forgotten and stay the
  // caller's to free.
  if (pixels_ && release_) release_(pixels_, releaseContext_);
  pixels_ = nullptr;
  release_ = nullptr;
  releaseContext_ = nullptr;
  info_ = {};
  rowBytes_ = 0;
}

// Checks a layout and replaces a rowBytes of 0 with the minimum, so callers must use the value as
// it stands afterwards. With 10 pixels of 4 bytes, 0 becomes 40, 44 passes as padded, and 42 is
// refused because it is not a whole number of pixels.
bool Bitmap::Valid(const ImageInfo& info, std::uint64_t& rowBytes) {
  const int bpp = info.BytesPerPixel();
  // The zero checks come first because bpp and height are divisors below.
  if (bpp == 0 || info.width < 1 || info.height < 1) return false;
  if (info.alphaType == AlphaType::kUnknown) return false;
  if (info.PixelCount() > kMaxPixels) return false;
  if (rowBytes == 0) rowBytes = info.MinRowBytes();
  if (rowBytes < info.MinRowBytes() || rowBytes % static_cast<std::uint64_t>(bpp) != 0) return false;
  // Dividing the limit avoids a product that could overflow. Once this holds, rowBytes times
  // height is within kMaxBytes, which the allocation, Row and DeepCopy rely on.
  return rowBytes <= kMaxBytes / static_cast<std::uint64_t>(info.height);
}

bool Bitmap::TryAllocPixels(const ImageInfo& info, std::uint64_t rowBytes) {
  Reset();
  if (!Valid(info, rowBytes)) return false;
  // calloc: large blocks come zeroed from the system without touching every page.
  void* memory = std::calloc(static_cast<std::size_t>(rowBytes * static_cast<std::uint64_t>(info.height)), 1);
  if (!memory) return false;
  info_ = info;
  rowBytes_ = rowBytes;
  pixels_ = memory;
  release_ = FreeOwned;
  return true;
}

bool Bitmap::InstallPixels(const ImageInfo& info, void* pixels, std::uint64_t rowBytes, ReleaseProc release,
                           void* context) {
  Reset();
  if (!pixels || !Valid(info, rowBytes)) {
    // Nothing has been stored yet, so Reset will not run this callback again. With null pixels
    // there is nothing to release and it is not called.
    if (release && pixels) release(pixels, context);
    return false;
  }
  info_ = info;
  rowBytes_ = rowBytes;
  pixels_ = pixels;
  release_ = release;
  releaseContext_ = context;
  return true;
}

Color Bitmap::GetPixel(std::int32_t x, std::int32_t y) const {
  if (!pixels_ || x < 0 || y < 0 || x >= info_.width || y >= info_.height) return 0;
  return detail::LoadPixel(info_.colorType, info_.alphaType,
                           Row(y) + static_cast<std::size_t>(x) * static_cast<std::size_t>(info_.BytesPerPixel()));
}

void Bitmap::SetPixel(std::int32_t x, std::int32_t y, Color color) {
  if (!pixels_ || x < 0 || y < 0 || x >= info_.width || y >= info_.height) return;
  detail::StorePixel(info_.colorType, info_.alphaType,
                     Row(y) + static_cast<std::size_t>(x) * static_cast<std::size_t>(info_.BytesPerPixel()), color);
}

std::vector<Color> Bitmap::ReadUnpremulArgb() const {
  std::vector<Color> out;
  if (!pixels_) return out;
  out.reserve(info_.PixelCount());
  const auto bpp = static_cast<std::size_t>(info_.BytesPerPixel());
  for (std::int32_t y = 0; y < info_.height; ++y) {
    const std::uint8_t* row = Row(y);
    for (std::int32_t x = 0; x < info_.width; ++x) {
      out.push_back(detail::LoadPixel(info_.colorType, info_.alphaType, row + static_cast<std::size_t>(x) * bpp));
    }
  }
  return out;
}

bool Bitmap::WriteUnpremulArgb(std::span<const Color> colors) {
  if (!pixels_ || colors.size() != info_.PixelCount()) return false;
  const auto bpp = static_cast<std::size_t>(info_.BytesPerPixel());
  std::size_t i = 0;
  // On a little-endian machine the word 0xFF102030 lies in memory as 30 20 10 FF, which is BGRA
  // order.
  if (std::endian::native == std::endian::little && info_.colorType == ColorType::kBgra8888 &&
      info_.alphaType == AlphaType::kPremul) {
    // The platform type holds a colour word as it is, premultiplied: whole words at once.
    for (std::int32_t y = 0; y < info_.height; ++y) {
      std::uint8_t* row = Row(y);
      for (std::int32_t x = 0; x < info_.width; ++x) {
        const Color stored = detail::Premultiply(colors[i++]);
        // memcpy makes no demand on alignment, which installed memory need not have.
        std::memcpy(row + static_cast<std::size_t>(x) * 4, &stored, 4);
      }
    }
    return true;
  }
  for (std::int32_t y = 0; y < info_.height; ++y) {
    std::uint8_t* row = Row(y);
    for (std::int32_t x = 0; x < info_.width; ++x) {
      detail::StorePixel(info_.colorType, info_.alphaType, row + static_cast<std::size_t>(x) * bpp, colors[i++]);
    }
  }
  return true;
}

std::unique_ptr<Bitmap> Bitmap::DeepCopy() const {
  if (!pixels_) return nullptr;
  auto copy = std::make_unique<Bitmap>();
  // Keeping the source's row bytes, padding included, lets a single memcpy cover the whole block.
  if (!copy->TryAllocPixels(info_, rowBytes_)) return nullptr;
  std::memcpy(copy->pixels_, pixels_, static_cast<std::size_t>(rowBytes_ * static_cast<std::uint64_t>(info_.height)));
  return copy;
}

bool Bitmap::CanCopyTo(sk::ColorType type) const {
  if (!pixels_) return false;
  switch (type) {
    case ColorType::kRgba8888:
    case ColorType::kBgra8888: return true;
    // A 565 source passes whatever its alpha type, because CopyTo hands equal types to DeepCopy
    // without converting.
    case ColorType::kRgb565: return IsOpaque() || info_.colorType == ColorType::kRgb565;
    case ColorType::kUnknown: return false;
  }
  return false;
}

std::unique_ptr<Bitmap> Bitmap::CopyTo(sk::ColorType type) const {
  if (!CanCopyTo(type)) return nullptr;
  if (type == info_.colorType) return DeepCopy();
  ImageInfo info = info_;
  info.colorType = type;
  if (type == ColorType::kRgb565) info.alphaType = AlphaType::kOpaque;
  auto copy = std::make_unique<Bitmap>();
  // Without a row bytes argument the copy is tightly packed, so its rows may be shorter than the
  // source's and both row pointers are fetched anew for each y.
  if (!copy->TryAllocPixels(info)) return nullptr;
  // Moving bytes avoids the rounding and clamping of a trip through unpremultiplied colour, where
  // a premultiplied 200 at alpha 100 would come back as 100.
  const bool swizzleOnly = info_.BytesPerPixel() == 4 && info.BytesPerPixel() == 4 && info_.alphaType == info.alphaType;
  if (swizzleOnly) {
    // RGBA <-> BGRA in the same alpha type: swap red and blue, exactly.
    for (std::int32_t y = 0; y < info.height; ++y) {
      const std::uint8_t* src = Row(y);
      std::uint8_t* dst = copy->Row(y);
      for (std::int32_t x = 0; x < info.width; ++x, src += 4, dst += 4) {
        // Exchanging bytes 0 and 2 is its own inverse, so one loop serves both directions.
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
        dst[3] = src[3];
      }
    }
    return copy;
  }
  const auto srcBpp = static_cast<std::size_t>(info_.BytesPerPixel());
  const auto dstBpp = static_cast<std::size_t>(info.BytesPerPixel());
  for (std::int32_t y = 0; y < info.height; ++y) {
    const std::uint8_t* src = Row(y);
    std::uint8_t* dst = copy->Row(y);
    for (std::int32_t x = 0; x < info.width; ++x) {
      // Reached when one side is RGB 565, since the two four-byte types keep the alpha type and
      // take the loop above.
      Color c = detail::LoadPixel(info_.colorType, info_.alphaType, src + static_cast<std::size_t>(x) * srcBpp);
      detail::StorePixel(type, info.alphaType, dst + static_cast<std::size_t>(x) * dstBpp, c);
    }
  }
  return copy;
}

}  // namespace torvi::sk
