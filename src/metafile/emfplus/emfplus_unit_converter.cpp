#include "metafile/emfplus/emfplus_unit_converter.h"

#include "foundation/errors.h"

namespace torvi::metafile {

double EmfPlusUnitConverter::ToPixels(double length, std::int32_t unit) const {
  switch (unit) {
    case kUnitWorld:
    case kUnitDisplay:
    case kUnitPixel: return length;
    case kUnitPoint: return length / 72.0 * dpiX;
    case kUnitInch: return length * dpiX;
    case kUnitDocument: return length / 300.0 * dpiX;
    case kUnitMillimeter: return length * dpiX / 25.4;
    default: throw ArgumentOutOfRangeException("The EMF+ unit of measure is not known.", "unit");
  }
}

RectangleF EmfPlusUnitConverter::RectToPixels(RectangleF rect, std::int32_t unit) const {
  const auto left = static_cast<float>(ToPixels(rect.x, unit));
  const auto top = static_cast<float>(ToPixels(rect.y, unit));
  const auto right = static_cast<float>(ToPixels(static_cast<double>(rect.x) + rect.width, unit));
  const auto bottom = static_cast<float>(ToPixels(static_cast<double>(rect.y) + rect.height, unit));
  return RectangleF{left, top, right - left, bottom - top};
}

}  // namespace torvi::metafile
