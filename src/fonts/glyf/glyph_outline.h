#pragma once
// Glyph outlines as point lists: what the glyf reader produces and the rendering layer
// turns into paths. Coordinates are in twentieths of a unit of a 1024-unit em, so an
// outline does not depend on its font's em size: a font-unit value v is stored as
// round(v x scale x 20) with scale = 1024 / unitsPerEm, halves to even.
//
// Contours are runs of points, the last of each marked. Off-curve points are
// quadratic controls (TrueType) unless marked cubic, and two quadratic controls in a
// row imply the on-curve point between them.

#include <cstdint>
#include <limits>
#include <vector>

namespace torvi::fonts {

struct GlyphOutlinePoint {
  std::int32_t x = 0;  // absolute position
  std::int32_t y = 0;
  bool onCurve = true;
  bool endsContour = false;  // the last point of the outline ends its contour regardless
  bool cubic = false;        // an off-curve point of a cubic curve; glyf outlines never set it
  std::int32_t dx = 0;       // step from the previous pen position
  std::int32_t dy = 0;
};

struct GlyphOutline {
  std::vector<GlyphOutlinePoint> points;
  std::int32_t penX = 0;
  std::int32_t penY = 0;
  // Over the stored points; the largest int while there are none.
  std::int32_t minX = std::numeric_limits<std::int32_t>::max();
  std::int32_t minY = std::numeric_limits<std::int32_t>::max();
  float scale = 1.0f;  // outline units per font unit / 20: 1024 / unitsPerEm

  static GlyphOutline ForUnitsPerEm(std::uint16_t unitsPerEm);

  // One font-unit value in outline units.
  std::int32_t ToOutlineUnits(double value) const;

  // x and y are font units. An absolute point lands where they say; a relative one is
  // a step from the pen. A point that ends a contour right after a point that ended one
  // (a one-point contour after another contour) is not stored, though the pen moves.
  void AddPoint(double x, double y, bool onCurve, bool endsContour, bool absolute);
  // Moves every stored point so the minimum lands on (x, y), given in font units.
  void ShiftTo(double x, double y);
  // Null outside 0 to count - 1.
  const GlyphOutlinePoint* PointAt(std::int64_t index) const;
};

struct GlyphShape {
  GlyphOutline outline;
};

}  // namespace torvi::fonts
