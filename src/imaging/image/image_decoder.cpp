/*
 * Turns the bytes of a stream into a bitmap and reshapes bitmaps afterwards. The format code picks
 * one of three routes: metafiles are played and drawn onto a canvas, TIFF goes through its own
 * loader, and other codes go to the Skia codec, which falls back to a placeholder picture and a
 * reason. The class holds no state of its own; the metafile and Skia routes charge the budget of
 * the render in progress before they allocate pixels. AllocateBitmap is the common gate for new
 * canvases and enforces the size limit. In some of the conversions a null result means that the
 * caller's own bitmap already serves.
 */
#include "imaging/image/image_decoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "foundation/errors.h"
#include "imaging/image/dib_header.h"
#include "imaging/image/image_formats.h"
#include "imaging/image/metafile_services.h"
#include "imaging/image/render_budget.h"
#include "imaging/image/stream_util.h"
#include "imaging/image/tiff_loader.h"
#include "platform/skia/sk_canvas.h"
#include "platform/skia/sk_codec.h"
#include "platform/skia/sk_paint.h"

namespace torvi::imaging {

std::unique_ptr<sk::Bitmap> AllocateBitmap(std::int32_t width, std::int32_t height, sk::ColorType colorType,
                                           sk::AlphaType alphaType) {
  // The sign test has to come first: the casts to unsigned below would turn a negative side into a
  // huge number.
  if (width <= 0 || height <= 0) {
    throw ArgumentException("A bitmap needs a positive width and height, not " + std::to_string(width) + " x " +
                            std::to_string(height) + ".");
  }
  // Widening before the multiplication keeps the product exact. 65536 x 65536 is 4294967296 here,
  // where a 32-bit product would wrap to 0 and pass the limit.
  if (std::uint64_t(width) * std::uint64_t(height) > kMaxImagePixels) {
    throw ArgumentException("A bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels is larger than the largest image the library accepts.");
  }
  auto bitmap = std::make_unique<sk::Bitmap>();
  if (!bitmap->TryAllocPixels({width, height, colorType, alphaType})) {
    throw OutOfMemoryException("Out of memory allocating a bitmap of " + std::to_string(width) + " x " +
                               std::to_string(height) + " pixels.");
  }
  return bitmap;
}

// Decodes from offset 0, whatever the stream's position on entry. A TIFF that yields no raster
// comes back with null pixels and no failure text, so callers have to test pixels as well as
// failure. Code 0 is refused before the stream is touched.
DecodedImage ImageDecoder::DecodeStream(Stream& stream, std::int32_t formatCode, bool renderFlag) {
  using F = ImageFormatCode;
  if (formatCode == 0) throw ArgumentException("The image format is unknown.");
  stream.SetPosition(0);
  DecodedImage decoded;
  switch (static_cast<F>(formatCode)) {
    case F::Emf:
    case F::Wmf: return RenderMetafile(stream, formatCode, renderFlag);
    case F::Tiff: decoded.pixels = DecodeTiff(stream); break;
    default: {
      std::string failure;
      decoded.pixels = DecodeWithSkia(stream, formatCode, &failure);
      // The string is filled when the placeholder was substituted; leaving the optional unset
      // otherwise is what marks a real decode.
      if (!failure.empty()) decoded.failure = std::move(failure);
      break;
    }
  }
  return decoded;
}

// Worked sizes: 4096 x 1024 has ratio 4 and becomes 2048 x 512; 1000 x 8000 takes the second
// branch with ratio 8 and becomes 256 x 2048. Bounds within the cap are returned unchanged with
// scaledDown false.
MetafilePixelSize ImageDecoder::MetafileSize(std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0) {
    throw ArgumentException("The metafile's bounds have no area: " + std::to_string(width) + " x " +
                            std::to_string(height) + ".");
  }
  MetafilePixelSize size{width, height, false};
  // Either side is capped, so a tall, narrow frame cannot ask for a huge bitmap either.
  // The other side keeps the picture's shape, computed in single precision.
  const auto scaled = [](std::int32_t along, std::int32_t across) {
    const float ratio = static_cast<float>(along) / static_cast<float>(across);
    const float other = static_cast<float>(kMaxMetafileSide) / ratio;
    // The lower bound of 1 keeps extreme shapes drawable: 10000 x 1 gives 0.2048, which truncates
    // to 0, and AllocateBitmap would refuse a zero side.
    return std::clamp(static_cast<std::int32_t>(std::min(other, static_cast<float>(kMaxMetafileSide))), 1,
                      kMaxMetafileSide);
  };
  // When both sides are over the cap the longer one is pinned to it. 3000 x 5000 fails this test
  // because the width is the shorter side, and the height branch then gives 1228 x 2048.
  if (width > kMaxMetafileSide && width >= height) {
    size = {kMaxMetafileSide, scaled(width, height), true};
  } else if (height > kMaxMetafileSide) {
    size = {scaled(height, width), kMaxMetafileSide, true};
  }
  return size;
}

