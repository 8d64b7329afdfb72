#pragma once
// Glyph outlines in a neutral form, in font units, as the font layer hands them over:
// contours of points with on-curve flags. Off-curve points are quadratic controls
// (TrueType) unless marked cubic (CFF), and two quadratic controls in a row imply the
// on-curve point between them.

#include <cstdint>
#include <memory>
#include <vector>

namespace torvi::imaging {

class PathElement;

struct GlyphOutlinePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool onCurve = true;
  bool endsContour = false;  // the last point of the outline ends its contour regardless
  bool cubic = false;        // an off-curve point of a cubic curve
};

struct GlyphOutline {
  std::vector<GlyphOutlinePoint> points;
};

struct GlyphShape {
  GlyphOutline outline;
};

// The outline as a path element without pen or brush: one closed figure per contour,
// starting with a line vertex at the contour's first on-curve point (or the implied
// point before it) and ending back there. flipY negates every y.
std::unique_ptr<PathElement> ShapeToPathElement(const GlyphShape& shape, bool flipY);

}  // namespace torvi::imaging
