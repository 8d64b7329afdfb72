/*
 * Writes decoded rows into a bitmap and settles what happens when the input stops early. WriteRow
 * takes one row of four-byte unpremultiplied pixels at a time and converts it to the bitmap's
 * colour and alpha type. EndEarly handles a short input: it either refuses the image or has
 * FillRemainingRows paint the rows that never came.
 */
#include <cstring>

#include "platform/skia/codec/codec_internal.h"
#include "platform/skia/pixel_convert.h"

namespace torvi::sk::detail {

void WriteRow(Bitmap& dst, std::int32_t y, const std::uint8_t* src, RowLayout layout) {
  if (y < 0 || y >= dst.Height()) return;
  std::uint8_t* out = dst.Row(y);
  const std::int32_t width = dst.Width();
  const ColorType type = dst.ColorType();
  const bool premul = dst.AlphaType() == AlphaType::kPremul;
  // Equal byte order allows a bulk copy. Alpha is byte 3 in both layouts, so the premultiply pass
  // needn't know which of the other bytes is red.
  const bool sameOrder = (type == ColorType::kBgra8888 && layout == RowLayout::kBgra) ||
                         (type == ColorType::kRgba8888 && layout == RowLayout::kRgba);
  if (sameOrder) {
    std::memcpy(out, src, static_cast<std::size_t>(width) * 4);
    if (premul) {
      for (std::int32_t x = 0; x < width; ++x, out += 4) {
        unsigned a = out[3];
        // Scaling by 255 gives the same value back, so opaque pixels are skipped.
        if (a == 255) continue;
        out[0] = static_cast<std::uint8_t>(MulDiv255(out[0], a));
        out[1] = static_cast<std::uint8_t>(MulDiv255(out[1], a));
        out[2] = static_cast<std::uint8_t>(MulDiv255(out[2], a));
      }
    }
    return;
  }
  const int bpp = BytesPerPixel(type);
  for (std::int32_t x = 0; x < width; ++x, src += 4, out += bpp) {
    Color c = layout == RowLayout::kBgra ? ColorSetArgb(src[3], src[2], src[1], src[0])
                                         : ColorSetArgb(src[3], src[0], src[1], src[2]);
    StorePixel(type, dst.AlphaType(), out, c);
  }
}

void FillRemainingRows(Bitmap& dst, std::int32_t fromRow) {
  // An opaque bitmap must not receive alpha 0, hence black there.
  const Color fill = dst.IsOpaque() ? kColorBlack : kColorTransparent;
  const int bpp = BytesPerPixel(dst.ColorType());
  for (std::int32_t y = fromRow < 0 ? 0 : fromRow; y < dst.Height(); ++y) {
    std::uint8_t* out = dst.Row(y);
    for (std::int32_t x = 0; x < dst.Width(); ++x, out += bpp) StorePixel(dst.ColorType(), dst.AlphaType(), out, fill);
  }
}

CodecResult EndEarly(Bitmap& dst, std::int32_t fromRow, std::size_t fileBytes) {
  // Clamping keeps the subtraction below from going negative. A 100 by 50 bitmap stopped at row 20
  // needs 100 * 30 = 3000 padding pixels; if that passes the limit for the file's size, the error
  // returns before any row is filled.
  const std::int32_t from = std::clamp(fromRow, 0, dst.Height());
  const std::uint64_t padding = std::uint64_t(dst.Width()) * std::uint64_t(dst.Height() - from);
  if (padding > MaxPaddingPixels(fileBytes)) return CodecResult::kErrorInInput;
  FillRemainingRows(dst, from);
  return CodecResult::kIncompleteInput;
}

}  // namespace torvi::sk::detail
