#pragma once
// Path simplification: the area a path fills, as contours that never overlap or cross.

#include "platform/skia/sk_path.h"

namespace torvi::sk {

// out becomes the union of the path's contours under its fill rule (winding or even-odd;
// an inverse rule is read as its plain one), flattened to straight lines within a
// hundredth of a unit, as closed, non-overlapping contours with winding fill. Returns
// false and leaves out empty for a path with non-finite points.
bool Simplify(const Path& path, Path& out);

}  // namespace torvi::sk
