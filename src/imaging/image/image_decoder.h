#pragma once
// Turning encoded bytes into pixels, and the conversions the bitmap code needs:
// resizing, region copies, colour-type normalising and padding to a declared size.
// Every operation hands a new bitmap to its caller, who owns it.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "foundation/io/stream.h"
#include "imaging/image/image_info.h"
#include "platform/skia/sk_bitmap.h"
#include "platform/skia/sk_matrix.h"

namespace torvi::imaging {

struct DecodedImage {
  std::unique_ptr<sk::Bitmap> pixels;
  bool scaledDown = false;  // a metafile was rendered narrower than its bounds
  // Set when the data did not decode and the pixels are the placeholder picture: why.
  std::optional<std::string> failure;
};

// The pixel size a metafile is drawn at.
struct MetafilePixelSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool scaledDown = false;
};

class ImageDecoder {
 public:
  // The longest side, in pixels, a metafile is drawn at: a picture with larger bounds is
  // scaled down to it, keeping its shape.
  static constexpr std::int32_t kMaxMetafileSide = 2048;

  static DecodedImage DecodeStream(Stream& stream, std::int32_t formatCode, bool renderFlag);
  // Plays the WMF or EMF in the stream (formatCode 3 or 2) through the registered players
  // and draws it onto a new transparent bitmap of its bounds' size; renderFlag asks the
  // players to combine pixels for raster operations. A picture that cannot be played is
  // an ArgumentException naming the format.
  static DecodedImage RenderMetafile(Stream& stream, std::int32_t formatCode, bool renderFlag);
  // The bitmap size for metafile bounds of width x height: scaled down to at most
  // kMaxMetafileSide on either side. Bounds without area are an ArgumentException.
  static MetafilePixelSize MetafileSize(std::int32_t width, std::int32_t height);
  // Raster formats; undecodable data gives the placeholder picture, and failure, when
  // given, says why. Within a render, an image past its budget of decoded pixels is an
  // InvalidOperationException instead.
  static std::unique_ptr<sk::Bitmap> DecodeWithSkia(Stream& stream, std::int32_t formatCode,
                                                    std::string* failure = nullptr);
  static std::unique_ptr<sk::Bitmap> DecodePlaceholder();
  // Takes width x height from the current render's budget of decoded pixels; past it an
  // InvalidOperationException, before anything is allocated.
  static void RequirePixelBudget(std::int64_t width, std::int64_t height);
  static std::unique_ptr<sk::Bitmap> DecodeTiff(Stream& stream);
  static std::u16string FormatName(std::int32_t formatCode);

  // The bitmap centred on a transparent canvas of the declared size.
  static std::unique_ptr<sk::Bitmap> PadToInfoSize(const sk::Bitmap& bitmap, const ImageInfo& info);
  // A new bitmap scaled to width x height with linear filtering; null when the size is
  // the bitmap's own or has a 0 in it (the caller keeps its bitmap then).
  static std::unique_ptr<sk::Bitmap> Resize(const sk::Bitmap& bitmap, std::int32_t width, std::int32_t height);
  // Draws the source rectangle into the target rectangle of target, or of a new bitmap
  // of the target rectangle's size when target is null.
  static std::unique_ptr<sk::Bitmap> DrawRegion(const sk::Bitmap& source, const sk::Rect& sourceRect,
                                                sk::Bitmap* target, const sk::Rect& targetRect,
                                                std::optional<std::uint32_t> clearColor);
  // The bitmap in the platform colour type with a non-opaque alpha type; null when it is
  // that already.
  static std::unique_ptr<sk::Bitmap> EnsurePlatformColorType(const sk::Bitmap& bitmap);

  // Raw pixels rows of stride bytes, bytesPerPixel each (B, G, R and, above 3, A), as
  // one ARGB value per pixel.
  static std::vector<std::uint32_t> PixelsFromBytes(std::span<const std::uint8_t> bytes, std::int32_t stride,
                                                    std::int32_t bytesPerPixel, std::int32_t width,
                                                    std::int32_t height);
};

// A new bitmap of the given shape, or an error when it cannot be had.
std::unique_ptr<sk::Bitmap> AllocateBitmap(std::int32_t width, std::int32_t height, sk::ColorType colorType,
                                           sk::AlphaType alphaType);

}  // namespace torvi::imaging
