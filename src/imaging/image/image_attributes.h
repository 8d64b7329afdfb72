#pragma once
// Colour adjustments applied to a bitmap: a colour remap table, a 5 x 5 colour matrix,
// a black-and-white threshold and an opacity. Every operation takes its input bitmap
// over; when it has nothing to do it hands the same bitmap back, otherwise a new one
// (the input is then released).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "imaging/drawing/brush.h"
#include "imaging/drawing/color_matrix.h"
#include "platform/skia/sk_bitmap.h"

namespace torvi::imaging {

// The pixels of a bitmap as unpremultiplied ARGB words, rows top to bottom, read once
// when the accessor is made and written back by Commit.
class PixelAccessor {
 public:
  explicit PixelAccessor(sk::Bitmap& bitmap) : bitmap_(bitmap), pixels_(bitmap.ReadUnpremulArgb()) {}

  std::size_t Count() const { return pixels_.size(); }
  std::uint32_t GetPixel(std::size_t index) const { return pixels_.at(index); }
  void SetPixel(std::size_t index, std::uint32_t argb) { pixels_.at(index) = argb; }
  // Only the low 8 bits of each channel are used.
  void SetPixel(std::size_t index, std::int32_t alpha, std::int32_t red, std::int32_t green, std::int32_t blue);
  void Commit();

 private:
  sk::Bitmap& bitmap_;
  std::vector<std::uint32_t> pixels_;
};

using BitmapPtr = std::unique_ptr<sk::Bitmap>;

class ImageAttributes {
 public:
  // Remap, then matrix, then threshold. Never throws: on any failure the input comes
  // back. Missing tables and matrices are filled into the attributes as the empty
  // table and the identity.
  static BitmapPtr Apply(BitmapPtr bitmap, ImageColorAttributes& attributes);
  // pairs: old0, new0, old1, new1, ...; the first pair whose old colour equals a pixel
  // (alpha included) recolours it. A list of odd length fails with
  // IndexOutOfRangeException when its unpaired last colour is reached.
  static BitmapPtr RemapColors(std::span<const std::uint32_t> pairs, BitmapPtr bitmap);
  static BitmapPtr RemapColorsFromTable(const ColorRemapTable* table, BitmapPtr bitmap);
  static BitmapPtr ApplyColorMatrix(const ColorMatrix5x5* matrix, BitmapPtr bitmap);
  // Off outside 0..1: a pixel with any channel at or above threshold x 255 becomes white,
  // others black; alpha is kept.
  static BitmapPtr ApplyThreshold(float threshold, BitmapPtr bitmap);
  // Only 0 <= opacity < 1 acts: alpha is multiplied by floor(opacity x 255) / 255.
  static BitmapPtr ApplyOpacity(float opacity, BitmapPtr bitmap);
};

}  // namespace torvi::imaging
