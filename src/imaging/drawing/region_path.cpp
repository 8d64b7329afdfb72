/*
 * Turns a clip region's polygons into closed polyline figures of a new vector path, moving each
 * point array out of the temporary list that GetPolygons returns.
 */
#include "imaging/drawing/region_path.h"

#include <algorithm>

namespace torvi::imaging {

std::unique_ptr<VectorPath> RegionToPath(const Region& region) {
  auto path = std::make_unique<VectorPath>();
  for (std::vector<PointF>& points : region.GetPolygons()) {
    // GetPolygons repeats the first point at the end; the figure closes itself.
    if (points.size() > 1) points.pop_back();
    const PointF first = points.front();
    if (std::all_of(points.begin(), points.end(), [&](PointF p) { return p.x == first.x && p.y == first.y; })) {
      continue;
    }
    auto figure = std::make_shared<PathFigure>();
    // The array is moved away here, so the coincidence test has to come first.
    figure->AddSegment(std::make_shared<PolylineSegment>(std::move(points)));
    figure->SetClosed(true);
    path->AddFigure(std::move(figure));
  }
  return path;
}

}  // namespace torvi::imaging