DecodedImage ImageDecoder::RenderMetafile(Stream& stream, std::int32_t formatCode, bool renderFlag) {
  MetafileServices& services = MetafileServices::Get();
  // Playing and drawing share one budget with the render that asked for this picture,
  // when there is one (a texture brush or an image whose bytes are a metafile).
  const RenderBudget::Scope budget;
  // The charge comes before the header is read, so past the limit nothing of the nested picture is
  // read or played.
  if (!budget.Budget().Take(BudgetKind::kNestedRenders, 1)) {
    throw InvalidOperationException("The picture nests more metafiles than one render may play.");
  }
  stream.SetPosition(0);
  const MetafileHeader header = services.ReadHeader(stream);
  // Reading the header may have moved the stream, and the renderer is created with it back at the
  // beginning.
  stream.SetPosition(0);
  // The renderer reads the caller's stream while it plays; it does not own it.
  std::shared_ptr<Stream> borrowed(&stream, [](Stream*) {});
  MetafileRenderContext context;
  context.mode = 1;
  std::unique_ptr<MetafileRenderer> renderer = services.CreateRenderer(borrowed, header, context);
  const MetafilePixelSize size = MetafileSize(header.width, header.height);

  RenderSettings settings;
  settings.mode = 1;
  settings.firstFlag = true;
  settings.secondFlag = renderFlag;
  // A missing renderer and a renderer that returns no drawing end in the same error below; the
  // second can also supply a failure text.
  std::unique_ptr<MetafileDrawing> drawing =
      renderer ? renderer->RenderFitted(settings, size.width, size.height) : nullptr;
  if (!drawing) {
    const std::u16string name = FormatName(formatCode);
    const std::string failure = renderer ? renderer->Failure() : std::string();
    // The names in FormatName's table are plain ASCII, so narrowing them character by character
    // loses nothing.
    throw ArgumentException("The metafile could not be drawn: " + std::string(name.begin(), name.end()) +
                            (failure.empty() ? "" : " (" + failure + ")"));
  }
  DecodedImage decoded;
  // The budget pays for the scaled size, not for the header's bounds: a 4096 x 1024 metafile costs
  // 2048 x 512 = 1048576 pixels. The charge precedes the allocation, so a refused picture takes no
  // bitmap memory.
  RequirePixelBudget(size.width, size.height);
  decoded.pixels = AllocateBitmap(size.width, size.height, sk::kPlatformColorType, sk::AlphaType::kPremul);
  decoded.scaledDown = size.scaledDown;
  sk::Canvas canvas(*decoded.pixels);
  // Whatever the drawing leaves unpainted stays transparent.
  canvas.Clear(sk::kColorTransparent);
  drawing->Draw(canvas);
  return decoded;
}

