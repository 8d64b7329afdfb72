#pragma once
// Path simplification: the area a path fills, as contours that never overlap or cross;
// and the area a paint's stroke of a path covers, as such contours.

#include "platform/skia/sk_paint.h"
#include "platform/skia/sk_path.h"

namespace torvi::sk {

// out becomes the union of the path's contours under its fill rule (winding or even-odd;
// an inverse rule is read as its plain one), flattened to straight lines within a
// hundredth of a unit, as closed, non-overlapping contours with winding fill. Returns
// false and leaves out empty for a path with non-finite points.
bool Simplify(const Path& path, Path& out);

// out becomes the outline of the paint's stroke of the path (its path effect applied
// first, then its width, join, miter limit and cap; closed contours stroked all round),
// flattened as Simplify flattens, as closed, non-overlapping contours with winding fill.
// A hairline is outlined one unit wide. Returns false and leaves out empty for a path
// with non-finite points or a non-finite width.
bool FillPathWithPaint(const Path& path, const Paint& paint, Path& out);

}  // namespace torvi::sk
