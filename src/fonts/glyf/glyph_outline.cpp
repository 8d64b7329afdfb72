/*
 * Turns font-unit points into a glyph outline of saturating 32-bit integers. ForUnitsPerEm fixes
 * the scale first, AddPoint then converts each point, advances the pen and tracks the minimum, and
 * ShiftTo uses that minimum to move the finished outline. Out-of-range values stick at the integer
 * limits instead of wrapping.
 */
#include "fonts/glyf/glyph_outline.h"

#include <algorithm>
#include <cmath>

namespace torvi::fonts {

namespace {

// The sum is formed in 64 bits, where two 32-bit values cannot overflow, and only then clamped.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t{a} + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

GlyphOutline GlyphOutline::ForUnitsPerEm(std::uint16_t unitsPerEm) {
  GlyphOutline outline;
  // An em of 0 counts as 1, which avoids a division by zero.
  outline.scale = 1024.0f / static_cast<float>(std::max<std::uint16_t>(unitsPerEm, 1));
  return outline;
}

// With an em of 1000 the scale is about 1.024, so 500 becomes 10240.
std::int32_t GlyphOutline::ToOutlineUnits(double value) const {
  // The scale is kept as the float it is stored as; the product is formed in double so
  // that an em of 2048 gives exactly 10 x v.
  const double scaled = std::nearbyint(value * static_cast<double>(scale) * 20.0);
  // The negated test also catches NaN, which compares false with everything and so gives the
  // smallest int; casting it would be undefined.
  if (!(scaled >= std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (scaled >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(scaled);
}

void GlyphOutline::AddPoint(double x, double y, bool onCurve, bool endsContour, bool absolute) {
  const std::int32_t X = ToOutlineUnits(x);
  const std::int32_t Y = ToOutlineUnits(y);
  // The smallest int has no positive counterpart, so the pen is raised by one before negation if
  // it sits there.
  const std::int32_t stepX =
      absolute ? SaturatingAdd(X, -std::max(penX, -std::numeric_limits<std::int32_t>::max())) : X;
  const std::int32_t stepY =
      absolute ? SaturatingAdd(Y, -std::max(penY, -std::numeric_limits<std::int32_t>::max())) : Y;
  penX = absolute ? X : SaturatingAdd(penX, stepX);
  penY = absolute ? Y : SaturatingAdd(penY, stepY);
  // The pen has already moved here, so a following relative point steps from the skipped position,
  // while the minimum ignores it.
  if (endsContour && !points.empty() && points.back().endsContour) return;
  minX = std::min(minX, penX);
  minY = std::min(minY, penY);
  points.push_back(GlyphOutlinePoint{penX, penY, onCurve, endsContour, false, stepX, stepY});
}

void GlyphOutline::ShiftTo(double x, double y) {
  // Without points the minimum is still the largest int and would give a meaningless shift.
  if (points.empty()) return;
  const std::int32_t shiftX =
      SaturatingAdd(ToOutlineUnits(x), -std::max(minX, -std::numeric_limits<std::int32_t>::max()));
  const std::int32_t shiftY =
      SaturatingAdd(ToOutlineUnits(y), -std::max(minY, -std::numeric_limits<std::int32_t>::max()));
  if (shiftX == 0 && shiftY == 0) return;
  for (auto& point : points) {
    point.x = SaturatingAdd(point.x, shiftX);
    point.y = SaturatingAdd(point.y, shiftY);
  }
}

const GlyphOutlinePoint* GlyphOutline::PointAt(std::int64_t index) const {
  if (index < 0 || index >= static_cast<std::int64_t>(points.size())) return nullptr;
  return &points[static_cast<std::size_t>(index)];
}

}  // namespace torvi::fonts