// Returns null both when the loader has no pixels and when the bitmap does not accept them.
// Exceptions from the loader pass through to the caller.
std::unique_ptr<sk::Bitmap> ImageDecoder::DecodeTiff(Stream& stream) {
  TiffRaster raster = TiffLoader::Load(stream);
  if (!raster.pixels) return nullptr;
  auto bitmap = std::make_unique<sk::Bitmap>();
  const sk::ImageInfo info{static_cast<std::int32_t>(raster.width), static_cast<std::int32_t>(raster.height),
                           sk::kPlatformColorType, sk::AlphaType::kPremul};
  // The bitmap takes the raster over without a copy and frees it with its pixels.
  std::uint32_t* pixels = raster.pixels.get();
  // The callback gets an untyped pointer, so it casts back to the element type before the array
  // delete; deleting through void* would be undefined.
  auto release = [](void* memory, void*) {
    std::default_delete<std::uint32_t[]>()(static_cast<std::uint32_t*>(memory));
  };
  // The rows are packed with 4 bytes to a pixel and no padding, so a raster 1000 pixels wide has
  // 4000 bytes per row.
  if (!bitmap->InstallPixels(info, pixels, std::uint64_t{raster.width} * 4, release, nullptr)) return nullptr;
  // From here on the bitmap's callback frees the memory. If the raster kept its pointer, its
  // destructor would free the same block a second time.
  raster.pixels.release();
  return bitmap;
}

