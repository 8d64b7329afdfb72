#pragma once
// The path gradient: colours shading from a centre point out to a boundary path.

#include <memory>
#include <optional>
#include <vector>

#include "imaging/drawing/brush.h"
#include "imaging/drawing/vector_path.h"

namespace torvi::imaging {

class PathGradientBrush final : public TransformedBrush {
 public:
  PathGradientBrush() : TransformedBrush(kPathGradientBrush) {}
  explicit PathGradientBrush(std::shared_ptr<VectorPath> path)
      : TransformedBrush(kPathGradientBrush), path_(std::move(path)) {}
  // Copies the brush and deep-copies its path.
  PathGradientBrush(const PathGradientBrush& other);

  const std::shared_ptr<VectorPath>& GetPath() const { return path_; }
  void SetPath(std::shared_ptr<VectorPath> path) { path_ = std::move(path); }

  PointF centerPoint{};
  ColorRef centerColor;  // may be absent
  std::optional<std::vector<std::uint32_t>> surroundColors;
  std::optional<std::vector<ColorStop>> interpolationColors;
  std::optional<FloatList> blendFactors;
  std::optional<FloatList> blendPositions;
  std::int32_t wrapMode = kWrapClamp;

  // True when there is no path, the path has no figures, or its bounds have a width and
  // a height that are not zero.
  bool HasArea() const;

  std::unique_ptr<Brush> Clone() const override { return std::make_unique<PathGradientBrush>(*this); }

 private:
  std::shared_ptr<VectorPath> path_;
};

}  // namespace torvi::imaging
