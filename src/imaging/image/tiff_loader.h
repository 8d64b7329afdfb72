#pragma once
// Decoding the first page of a TIFF file through libtiff's RGBA interface.

#include <cstdint>
#include <memory>

#include "foundation/io/stream.h"

namespace torvi::imaging {

// One 32-bit premultiplied pixel per value, rows top to bottom, in the byte order of
// the platform colour type (B, G, R, A in memory).
struct TiffRaster {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::unique_ptr<std::uint32_t[]> pixels;
};

class TiffLoader {
 public:
  // The first page, upright (top-left orientation). Returns a raster without pixels
  // when libtiff cannot read them; throws when the file cannot be opened, lacks its
  // dimensions, is larger than the pixel cap or declares more pixels than its strips
  // can hold. The caller's stream stays open.
  static TiffRaster Load(Stream& stream);
};

}  // namespace torvi::imaging