void ImageDecoder::RequirePixelBudget(std::int64_t width, std::int64_t height) {
  // A size without area costs nothing and is no error here. Returning early also keeps a negative
  // side away from the unsigned casts, where it would become an enormous charge.
  if (width <= 0 || height <= 0) return;
  if (!TakeFromRenderBudget(BudgetKind::kDecodedPixels, static_cast<std::uint64_t>(width) * std::uint64_t(height))) {
    throw InvalidOperationException("An image of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " pixels is more than one render may decode.");
  }
}

// The reason follows the stages: it starts as the text for empty data, a read error replaces it,
// and the decode step sets its own. Read and decode errors caught here end in the placeholder, not
// in an exception.
std::unique_ptr<sk::Bitmap> ImageDecoder::DecodeWithSkia(Stream& stream, std::int32_t, std::string* failure) {
  std::string reason = "The image data is empty.";
  std::vector<std::uint8_t> bytes;
  try {
    if (stream.Length() != 0) {
      bytes = StreamUtil::ReadAllBytes(&stream);
      stream.SetPosition(0);
    }
  } catch (const Exception& error) {
    reason = error.Message();
  }
  // Within a render the header's size is paid for before the pixels are: a few bytes
  // of run-length data can describe a billion pixels.
  if (!bytes.empty() && RenderBudget::Current()) {
    // When no codec recognises the data nothing is charged, and the decode attempt below produces
    // the reason.
    if (const auto codec = sk::Codec::MakeFromData(bytes))
      RequirePixelBudget(codec->Info().width, codec->Info().height);
  }
  try {
    if (!bytes.empty()) {
      // The codec decodes every format into sRGB in the platform colour type, JPEG
      // included (grey and CMYK become RGB).
      reason = "The image data could not be decoded.";
      // The general text set above stands unless the decoder writes a more exact one.
      auto bitmap = sk::DecodeBitmap(bytes, &reason);
      // A bitmap object without pixels counts as a failed decode.
      if (bitmap && bitmap->HasPixels()) return bitmap;
    }
  } catch (const Exception& error) {
    reason = error.Message();
  }
  if (failure) *failure = reason;
  return DecodePlaceholder();
}

// Calls the Skia decoder directly, because DecodeWithSkia ends here and would recurse if this
// picture failed too. There is no further fallback, hence the exception.
std::unique_ptr<sk::Bitmap> ImageDecoder::DecodePlaceholder() {
  const auto bytes = ImageFormats::CopyBuiltInBytes();
  auto bitmap = sk::DecodeBitmap(bytes);
  if (!bitmap) throw InvalidOperationException("The built-in placeholder picture does not decode.");
  return bitmap;
}

std::u16string ImageDecoder::FormatName(std::int32_t formatCode) {
  // The position in the table is the format code, so the order must not change: code 8 gives Tiff.
  // Codes above 9, such as 32 or 43, have no entry and are refused below.
  static constexpr std::array<const char16_t*, 10> kNames = {u"Unknown", u"MemoryBmp", u"Emf", u"Wmf",  u"Pict",
                                                             u"Jpeg",    u"Png",       u"Bmp", u"Tiff", u"Gif"};
  if (formatCode < 0 || formatCode >= static_cast<std::int32_t>(kNames.size())) {
    throw ArgumentException("There is no name for image format " + std::to_string(formatCode) + ".", "formatCode");
  }
  return kNames[static_cast<std::size_t>(formatCode)];
}

std::unique_ptr<sk::Bitmap> ImageDecoder::PadToInfoSize(const sk::Bitmap& bitmap, const ImageInfo& info) {
  // Padding only happens when the pixels came out smaller than the header says, in
  // practice when they could not be decoded: a header may not make that blank canvas
  // bigger than the largest page worth scanning (an A4 page at 600 dpi is 35 Mpx).
  constexpr std::uint64_t kMaxPaddedPixels = std::uint64_t{1} << 26;
  // The limit is 67108864 pixels, so 8192 x 8192 just passes. Sides of zero or less skip this test
  // and are refused by AllocateBitmap.
  if (info.width > 0 && info.height > 0 && std::uint64_t(info.width) * std::uint64_t(info.height) > kMaxPaddedPixels) {
    throw ArgumentException("The image header declares " + std::to_string(info.width) + " x " +
                            std::to_string(info.height) + " pixels, more than its data holds.");
  }
  // In the platform colour type the canvas draws in place, without a converted copy.
  auto padded = AllocateBitmap(info.width, info.height, sk::kPlatformColorType, sk::AlphaType::kPremul);
  sk::Canvas canvas(*padded);
  canvas.Clear(sk::kColorTransparent);
  sk::Paint paint;
  paint.SetAntiAlias(true);
  // Centred in the declared size.
  const float x = static_cast<float>((info.width - bitmap.Width()) / 2);
  const float y = static_cast<float>((info.height - bitmap.Height()) / 2);
  canvas.DrawBitmap(bitmap, x, y, &paint);
  return padded;
}

std::unique_ptr<sk::Bitmap> ImageDecoder::Resize(const sk::Bitmap& bitmap, std::int32_t width, std::int32_t height) {
  // Negative sizes count by magnitude, so -200 x 100 gives a 200 x 100 bitmap without mirroring.
  width = std::abs(width);
  height = std::abs(height);
  if (width == 0 || height == 0 || (width == bitmap.Width() && height == bitmap.Height())) return nullptr;
  auto resized = AllocateBitmap(width, height, bitmap.ColorType(), bitmap.AlphaType());
  sk::Canvas canvas(*resized);
  canvas.Clear(sk::kColorTransparent);
  sk::Paint paint;
  paint.SetAntiAlias(true);
  // The mipmap levels matter when shrinking: linear filtering alone blends a few neighbouring
  // pixels and would skip most of the source in a reduction from 1000 to 100.
  canvas.DrawBitmapRect(bitmap, sk::Rect::FromXYWH(0, 0, float(bitmap.Width()), float(bitmap.Height())),
                        sk::Rect::FromXYWH(0, 0, float(width), float(height)), &paint,
                        sk::SamplingOptions{sk::FilterMode::kLinear, sk::MipmapMode::kLinear});
  return resized;
}

// The result is non-null just when target was null. With a target given, the drawing happens in
// place and null is the normal return, not a failure.
std::unique_ptr<sk::Bitmap> ImageDecoder::DrawRegion(const sk::Bitmap& source, const sk::Rect& sourceRect,
                                                     sk::Bitmap* target, const sk::Rect& targetRect,
                                                     std::optional<std::uint32_t> clearColor) {
  std::unique_ptr<sk::Bitmap> made;
  if (target == nullptr) {
    // Fractions are cut off, so a 10.7 x 5.2 rectangle makes a 10 x 5 bitmap, and a side below 1
    // becomes 0 and is refused.
    made = AllocateBitmap(static_cast<std::int32_t>(targetRect.Width()), static_cast<std::int32_t>(targetRect.Height()),
                          source.ColorType(), source.AlphaType());
    target = made.get();
  }
  sk::Canvas canvas(*target);
  // Clearing covers the whole target, not just the target rectangle. A colour of 0 counts as no
  // clearing, so the pixels already there stay beneath the drawing.
  if (clearColor && *clearColor != 0) canvas.Clear(*clearColor);
  sk::Paint paint;
  paint.SetAntiAlias(true);
  canvas.DrawBitmapRect(source, sourceRect, targetRect, &paint, sk::SamplingOptions{});
  return made;
}

// Tries the cheapest way first: nothing to do, then a direct copy, then a redraw. Opaque bitmaps
// go straight to the redraw, which sets the alpha type itself.
std::unique_ptr<sk::Bitmap> ImageDecoder::EnsurePlatformColorType(const sk::Bitmap& bitmap) {
  if (bitmap.ColorType() == sk::kPlatformColorType && !bitmap.IsOpaque()) return nullptr;
  if (!bitmap.IsOpaque() && bitmap.CanCopyTo(sk::kPlatformColorType)) {
    // A failed copy must fall through to the redraw, because returning its null would tell the
    // caller that the bitmap already fits.
    if (auto copy = bitmap.CopyTo(sk::kPlatformColorType)) return copy;
  }
  auto converted = AllocateBitmap(bitmap.Width(), bitmap.Height(), sk::kPlatformColorType, sk::AlphaType::kUnpremul);
  sk::Canvas canvas(*converted);
  canvas.Clear(sk::kColorTransparent);
  sk::Paint paint;
  paint.SetAntiAlias(true);
  canvas.DrawBitmap(bitmap, 0, 0, &paint);
  return converted;
}

std::vector<std::uint32_t> ImageDecoder::PixelsFromBytes(std::span<const std::uint8_t> bytes, std::int32_t stride,
                                                         std::int32_t bytesPerPixel, std::int32_t width,
                                                         std::int32_t height) {
  if (width <= 0 || height <= 0) throw ArgumentException("The pixel data has no width or height.");
  if (bytesPerPixel < 3 || bytesPerPixel > 4) {
    throw NotSupportedException("Only 24- and 32-bit pixel data is supported.");
  }
  // Rows may be padded: each starts stride bytes after the previous one.
  const std::uint64_t rowBytes = std::uint64_t(width) * std::uint64_t(bytesPerPixel);
  // The sign is tested before the cast, so a negative stride, as used for bottom-up rows, is
  // refused rather than read as a huge one.
  if (stride < 0 || static_cast<std::uint64_t>(stride) < rowBytes) {
    throw ArgumentException("The stride is shorter than a row of pixels.", "stride");
  }
  // The last row needs its pixels but not its padding. For width 3, 3 bytes per pixel, stride 12
  // and height 2 that is 12 + 9 = 21 bytes, not 24.
  const std::uint64_t needed = std::uint64_t(stride) * std::uint64_t(height - 1) + rowBytes;
  if (needed > bytes.size()) throw ArgumentException("Too few bytes for the pixel data.", "bytes");
  std::vector<std::uint32_t> argb;
  // The length check has already passed, so this reservation is bounded by the input: at most one
  // value for three bytes given.
  argb.reserve(std::size_t(width) * std::size_t(height));
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* row = bytes.data() + std::uint64_t(stride) * std::uint64_t(y);
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint8_t* p = row + std::uint64_t(x) * std::uint64_t(bytesPerPixel);
      const std::uint32_t alpha = bytesPerPixel > 3 ? p[3] : 255;
      // Bytes 10 20 30 (hex) of a 24-bit pixel become FF302010: blue ends up lowest and the absent
      // alpha counts as opaque.
      argb.push_back(alpha << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
    }
  }
  return argb;
}

}  // namespace torvi::imaging
