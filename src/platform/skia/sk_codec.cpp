/*
 * Turns encoded image bytes into pixels in two stages. The leading bytes choose a format, whose
 * decoder reads the header from a private copy; the declared size is then checked before a codec
 * is handed out. Pixels are decoded only on a later request, from that same copy, into a bitmap
 * the caller has already allocated. DecodeBitmap runs both stages and allocates the bitmap between
 * them, so the size checks come before the pixel memory.
 */
#include "platform/skia/sk_codec.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/skia/codec/codec_internal.h"

namespace torvi::sk {
namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> signature) {
  // std::equal reads as many bytes as the signature has, so shorter input, including empty, must
  // be turned away first.
  if (bytes.size() < signature.size()) return false;
  return std::equal(signature.begin(), signature.end(), bytes.begin());
}

EncodedFormat Sniff(std::span<const std::uint8_t> bytes) {
  if (StartsWith(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return EncodedFormat::kPng;
  if (StartsWith(bytes, {0xFF, 0xD8, 0xFF})) return EncodedFormat::kJpeg;
  if (StartsWith(bytes, {'G', 'I', 'F', '8'})) return EncodedFormat::kGif;
  if (StartsWith(bytes, {'B', 'M'})) return EncodedFormat::kBmp;
  // Icons (type 1) and cursors (type 2) share the directory layout.
  if (StartsWith(bytes, {0, 0, 1, 0}) || StartsWith(bytes, {0, 0, 2, 0})) return EncodedFormat::kIco;
  return EncodedFormat::kUnknown;
}

const char* FormatName(EncodedFormat format) {
  switch (format) {
    case EncodedFormat::kPng: return "PNG";
    case EncodedFormat::kJpeg: return "JPEG";
    case EncodedFormat::kGif: return "GIF";
    case EncodedFormat::kBmp: return "BMP";
    case EncodedFormat::kIco: return "icon";
    case EncodedFormat::kUnknown: break;
  }
  return "image";
}

void Fail(std::string* failure, std::string text) {
  // Success leaves the string untouched, so callers must test the returned pointer, not the text.
  if (failure) *failure = std::move(text);
}

std::string SizeText(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

Codec::Codec(EncodedFormat format, std::vector<std::uint8_t> bytes, std::unique_ptr<Decoder> decoder, ImageInfo info)
    : format_(format), bytes_(std::move(bytes)), decoder_(std::move(decoder)), info_(info) {}

// Defined here because destroying the unique_ptr needs Decoder to be a complete type, and the
// header only declares it.
Codec::~Codec() = default;

std::unique_ptr<Codec> Codec::MakeFromData(std::span<const std::uint8_t> bytes, std::string* failure) {
  const EncodedFormat format = Sniff(bytes);
  if (format == EncodedFormat::kUnknown) {
    Fail(failure, "The data is in no image format the decoder reads.");
    return nullptr;
  }
  std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
  detail::HeaderInfo header;
  std::unique_ptr<Decoder> decoder;
  switch (format) {
    case EncodedFormat::kPng: decoder = detail::MakePngDecoder(copy, header); break;
    case EncodedFormat::kJpeg: decoder = detail::MakeJpegDecoder(copy, header); break;
    case EncodedFormat::kGif: decoder = detail::MakeGifDecoder(copy, header); break;
    case EncodedFormat::kBmp: decoder = detail::MakeBmpDecoder(copy, header); break;
    case EncodedFormat::kIco: decoder = detail::MakeIcoDecoder(copy, header); break;
    case EncodedFormat::kUnknown: break;
  }
  if (!decoder || !detail::AcceptableSize(header.width, header.height)) {
    Fail(failure, std::string("The ") + FormatName(format) +
                      " header is damaged, unsupported, or declares more pixels than its data holds.");
    return nullptr;
  }
  const std::uint64_t pixels = static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height);
  // Dividing the pixel count avoids the overflow that multiplying the byte count could bring. For
  // 100 bytes, 1280 x 1280 is 1638400 pixels, which divides to 100 and is refused; 1280 x 1279
  // divides to 99 and passes.
  if (pixels / kMaxPixelsPerByte >= bytes.size()) {
    Fail(failure, std::string("The ") + FormatName(format) + " header declares " +
                      SizeText(header.width, header.height) + " pixels, more than its " + std::to_string(bytes.size()) +
                      " bytes can hold.");
    return nullptr;
  }
  ImageInfo info{header.width, header.height, kPlatformColorType,
                 header.opaque ? AlphaType::kOpaque : AlphaType::kUnpremul};
  // The constructor is private, so std::make_unique cannot reach it. Moving the vector keeps its
  // buffer, so the bytes stay at the address the decoder was made with.
  return std::unique_ptr<Codec>(new Codec(format, std::move(copy), std::move(decoder), info));
}

CodecResult Codec::GetPixels(Bitmap& dst) const {
  // Only pixels and size are checked here; the colour and alpha types go to the decoder as they
  // are.
  if (!dst.HasPixels() || dst.Width() != info_.width || dst.Height() != info_.height) {
    return CodecResult::kInvalidParameters;
  }
  return decoder_->Decode(bytes_, dst);
}

std::unique_ptr<Bitmap> DecodeBitmap(std::span<const std::uint8_t> bytes, std::string* failure) {
  auto codec = Codec::MakeFromData(bytes, failure);
  if (!codec) return nullptr;
  ImageInfo info = codec->Info();
  // Opaque images keep their alpha type; only unpremultiplied ones are requested premultiplied.
  if (info.alphaType == AlphaType::kUnpremul) info.alphaType = AlphaType::kPremul;
  auto bitmap = std::make_unique<Bitmap>();
  if (!bitmap->TryAllocPixels(info)) {
    Fail(failure, "Out of memory for an image of " + SizeText(info.width, info.height) + " pixels.");
    return nullptr;
  }
  CodecResult result = codec->GetPixels(*bitmap);
  // Truncated data counts as success here, and the caller is not told that rows are lacking.
  if (result != CodecResult::kSuccess && result != CodecResult::kIncompleteInput) {
    Fail(failure, std::string("The ") + FormatName(codec->Format()) + " pixel data is damaged.");
    return nullptr;
  }
  return bitmap;
}

}  // namespace torvi::sk
