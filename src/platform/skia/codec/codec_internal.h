#pragma once
// Pieces shared by the decoders. Internal to the layer.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/skia/sk_codec.h"

namespace torvi::sk {

// What a decoder found in the header, and how it decodes the pixels.
class Codec::Decoder {
 public:
  virtual ~Decoder() = default;
  virtual CodecResult Decode(std::span<const std::uint8_t> bytes, Bitmap& dst) const = 0;
};

}  // namespace torvi::sk

namespace torvi::sk::detail {

// Byte order of decoded source rows, always unpremultiplied (or opaque).
enum class RowLayout { kBgra, kRgba };

// Writes one decoded row of dst.Width() pixels into row y of dst, converting to its
// colour and alpha type.
void WriteRow(Bitmap& dst, std::int32_t y, const std::uint8_t* source, RowLayout layout);
// Sets rows [fromRow, height) to transparent, or to opaque black for an opaque
// destination, after data that ended early.
void FillRemainingRows(Bitmap& dst, std::int32_t fromRow);

// The most pixels of an image that no data describes (rows after data that ended early,
// a GIF's screen around its frame) a file may have: a megapixel, or 64 for every byte
// of the file when that is more. A few header bytes could otherwise buy a page of
// millions of blank pixels.
inline std::uint64_t MaxPaddingPixels(std::size_t fileBytes) {
  return std::max<std::uint64_t>(std::uint64_t{1} << 20, std::uint64_t{64} * fileBytes);
}

// Ends a decode whose data ran out after fromRow rows: the rest are filled as
// FillRemainingRows does and the result is kIncompleteInput, unless they are more than
// MaxPaddingPixels allows, when the image is damaged (kErrorInInput).
CodecResult EndEarly(Bitmap& dst, std::int32_t fromRow, std::size_t fileBytes);

struct HeaderInfo {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool opaque = true;
};

// Each format's header reader: nothing when the header is broken.
std::unique_ptr<Codec::Decoder> MakePngDecoder(std::span<const std::uint8_t> bytes, HeaderInfo& info);
std::unique_ptr<Codec::Decoder> MakeJpegDecoder(std::span<const std::uint8_t> bytes, HeaderInfo& info);
std::unique_ptr<Codec::Decoder> MakeGifDecoder(std::span<const std::uint8_t> bytes, HeaderInfo& info);
std::unique_ptr<Codec::Decoder> MakeBmpDecoder(std::span<const std::uint8_t> bytes, HeaderInfo& info);
std::unique_ptr<Codec::Decoder> MakeIcoDecoder(std::span<const std::uint8_t> bytes, HeaderInfo& info);

// A device-independent bitmap as icons hold it: no file header, the height counting
// the AND mask too. Shared by the BMP and icon readers.
std::unique_ptr<Codec::Decoder> MakeIconDibDecoder(std::span<const std::uint8_t> bytes, HeaderInfo& info);

// True for a size the layer may decode.
inline bool AcceptableSize(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 &&
         static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <= kMaxPixels;
}

}  // namespace torvi::sk::detail
