/*
 * Each ToText overload joins fixed labels with its members, which the two Field overloads convert:
 * integers as decimal digits, floats as the shortest text that reads back the same. Separators
 * between members are literals, so under a decimal-comma culture a PointF of 1.5 and 2 gives
 * "{X=1,5, Y=2}".
 */
#include "export_types/geometry_text.h"

#include "export_types/formatting.h"

namespace torvi::types {
namespace {

std::u16string Field(std::int32_t value) { return FormatInteger(value); }
std::u16string Field(float value) { return FormatSingle(value); }

}  // namespace

std::u16string ToText(Point p) { return u"{X=" + Field(p.x) + u",Y=" + Field(p.y) + u"}"; }
std::u16string ToText(PointF p) { return u"{X=" + Field(p.x) + u", Y=" + Field(p.y) + u"}"; }
std::u16string ToText(Size s) { return u"{Width=" + Field(s.width) + u", Height=" + Field(s.height) + u"}"; }
std::u16string ToText(SizeF s) { return u"{Width=" + Field(s.width) + u", Height=" + Field(s.height) + u"}"; }
std::u16string ToText(const Rectangle& r) {
  return u"{X=" + Field(r.x) + u",Y=" + Field(r.y) + u",Width=" + Field(r.width) + u",Height=" + Field(r.height) + u"}";
}
std::u16string ToText(const RectangleF& r) {
  return u"{X=" + Field(r.x) + u",Y=" + Field(r.y) + u",Width=" + Field(r.width) + u",Height=" + Field(r.height) + u"}";
}

}  // namespace torvi::types
