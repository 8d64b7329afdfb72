#pragma once
// The first image directory of a TIFF file, or of the TIFF structure inside a JPEG's
// EXIF block: the few tags the header reader needs.

#include <cstdint>
#include <vector>

#include "foundation/byte_reader.h"

namespace torvi::imaging {

class TiffTagReader {
 public:
  // Parses the directory of the TIFF structure starting at the reader's position. A
  // structure without the magic number 42 leaves the defaults.
  explicit TiffTagReader(ByteReader& reader);

  std::uint32_t imageWidth = 0;
  std::uint32_t imageLength = 0;
  std::vector<std::uint16_t> bitsPerSample{0};
  std::uint16_t compression = 1;
  std::uint16_t photometric = 0x7FFF;
  std::uint16_t samplesPerPixel = 1;
  double xResolution = 0.0;
  double yResolution = 0.0;
  std::uint16_t planarConfiguration = 1;
  std::uint16_t resolutionUnit = 2;
  std::uint16_t inkSet = 1;
  std::uint16_t numberOfInks = 4;
};

}  // namespace torvi::imaging
