/*
 * Copies a path gradient brush and tells whether the bounds of its path are flat.
 */
#include "imaging/drawing/path_gradient_brush.h"

#include <cmath>
#include <limits>

#include "imaging/drawing/path_bounds.h"

namespace torvi::imaging {

// Clone() comes through here. The path gets its own copy, so an edit to one brush's path does not
// reach the other.
PathGradientBrush::PathGradientBrush(const PathGradientBrush& other)
    : TransformedBrush(other),
      centerPoint(other.centerPoint),
      centerColor(other.centerColor),
      surroundColors(other.surroundColors),
      interpolationColors(other.interpolationColors),
      blendFactors(other.blendFactors),
      blendPositions(other.blendPositions),
      wrapMode(other.wrapMode),
      path_(other.path_ ? std::shared_ptr<VectorPath>(other.path_->Clone()) : nullptr) {}

bool PathGradientBrush::HasArea() const {
  if (!path_ || path_->FigureCount() == 0) return true;
  const RectangleF bounds = PathBounds::Compute(path_.get(), 0, false);
  constexpr float kSmallest = std::numeric_limits<float>::denorm_min();
  // Only zero lies below the smallest positive float, so a side of 1e-40 still counts, and a NaN
  // side does not fail the test either.
  return !(std::fabs(bounds.width) < kSmallest || std::fabs(bounds.height) < kSmallest);
}

}  // namespace torvi::imaging
