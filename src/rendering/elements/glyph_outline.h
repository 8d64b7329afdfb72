#pragma once
// Glyph outlines to paths. The outline type is the font layer's (fonts/glyf), in its
// outline units: contours of points with on-curve flags, off-curve points quadratic
// controls unless marked cubic, two quadratic controls in a row implying the on-curve
// point between them.

#include <memory>

#include "fonts/glyf/glyph_outline.h"

namespace torvi::imaging {

class PathElement;

using fonts::GlyphOutline;
using fonts::GlyphOutlinePoint;
using fonts::GlyphShape;

// The outline as a path element without pen or brush: one closed figure per contour,
// starting with a line vertex at the contour's first on-curve point (or the implied
// point before it) and ending back there. flipY negates every y.
std::unique_ptr<PathElement> ShapeToPathElement(const GlyphShape& shape, bool flipY);

}  // namespace torvi::imaging
