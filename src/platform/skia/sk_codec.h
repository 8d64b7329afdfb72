#pragma once
// Decoding encoded images from bytes: PNG, JPEG, GIF (first frame), BMP and icons.
// A codec reads the header when it is made and decodes on request into a bitmap of
// the codec's size in any of the layer's colour types. Untrusted bytes never crash a
// codec: bad data gives a null codec or an error result.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/object.h"
#include "platform/skia/sk_bitmap.h"
#include "platform/skia/sk_image_info.h"

namespace torvi::sk {

// Numbered as the callers store encoder formats.
enum class EncodedFormat : std::int32_t { kBmp = 0, kGif = 1, kIco = 2, kJpeg = 3, kPng = 4, kUnknown = -1 };

// The most pixels a header may declare per byte of the file. The best compression
// the formats offer stays far below it (deflate about 1000:1 on 1-bit rows, about
// 8000 pixels a byte; LZW and JPEG less), so only a header claiming more than any data
// could describe is refused, before its pixels are allocated.
constexpr std::uint64_t kMaxPixelsPerByte = 16384;

enum class CodecResult : std::int32_t {
  kSuccess = 0,
  // The data ended early: rows that were not decoded are transparent (opaque black
  // for formats without alpha).
  kIncompleteInput = 1,
  kErrorInInput = 2,
  kInvalidConversion = 3,
  kInvalidParameters = 5,
  kInvalidInput = 6,
};

class Codec : public Object {
 public:
  // Null when the bytes are no supported format, the header is broken, or the image
  // is larger than kMaxPixels or than its bytes can hold (kMaxPixelsPerByte); then
  // failure, when given, says which. The codec keeps its own copy of the bytes.
  static std::unique_ptr<Codec> MakeFromData(std::span<const std::uint8_t> bytes, std::string* failure = nullptr);
  ~Codec() override;

  // The image's size in the platform colour type; opaque when the format and header
  // say there is no alpha, unpremultiplied otherwise. Colour is sRGB: embedded
  // profiles are not applied, grey and CMYK JPEGs come out as RGB.
  const ImageInfo& Info() const { return info_; }
  EncodedFormat Format() const { return format_; }

  // Decodes into dst, which must hold pixels of the codec's width and height.
  CodecResult GetPixels(Bitmap& dst) const;

  class Decoder;

 private:
  Codec(EncodedFormat format, std::vector<std::uint8_t> bytes, std::unique_ptr<Decoder> decoder, ImageInfo info);

  EncodedFormat format_;
  std::vector<std::uint8_t> bytes_;
  std::unique_ptr<Decoder> decoder_;
  ImageInfo info_;
};

// Decodes to a new bitmap in the platform colour type, premultiplied (opaque when the
// image has no alpha). Data that ends early still gives the rows that were there.
// Null on failure; then failure, when given, says why in a short sentence.
std::unique_ptr<Bitmap> DecodeBitmap(std::span<const std::uint8_t> bytes, std::string* failure = nullptr);

}  // namespace torvi::sk
