/*
 * Encodes into a local byte buffer and hands it to the stream only after the encoder succeeds, so
 * a failure cannot leave half an image in the stream.
 */
#include "platform/skia/sk_encoder.h"

#include "platform/skia/codec/encoder_internal.h"

namespace torvi::sk {

bool EncodeBitmap(const Bitmap& bitmap, DynamicMemoryWStream& stream, EncodedFormat format, int quality) {
  if (!bitmap.HasPixels()) return false;
  std::vector<std::uint8_t> bytes;
  bool ok = false;
  switch (format) {
    // Quality is not passed on here; it matters to JPEG alone.
    case EncodedFormat::kPng: ok = detail::EncodePng(bitmap, {}, bytes); break;
    case EncodedFormat::kJpeg: ok = detail::EncodeJpeg(bitmap, quality, bytes); break;
    default: return false;
  }
  if (ok) stream.Write(bytes);
  return ok;
}

bool EncodePng(const Bitmap& bitmap, DynamicMemoryWStream& stream, const PngEncoderOptions& options) {
  if (!bitmap.HasPixels()) return false;
  std::vector<std::uint8_t> bytes;
  if (!detail::EncodePng(bitmap, options, bytes)) return false;
  stream.Write(bytes);
  return true;
}

}  // namespace torvi::sk
