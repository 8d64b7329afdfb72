#pragma once
// The EMF+ units of measure turned into device pixels at the logical resolution that
// the EMF+ header gives (96 dpi until then).

#include <cstdint>

#include "foundation/values/geometry.h"

namespace torvi::metafile {

enum EmfPlusUnit : std::int32_t {
  kUnitWorld = 0,
  kUnitDisplay = 1,
  kUnitPixel = 2,
  kUnitPoint = 3,
  kUnitInch = 4,
  kUnitDocument = 5,
  kUnitMillimeter = 6,
};

class EmfPlusUnitConverter {
 public:
  // Lengths in units 0..6 as pixels, in double precision with dpiX; other units are an
  // ArgumentOutOfRangeException.
  double ToPixels(double length, std::int32_t unit) const;
  // The edges converted one by one; the extents are their differences in float.
  RectangleF RectToPixels(RectangleF rect, std::int32_t unit) const;

  double dpiX = 96.0;
  double dpiY = 96.0;  // kept from the header, not used by the conversions
};

}  // namespace torvi::metafile
