// Raster operations of the element drawing target: an image combined with the pixels
// already drawn under its destination. The combined area becomes an image element laid
// over the destination, at most 1000 x 1000 pixels.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "imaging/image/bitmap.h"
#include "imaging/image/image_formats.h"
#include "metafile/gdi/gdi_codes.h"
#include "metafile/playback/raster_sink.h"
#include "metafile/target/skia_drawing_target.h"

namespace torvi::metafile {

using imaging::Bitmap;

namespace {

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kAlphaBits = 0xFF000000;
constexpr std::uint32_t kColourBits = 0x00FFFFFF;
constexpr std::int32_t kMaxWorkSide = 1000;

std::int32_t SignOf(float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

RectangleF NormalizeRect(RectangleF r) {
  if (r.width < 0) {
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r;
}

// The destination size rounded half to even, halved (each side above 50) until both
// sides are at most 1000. None for a size that is not finite or has no area, which
// draws nothing.
std::optional<RasterSize> WorkSize(RectangleF destination) {
  if (!std::isfinite(destination.width) || !std::isfinite(destination.height)) return std::nullopt;
  // Clamped first so the rounding fits; the halving brings any such side down.
  const auto round = [](float v) {
    return static_cast<std::int64_t>(std::nearbyint(std::clamp<double>(v, -1e12, 1e12)));
  };
  std::int64_t width = round(destination.width), height = round(destination.height);
  if (width <= 0 || height <= 0) return std::nullopt;
  while (width > kMaxWorkSide || height > kMaxWorkSide) {
    if (width > 50) width /= 2;
    if (height > 50) height /= 2;
  }
  return RasterSize{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

bool IsCombinableRop(std::int32_t rop) {
  return rop == kSrcErase || rop == kSrcInvert || rop == kSrcAnd || rop == kMergePaint || rop == kSrcPaint;
}

// The source rectangle of the image, drawn with the flips onto a bitmap of the work size.
std::shared_ptr<Bitmap> RenderSource(DrawingTarget::ImageBytes image, RectangleF source, RasterSize size, bool flipX,
                                     bool flipY) {
  MemoryStream stream(std::vector<std::uint8_t>(image.begin(), image.end()), false);
  auto decoded = std::make_unique<Bitmap>(stream, true);
  auto work = Bitmap::Blank(size.width, size.height, 72, 72, sk::kPlatformColorType);
  Bitmap::DrawImage(*decoded, source, *work,
                    RectangleF{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)}, flipX, flipY);
  decoded->Release();
  return work;
}

// One source pixel S with one destination pixel T, both ARGB.
std::uint32_t CombinePixels(std::int32_t rop, std::uint32_t s, std::uint32_t t) {
  if ((t & kAlphaBits) == 0) t = 0x00FFFFFF;
  switch (rop) {
    case kSrcErase: return s & ~t;
    case kSrcInvert: {
      if (s == kBlack) return t;
      if (t == kBlack) return s;
      const std::uint32_t opaque = (t & kAlphaBits) == 0 ? (t | kAlphaBits) : t;
      return ((s ^ opaque) & kColourBits) | ((s | opaque) & kAlphaBits);
    }
    case kSrcAnd:
      if (s == kBlack) return s;
      if (t == kBlack || s == kWhite) return t;
      if (t == kWhite) return s;
      return (s & t & kColourBits) | ((s | t) & kAlphaBits);
    case kMergePaint: {
      const std::uint32_t alpha = (s & kColourBits) == kColourBits ? (t & kAlphaBits) : ((s | t) & kAlphaBits);
      return ((~s | t) & kColourBits) | alpha;
    }
    case kSrcPaint: return s != kBlack || (t & kAlphaBits) != 0 ? (s | t) : t;
    default:
      throw ArgumentOutOfRangeException("The raster operation " + std::to_string(rop) + " cannot be combined.", "rop");
  }
}

// Source-over of an unpremultiplied ARGB colour onto another, as a point drawn with the
// default blending would land.
std::uint32_t Over(std::uint32_t top, std::uint32_t bottom) {
  const std::uint32_t ta = top >> 24;
  if (ta == 255) return top;
  if (ta == 0) return bottom;
  const double a = ta / 255.0, b = (bottom >> 24) / 255.0 * (1 - a);
  const double outA = a + b;
  std::uint32_t result = static_cast<std::uint32_t>(std::lround(outA * 255)) << 24;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double c = ((top >> shift) & 0xFF) * a + ((bottom >> shift) & 0xFF) * b;
    result |= static_cast<std::uint32_t>(std::clamp<long>(std::lround(c / outA), 0, 255)) << shift;
  }
  return result;
}

// Combines the pixels the two bitmaps share (x outer, y inner) into the destination;
// nothing outside either bitmap is touched.
void CombineInto(std::int32_t rop, const Bitmap& source, Bitmap& destination) {
  const sk::Bitmap* s = source.Pixels();
  sk::Bitmap* t = destination.Pixels();
  if (!s || !t) return;
  const std::int32_t width = std::min(s->Width(), t->Width());
  const std::int32_t height = std::min(s->Height(), t->Height());
  const std::vector<sk::Color> sourcePixels = s->ReadUnpremulArgb();
  std::vector<sk::Color> targetPixels = t->ReadUnpremulArgb();
  const auto sourceStride = static_cast<std::size_t>(s->Width());
  const auto targetStride = static_cast<std::size_t>(t->Width());
  for (std::int32_t x = 0; x < width; ++x) {
    for (std::int32_t y = 0; y < height; ++y) {
      const std::uint32_t sp = sourcePixels[static_cast<std::size_t>(y) * sourceStride + static_cast<std::size_t>(x)];
      sk::Color& tp = targetPixels[static_cast<std::size_t>(y) * targetStride + static_cast<std::size_t>(x)];
      tp = Over(CombinePixels(rop, sp, tp), tp);
    }
  }
  t->WriteUnpremulArgb(targetPixels);
}

}  // namespace

void SkiaDrawingTarget::DrawImageRop(RectangleF source, RectangleF destination, ImageBytes image, std::int32_t rop) {
  const bool flipX = SignOf(source.width) != SignOf(destination.width);
  const bool flipY = SignOf(source.height) != SignOf(destination.height);
  source = NormalizeRect(source);
  destination = NormalizeRect(destination);
  const std::optional<RasterSize> work = WorkSize(destination);
  if (!work) return;  // nothing to cover

  std::shared_ptr<Bitmap> sourcePixels;
  if (IsCombinableRop(rop)) sourcePixels = RenderSource(image, source, *work, flipX, flipY);
  // The destination pixels are read back even when the operation cannot combine: the
  // raster sink is made and the drawing so far rasterised either way.
  PlaybackContext& context = Context();
  std::shared_ptr<Bitmap> destinationPixels = context.EnsureRasterSink().ReadBack(destination, *work);
  if (!sourcePixels || !destinationPixels) return;

  CombineInto(rop, *sourcePixels, *destinationPixels);
  std::vector<std::uint8_t> png;
  if (const sk::Bitmap* pixels = destinationPixels->Pixels(); pixels && pixels->HasPixels()) {
    MemoryStream out;
    imaging::BitmapEncoder::EncodeBitmapToStream(*pixels, out, imaging::BitmapEncoder::kPng, 100);
    png = out.ToArray();
  } else {
    png = imaging::ImageFormats::CopyBuiltInBytes();
  }
  sourcePixels->Release();
  destinationPixels->Release();
  context.AddElement(std::make_unique<imaging::ImageElement>(
      std::make_shared<const std::vector<std::uint8_t>>(std::move(png)), destination));
}

}  // namespace torvi::metafile
