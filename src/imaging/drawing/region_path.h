#pragma once
// A clip region as a vector path, for the drawing tree's clip groups.

#include <memory>

#include "imaging/drawing/region.h"
#include "imaging/drawing/vector_path.h"

namespace torvi::imaging {

// One closed polyline figure per polygon of the region. Polygons whose points all
// coincide (what Region::Reset leaves) enclose nothing and give no figure, so an empty
// region gives a path without figures.
std::unique_ptr<VectorPath> RegionToPath(const Region& region);

}  // namespace torvi::imaging
