#pragma once
// The one raster image type: pixels, the nominal size and resolution of their source,
// and the format they came from. Any supported input becomes a Bitmap, which writes
// itself out as PNG or JPEG.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "foundation/io/stream.h"
#include "foundation/object.h"
#include "foundation/values/geometry.h"
#include "imaging/drawing/brush.h"
#include "imaging/image/image_info.h"
#include "platform/skia/sk_bitmap.h"

namespace torvi::imaging {

class Image : public Object {
 public:
  ~Image() override = default;

  virtual void Save(const std::filesystem::path& path, std::int32_t formatCode);
  virtual void SaveToStream(Stream& stream, std::int32_t formatCode);
  // A copy whose pixels are a deep copy in the same colour type; the info is shared.
  virtual std::shared_ptr<Image> Clone() const = 0;

  // Releases the pixels; a second call does nothing.
  void Dispose() { pixels_.reset(); }
  float DpiX() const;
  float DpiY() const;

  // Hands the pixels over (the image is left without), and takes new ones.
  std::unique_ptr<sk::Bitmap> TakePixels() { return std::move(pixels_); }
  void SetPixels(std::unique_ptr<sk::Bitmap> pixels) { pixels_ = std::move(pixels); }
  const sk::Bitmap* Pixels() const { return pixels_.get(); }
  sk::Bitmap* Pixels() { return pixels_.get(); }
  const ImageInfo* Info() const { return info_.get(); }
  std::int32_t FormatCode() const { return formatCode_; }
  bool DpiDefaulted() const { return dpiDefaulted_; }
  std::int32_t Width() const { return pixels_ ? pixels_->Width() : 0; }
  std::int32_t Height() const { return pixels_ ? pixels_->Height() : 0; }

 protected:
  Image() = default;
  Image(const Image& other);

  std::unique_ptr<sk::Bitmap> pixels_;
  std::shared_ptr<ImageInfo> info_;
  std::int32_t formatCode_ = 0;
  bool dpiDefaulted_ = false;
};

class Bitmap final : public Image {
 public:
  // Decodes the stream (passed at position 0). renderFlag goes to the metafile players.
  // The caller's stream is never closed.
  Bitmap(Stream& stream, bool renderFlag);
  Bitmap(const Bitmap& other) = default;

  // From raw pixel rows (B, G, R[, A] per pixel). Bad input gives a bitmap without
  // pixels, info or format.
  static std::shared_ptr<Bitmap> FromPixels(std::int32_t width, std::int32_t height, std::int32_t stride,
                                            std::int32_t pixelFormat, std::span<const std::uint8_t> bytes);
  // Why the data did not decode, when the pixels are the placeholder picture that an
  // undecodable image shows as; none for a real decode. A drawing keeps the
  // placeholder, while a scan fails with this reason.
  const std::optional<std::string>& DecodeFailure() const { return decodeFailure_; }

  // The image of a texture brush: its source rectangle cut out, then its colour remap
  // table and its opacity applied. Throws ArgumentException for another brush kind or
  // an unsupported image format. The brush keeps the result and gives it again to the
  // next call: callers read it and never change it.
  static std::shared_ptr<Bitmap> FromTextureBrush(const Brush& brush);
  // A transparent bitmap.
  static std::shared_ptr<Bitmap> Blank(std::int32_t width, std::int32_t height, float dpiX, float dpiY,
                                       sk::ColorType colorType);

  void Save(const std::filesystem::path& path, std::int32_t formatCode) override;
  void SaveToStream(Stream& stream, std::int32_t formatCode) override;
  std::shared_ptr<Image> Clone() const override;

  // Replaces a defaulted resolution by the pixel size at 96 dpi; the new info, or none
  // when the resolution was real.
  std::optional<ImageInfo> NormalizeResolution();
  void Release() { Dispose(); }
  // ARGB of one pixel.
  std::uint32_t GetPixel(std::int32_t x, std::int32_t y) const;

  // Draws the source rectangle of image into the destination rectangle of target,
  // mirrored in x and/or y about the destination.
  static void DrawImage(const Image& image, const RectangleF& source, Bitmap& target, const RectangleF& destination,
                        bool flipX, bool flipY);

 private:
  Bitmap() = default;
  void Store(std::unique_ptr<sk::Bitmap> pixels, std::int32_t code, ImageInfo info);

  std::optional<std::string> decodeFailure_;
};

class PngConvert {
 public:
  // The image in the stream as PNG bytes; when it gives none, the stream's own bytes.
  static std::vector<std::uint8_t> ImageStreamToPngBytes(Stream& stream);
};

class BitmapEncoder {
 public:
  static constexpr std::int32_t kJpeg = 3;
  static constexpr std::int32_t kPng = 4;
  static void EncodeBitmapToStream(const sk::Bitmap& bitmap, Stream& stream, std::int32_t encoderFormat,
                                   std::int32_t quality);
  // A PNG for a reader that decodes it right away, written for speed: 8-bit grey when
  // the pixels are opaque grey, zlib level 1 and no row filters. The same pixels as
  // EncodeBitmapToStream's PNG.
  static void EncodeFastPngToStream(const sk::Bitmap& bitmap, Stream& stream);
};

}  // namespace torvi::imaging
