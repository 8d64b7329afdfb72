#pragma once
// The bounds of a whole path, widened on each side (by half a pen width, say).

#include "foundation/values/geometry.h"

namespace torvi::imaging {

class VectorPath;

struct PathBounds {
  // An absent path gives the empty rectangle. With keepFlatSides a flat piece (a
  // horizontal or vertical line) is widened across its length only.
  static RectangleF Compute(VectorPath* path, float amount, bool keepFlatSides);
};

}  // namespace torvi::imaging
