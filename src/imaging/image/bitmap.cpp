/*
 * Builds bitmaps from encoded streams, raw pixels, texture brushes or nothing, and encodes them
 * again as PNG or JPEG. Loading goes from format detection through header reading and decoding to
 * Store, which makes the pixels at least as large as the stored image info says. Pixels, info,
 * format code and the defaulted-resolution flag describe one picture and have to be updated
 * together. A bitmap may also end up without pixels, so code that reads them tests for that first.
 */
#include "imaging/image/bitmap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/errors.h"
#include "imaging/image/dib_header.h"
#include "imaging/image/image_attributes.h"
#include "imaging/image/image_decoder.h"
#include "imaging/image/image_formats.h"
#include "imaging/image/stream_util.h"
#include "platform/skia/sk_canvas.h"
#include "platform/skia/sk_codec.h"
#include "platform/skia/sk_encoder.h"
#include "platform/skia/sk_paint.h"
#include "platform/skia/sk_stream.h"

namespace torvi::imaging {
namespace {

// The GDI+ pixel-format word keeps the bits per pixel in its second byte.
constexpr std::int32_t kFormat24bppRgb = 0x21808;
// For 0x21808 the second byte is 0x18, that is 24 bits, which gives 3 bytes. Depths below 8 bits
// give 0.
std::int32_t BytesPerPixelOf(std::int32_t pixelFormat) { return ((pixelFormat >> 8) & 0xFF) / 8; }

// Stands in for the encoded picture when a bitmap that has no pixels is saved.
void WritePlaceholder(Stream& stream) {
  const auto bytes = ImageFormats::CopyBuiltInBytes();
  stream.Write(bytes);
}

}  // namespace

// The pixels are duplicated, so drawing on one image does not show in the other. The info object
// is shared between the copies, so it has to be replaced rather than edited in place, as
// NormalizeResolution does.
Image::Image(const Image& other)
    : Object(other), info_(other.info_), formatCode_(other.formatCode_), dpiDefaulted_(other.dpiDefaulted_) {
  if (other.pixels_) pixels_ = other.pixels_->DeepCopy();
}

// Saving is optional for image types: this default refuses, and Bitmap supplies the working
// version.
void Image::Save(const std::filesystem::path&, std::int32_t) {
  throw NotImplementedException("This image cannot be saved.");
}
void Image::SaveToStream(Stream&, std::int32_t) { throw NotImplementedException("This image cannot be saved."); }

// The stored resolution counts only when the image really supplied one; with the flag set or the
// info absent the answer is 96.
float Image::DpiX() const { return dpiDefaulted_ || !info_ ? 96.0f : static_cast<float>(info_->dpiX); }
float Image::DpiY() const { return dpiDefaulted_ || !info_ ? 96.0f : static_cast<float>(info_->dpiY); }

// Decodes the whole image up front. An unsupported format, missing pixels or an oversized header
// claim throws, whereas a failure reported next to usable pixels is kept in decodeFailure_ and
// construction goes on. A caller that needs to know whether the picture is genuine has to look at
// that failure.
Bitmap::Bitmap(Stream& stream, bool renderFlag) {
  std::int32_t code = ImageFormats::DetectImageFormatInStream(stream);
  Stream* source = &stream;
  std::unique_ptr<MemoryStream> wrapped;
  // The bytes the caller gave, which is what a header's claims are weighed against: a
  // bare DIB's wrapping may pad its last row with zeros.
  std::int64_t givenBytes = 0;
  if (code == 0 && ImageFormats::StartsWithDibInfoHeader(stream)) {
    // A bare DIB: wrap it into a BMP file. The caller's stream stays as it is.
    const std::vector<std::uint8_t> dib = StreamUtil::ReadAllBytes(&stream);
    givenBytes = static_cast<std::int64_t>(dib.size());
    ByteReader reader(dib);
    auto bmp = DibFiles::ReadPackedDibAsBmp(reader, static_cast<std::int64_t>(dib.size()));
    code = ImageFormats::DetectImageFormat(bmp);
    // The wrapped file is owned by this local and source merely points into it, so it has to live
    // until decoding is done.
    wrapped = std::make_unique<MemoryStream>(std::move(bmp), false);
    source = wrapped.get();
  } else {
    givenBytes = source->Length();
  }
  if (!ImageFormats::IsSupportedImageFormat(code)) {
    throw ArgumentException(ImageFormats::UnsupportedFormatText(code, source->Length() - source->Position()));
  }
  ImageInfo info = ImageInfoReader::ReadImageInfo(*source, code);
  DecodedImage decoded = ImageDecoder::DecodeStream(*source, code, renderFlag);
  if (!decoded.pixels) throw ArgumentException("The image data could not be decoded.");
  // Metafiles are drawings: their pixels owe nothing to their byte count.
  const bool metafile = code == 2 || code == 3;
  // One short dimension is enough, because Store pads when either is too small. Deliberately
  // reduced pictures and metafiles are exempt from this test, but a reported failure leads to the
  // size check in any case.
  const bool smallerThanHeader = decoded.pixels->Width() < info.width || decoded.pixels->Height() < info.height;
  if (decoded.failure || (smallerThanHeader && !decoded.scaledDown && !metafile)) {
    // Raster pixels smaller than the header says (the placeholder of a failed decode, or
    // a decoder that read other dimensions than the header's) are padded to the
    // header's size, which only the header vouches for: a canvas of more than a few
    // pixels per byte of the file is refused rather than drawn.
    constexpr std::uint64_t kMaxPaddedPixelsPerByte = 64;
    // Negative dimensions count as 0, since converting them to unsigned would give huge values.
    // The product of two 32-bit sizes fits in 64 bits.
    const std::uint64_t declared = std::uint64_t(std::max(info.width, 0)) * std::uint64_t(std::max(info.height, 0));
    // Dividing the pixel count avoids multiplying the byte count, which could overflow. For 1000
    // bytes, 63999 pixels give 999 and pass, while 64000 give 1000 and are refused. With 0 bytes
    // every size is refused. The check has to come before Store, which allocates the padded
    // canvas.
    if (declared / kMaxPaddedPixelsPerByte >= static_cast<std::uint64_t>(givenBytes)) {
      throw ArgumentException("The image header declares " + std::to_string(info.width) + " x " +
                              std::to_string(info.height) + " pixels, more than its " + std::to_string(givenBytes) +
                              " bytes can hold.");
    }
  }
  if (decoded.failure) decodeFailure_ = std::move(decoded.failure);
  // The header still names the full size, and Store would pad the reduced picture back up to it.
  // Fresh info with the decoded size prevents that; the header's other values, its resolution
  // among them, are dropped.
  if (decoded.scaledDown) {
    info = ImageInfo{};
    info.width = decoded.pixels->Width();
    info.height = decoded.pixels->Height();
  }
  Store(std::move(decoded.pixels), code, info);
  // Store does not set this flag, so each caller does it afterwards. Metafiles count as defaulted
  // whatever their header says.
  dpiDefaulted_ = metafile || info.dpiDefaulted;
}

// Takes ownership of the pixels and pads them when either dimension falls short of the info.
// Pixels larger than the info are kept as they are, without cropping. The caller must have judged
// the size in info beforehand, as it decides how much is allocated here.
void Bitmap::Store(std::unique_ptr<sk::Bitmap> pixels, std::int32_t code, ImageInfo info) {
  if (pixels->Width() < info.width || pixels->Height() < info.height) {
    pixels = ImageDecoder::PadToInfoSize(*pixels, info);
  }
  pixels_ = std::move(pixels);
  formatCode_ = code;
  info_ = std::make_shared<ImageInfo>(info);
}

// Reports failure through the result rather than by throwing: on an Exception the returned bitmap
// is not null but has no pixels, no info and format code 0. Callers should test for pixels before
// using it.
std::shared_ptr<Bitmap> Bitmap::FromPixels(std::int32_t width, std::int32_t height, std::int32_t stride,
                                           std::int32_t pixelFormat, std::span<const std::uint8_t> bytes) {
  auto bitmap = std::shared_ptr<Bitmap>(new Bitmap());
  try {
    const std::vector<std::uint32_t> argb =
        ImageDecoder::PixelsFromBytes(bytes, stride, BytesPerPixelOf(pixelFormat), width, height);
    // 24-bit input is kept at full depth rather than reduced to 16-bit colour.
    const sk::AlphaType alpha = pixelFormat == kFormat24bppRgb ? sk::AlphaType::kOpaque : sk::AlphaType::kPremul;
    auto pixels = AllocateBitmap(width, height, sk::ColorType::kRgba8888, alpha);
    if (!pixels->WriteUnpremulArgb(argb)) throw InvalidOperationException("The pixels could not be written.");
    bitmap->pixels_ = std::move(pixels);
    ImageInfo info;
    info.width = width;
    info.height = height;
    info.dpiDefaulted = false;
    bitmap->info_ = std::make_shared<ImageInfo>(info);
    bitmap->formatCode_ = static_cast<std::int32_t>(ImageFormatCode::Bmp);
  } catch (const Exception&) {
    // Pixels may already be stored when a later step throws, so all three fields are reset to
    // avoid a half-filled bitmap.
    bitmap->pixels_.reset();
    bitmap->info_.reset();
    bitmap->formatCode_ = 0;
  }
  return bitmap;
}

// Turns the brush's image bytes into a finished picture: decode, cut out the source rectangle,
// remap colours, apply opacity. When the brush already holds a picture, that same object is
// returned, so changes made to it are seen by everyone who shares it.
std::shared_ptr<Bitmap> Bitmap::FromTextureBrush(const Brush& brush) {
  if (brush.Kind() != kTextureBrush) throw ArgumentException("The brush is not a texture brush.", "brush");
  const auto& texture = static_cast<const TextureBrush&>(brush);
  if (texture.Picture()) return texture.Picture();
  // Absent image bytes are treated as an empty file and left to the format check. The vector is
  // named here because bytes may refer to it until the end of the function.
  const std::vector<std::uint8_t> empty;
  const std::vector<std::uint8_t>& bytes = texture.ImageBytes() ? *texture.ImageBytes() : empty;
  const std::int32_t code = ImageFormats::DetectImageFormat(bytes);
  if (!ImageFormats::IsSupportedImageFormat(code)) {
    throw ArgumentException(ImageFormats::UnsupportedFormatText(code, static_cast<std::int64_t>(bytes.size())));
  }
  MemoryStream stream(bytes, false);
  ImageInfo info = ImageInfoReader::ReadImageInfo(stream, code);
  std::unique_ptr<sk::Bitmap> pixels;
  const bool metafile = code == static_cast<std::int32_t>(ImageFormatCode::Emf) ||
                        code == static_cast<std::int32_t>(ImageFormatCode::Wmf);
  if (metafile || code == static_cast<std::int32_t>(ImageFormatCode::Tiff)) {
    pixels = ImageDecoder::DecodeStream(stream, code, true).pixels;
  } else {
    // Reading the header has moved the stream, and decoding has to start at the first byte.
    stream.SetPosition(0);
    pixels = ImageDecoder::DecodeWithSkia(stream, code);
  }
  if (!pixels) throw ArgumentException("The image data could not be decoded.");
  // A metafile can be drawn at any size, so it is brought to the size its header gives. If
  // resizing yields nothing, the decoded pixels are used as they are.
  if (metafile && (pixels->Width() != info.width || pixels->Height() != info.height)) {
    if (auto resized = ImageDecoder::Resize(*pixels, info.width, info.height)) pixels = std::move(resized);
  }
  const RectangleF source = texture.SourceRect();
  // An all-zero rectangle means the whole picture. Any other is rounded to whole pixels, halves
  // away from zero, so a width of 10.5 becomes 11, and is copied without scaling because both
  // rectangles have the same size.
  if (!(source.x == 0 && source.y == 0 && source.width == 0 && source.height == 0)) {
    const auto x = static_cast<float>(std::lround(source.x));
    const auto y = static_cast<float>(std::lround(source.y));
    const auto w = static_cast<std::int32_t>(std::lround(source.width));
    const auto h = static_cast<std::int32_t>(std::lround(source.height));
    auto region = AllocateBitmap(w, h, sk::kPlatformColorType, sk::AlphaType::kPremul);
    ImageDecoder::DrawRegion(*pixels, sk::Rect::FromXYWH(x, y, static_cast<float>(w), static_cast<float>(h)),
                             region.get(), sk::Rect::FromXYWH(0, 0, static_cast<float>(w), static_cast<float>(h)),
                             std::nullopt);
    pixels = std::move(region);
    // The info must shrink with the pixels. If a 50 x 50 region kept the info of a 200 x 100
    // picture, Store would pad it back to 200 x 100. The resolution is carried over.
    info = ImageInfo::FromBounds(0, 0, w, h, info.dpiX, info.dpiY);
  }
  pixels = ImageAttributes::RemapColorsFromTable(texture.RemapTable().get(), std::move(pixels));
  pixels = ImageAttributes::ApplyOpacity(texture.Opacity(), std::move(pixels));
  auto bitmap = std::shared_ptr<Bitmap>(new Bitmap());
  bitmap->Store(std::move(pixels), code, info);
  bitmap->dpiDefaulted_ = metafile || info.dpiDefaulted;
  // Handed over as the last step, so an exception in any earlier one leaves the brush without a
  // half-made picture.
  texture.KeepPicture(bitmap);
  return bitmap;
}

std::shared_ptr<Bitmap> Bitmap::Blank(std::int32_t width, std::int32_t height, float dpiX, float dpiY,
                                      sk::ColorType colorType) {
  auto bitmap = std::shared_ptr<Bitmap>(new Bitmap());
  bitmap->pixels_ = AllocateBitmap(width, height, colorType, sk::AlphaType::kPremul);
  // Gives the new pixels a defined, fully transparent content before anyone draws on them.
  sk::Canvas(*bitmap->pixels_).Clear(sk::kColorTransparent);
  bitmap->info_ = std::make_shared<ImageInfo>(ImageInfo::FromBounds(0, 0, width, height, dpiX, dpiY));
  bitmap->formatCode_ = static_cast<std::int32_t>(ImageFormatCode::Bmp);
  return bitmap;
}

std::shared_ptr<Image> Bitmap::Clone() const { return std::make_shared<Bitmap>(*this); }

void Bitmap::Save(const std::filesystem::path& path, std::int32_t formatCode) {
  FileStream file(path, FileMode::Create, FileAccess::ReadWrite);
  SaveToStream(file, formatCode);
  file.Close();
}

// Code 5 selects JPEG and 6 to 8 select PNG; any other code throws before a byte is written. Codes
// 5 and 6 also settle a defaulted resolution, so saving in these formats can change the bitmap's
// info and its reported DPI.
void Bitmap::SaveToStream(Stream& stream, std::int32_t formatCode) {
  std::int32_t encoder = 0;
  switch (formatCode) {
    case 5:
      NormalizeResolution();
      encoder = BitmapEncoder::kJpeg;
      break;
    case 6:
      NormalizeResolution();
      encoder = BitmapEncoder::kPng;
      break;
    case 7:
    case 8: encoder = BitmapEncoder::kPng; break;  // BMP and TIFF requests are written as PNG
    default: throw InvalidOperationException("Images can only be saved as PNG or JPEG.");
  }
  // For codes 5 and 6 a bitmap without pixels gets here only if its resolution was not defaulted,
  // since NormalizeResolution throws otherwise.
  if (!pixels_) {
    WritePlaceholder(stream);
    return;
  }
  BitmapEncoder::EncodeBitmapToStream(*pixels_, stream, encoder, 100);
}

// Replaces a defaulted resolution with fresh info that takes its size from the pixels and its
// resolution from ImageInfo's initial values. Clearing the flag makes DpiX and DpiY read that info
// from now on, and a second call returns nothing and changes nothing.
std::optional<ImageInfo> Bitmap::NormalizeResolution() {
  if (!dpiDefaulted_) return std::nullopt;
  if (!pixels_) throw InvalidOperationException("The bitmap has no pixels to take its size from.");
  ImageInfo info;
  info.width = pixels_->Width();
  info.height = pixels_->Height();
  info.dpiDefaulted = false;
  info_ = std::make_shared<ImageInfo>(info);
  dpiDefaulted_ = false;
  return info;
}

std::uint32_t Bitmap::GetPixel(std::int32_t x, std::int32_t y) const {
  if (!pixels_) throw InvalidOperationException("The bitmap has no pixels.");
  if (x < 0 || y < 0 || x >= pixels_->Width() || y >= pixels_->Height()) {
    // When both coordinates are outside, the exception names x.
    throw ArgumentOutOfRangeException("The pixel lies outside the bitmap.", x < 0 || x >= pixels_->Width() ? "x" : "y");
  }
  return pixels_->GetPixel(x, y);
}

// Copies part of one image into another on whole pixels, mirrored if asked. If either side has no
// pixels it returns without drawing.
void Bitmap::DrawImage(const Image& image, const RectangleF& source, Bitmap& target, const RectangleF& destination,
                       bool flipX, bool flipY) {
  if (!image.Pixels() || !target.pixels_) return;
  sk::Canvas canvas(*target.pixels_);
  sk::Paint paint;
  paint.SetAntiAlias(false);
  // Drops fractions toward zero, so 10.9 becomes 10 and -0.5 becomes 0. NaN and infinity become 0
  // as well and do not reach the canvas.
  auto truncate = [](float v) { return std::isfinite(v) ? std::trunc(v) : 0.0f; };
  float x = truncate(destination.x), y = truncate(destination.y);
  const float w = truncate(destination.width), h = truncate(destination.height);
  // Mirroring negates the canvas axis, so the rectangle has to be placed on the negative side to
  // come out where it was asked for. With x = 10 and w = 30, x becomes -40; the span -40 to -10
  // then shows at 10 to 40 with its content reversed. The canvas is local, so the flip ends with
  // this call.
  if (flipX || flipY) canvas.Scale(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
  if (flipX) x = -x - w;
  if (flipY) y = -y - h;
  const sk::Rect from =
      sk::Rect::FromXYWH(truncate(source.x), truncate(source.y), truncate(source.width), truncate(source.height));
  canvas.DrawBitmapRect(*image.Pixels(), from, sk::Rect::FromXYWH(x, y, w, h), &paint, sk::SamplingOptions{});
}

// Re-encodes any supported image as PNG. Exceptions from decoding or encoding reach the caller;
// the original bytes are returned only when encoding ends normally with no output.
std::vector<std::uint8_t> PngConvert::ImageStreamToPngBytes(Stream& stream) {
  std::vector<std::uint8_t> png;
  {
    Bitmap bitmap(stream, true);
    bitmap.NormalizeResolution();
    MemoryStream out;
    bitmap.SaveToStream(out, 6);
    png = out.ToArray();
  }
  if (png.empty()) png = StreamUtil::ReadAllBytes(&stream);
  return png;
}

// Encodes into memory first, so a failed encoding throws before anything reaches the caller's
// stream. Any format value other than kJpeg is written as PNG.
void BitmapEncoder::EncodeBitmapToStream(const sk::Bitmap& bitmap, Stream& stream, std::int32_t encoderFormat,
                                         std::int32_t quality) {
  sk::DynamicMemoryWStream memory;
  const auto format = encoderFormat == kJpeg ? sk::EncodedFormat::kJpeg : sk::EncodedFormat::kPng;
  if (!sk::EncodeBitmap(bitmap, memory, format, quality)) {
    throw InvalidOperationException("The bitmap could not be encoded.");
  }
  const std::vector<std::uint8_t> data = memory.DetachAsData();
  stream.Write(data);
}

// Trades file size for speed: level 1 is zlib's fastest compressing level, and the row filters are
// skipped. As above, the stream is written only after encoding has succeeded.
void BitmapEncoder::EncodeFastPngToStream(const sk::Bitmap& bitmap, Stream& stream) {
  sk::DynamicMemoryWStream memory;
  if (!sk::EncodePng(bitmap, memory, {.zlibLevel = 1, .filterRows = false, .greyWhenGrey = true})) {
    throw InvalidOperationException("The bitmap could not be encoded.");
  }
  stream.Write(memory.DetachAsData());
}

}  // namespace torvi::imaging
