#pragma once
// The encoders behind EncodeBitmap. Internal to the layer.

#include <cstdint>
#include <vector>

#include "platform/skia/sk_bitmap.h"
#include "platform/skia/sk_encoder.h"

namespace torvi::sk::detail {

// Each appends a whole file to out; false on failure.
bool EncodePng(const Bitmap& bitmap, const PngEncoderOptions& options, std::vector<std::uint8_t>& out);
bool EncodeJpeg(const Bitmap& bitmap, int quality, std::vector<std::uint8_t>& out);

// Row y as unpremultiplied BGRA in scratch (width × 4 bytes); returns scratch.
const std::uint8_t* UnpremulBgraRow(const Bitmap& bitmap, std::int32_t y, std::uint8_t* scratch);

}  // namespace torvi::sk::detail
