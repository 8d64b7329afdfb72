#pragma once
// The nominal size, frame origin and resolution of an image, read from its file header
// without decoding pixels.

#include <cstdint>
#include <span>

#include "foundation/io/stream.h"

namespace torvi::imaging {

struct ImageInfo {
  double dpiX = 96.0;
  double dpiY = 96.0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool dpiDefaulted = true;

  static ImageInfo FromBounds(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, double dpiX,
                              double dpiY);
  // Extents in EMU (914400 per inch).
  static ImageInfo FromFrame(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                             double extentX, double extentY);
  ImageInfo Clone() const { return *this; }

  // A missing resolution (either axis 0) becomes 96 x 96, marked as defaulted.
  void ApplyResolutionRule();
};

class ImageInfoReader {
 public:
  // The header information for a format code; the stream position is restored.
  static ImageInfo ReadImageInfo(Stream& stream, std::int32_t formatCode);
  static ImageInfo ReadIconInfo(Stream& stream, std::int32_t index);
};

}  // namespace torvi::imaging
