#pragma once
// Adapters between the drawing model and the 2D layer: matrices, paths both ways,
// flat point lists, and regions as paths.

#include <memory>

#include "foundation/byte_reader.h"
#include "foundation/collections/lists.h"
#include "imaging/drawing/region.h"
#include "imaging/drawing/vector_path.h"
#include "imaging/geometry/matrix2d.h"
#include "platform/skia/sk_matrix.h"
#include "platform/skia/sk_path.h"

namespace torvi::rendering {

// scale-x m11, skew-x m21, translate-x dx, skew-y m12, scale-y m22, translate-y dy.
sk::Matrix ToSkMatrix(const imaging::Matrix2D& matrix);

class PathConverter {
 public:
  // Fill mode 1 gives a winding path, any other even-odd. Open figures stay open;
  // a closed figure is closed when it drew at least one point.
  static std::unique_ptr<sk::Path> CreateSkPath(const imaging::VectorPath& path);
  // Fill mode 0; every contour comes back closed (the layer's path is walked with
  // forced closing). Quadratics and conics are raised to cubics so no curve is lost.
  static std::unique_ptr<imaging::VectorPath> FromSkPath(const sk::Path& path);
  // The outline as points: curves sampled about one unit apart along the first
  // contour, lines as their points. Without force, several contours give no points.
  static PointList ToPointList(const sk::Path& path, bool force);
  static bool HasSeveralContours(const sk::Path& path);
};

// One closed figure per polygon of the region. No region: ArgumentNullException.
std::unique_ptr<imaging::VectorPath> RegionToPath(const imaging::Region* region);

}  // namespace torvi::rendering
