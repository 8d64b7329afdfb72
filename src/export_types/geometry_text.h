#pragma once
// The text forms of the geometry values, numbers written under the current culture:
// "{X=1,Y=2}" for Point but "{X=1.5, Y=2}" for PointF, "{Width=1, Height=2}" for both
// sizes, "{X=1,Y=2,Width=3,Height=4}" for both rectangles.

#include <string>

#include "foundation/values/geometry.h"

namespace torvi::types {

std::u16string ToText(Point p);
std::u16string ToText(PointF p);
std::u16string ToText(Size s);
std::u16string ToText(SizeF s);
std::u16string ToText(const Rectangle& r);
std::u16string ToText(const RectangleF& r);

}  // namespace torvi::types
