#pragma once
// Path gradients rasterised into a 100 × 100 tile that a bitmap shader stretches over
// the outline's bounds and through the brush transform. PathGradientRenderer shades by
// the distance from the centre towards the outline along the ray through each pixel;
// SurroundGradientRenderer splits the outline into a fan of triangles around the centre
// and shades each from its corner colours, pixel by pixel straight into the tile.

#include <memory>
#include <optional>
#include <vector>

#include "foundation/collections/lists.h"
#include "imaging/drawing/gradient_stops.h"
#include "imaging/drawing/path_gradient_brush.h"
#include "imaging/geometry/matrix2d.h"
#include "platform/skia/sk_bitmap.h"
#include "platform/skia/sk_path.h"
#include "platform/skia/sk_shader.h"

namespace torvi::rendering {

class PathGradientRenderer {
 public:
  static constexpr std::int32_t kTileSize = 100;

  explicit PathGradientRenderer(std::unique_ptr<sk::Path> path);

  void SetCenterPoint(PointF point);
  void SetTransform(const imaging::Matrix2D& transform) { transform_ = transform; }
  void SetWrapMode(std::int32_t mode) { wrapMode_ = mode; }
  void SetOuterColor(sk::Color color) { outerColor_ = color; }
  void SetCenterColor(sk::Color color) { centerColor_ = color; }
  // An absent or empty list raises ArgumentException. Clears the stops.
  void SetSurroundColors(const std::vector<sk::Color>* colors);
  void SetInterpolationColors(const imaging::GradientStops& stops);

  // Renders the tile, hands it out and returns the shader on it.
  std::shared_ptr<sk::Shader> RenderShader(std::shared_ptr<const sk::Bitmap>& tile);
  std::unique_ptr<sk::Bitmap> RenderTile();
  sk::Color ColorAt(double ratio) const;
  std::int32_t FindStop(double b) const;
  static sk::Color Lerp(double t, sk::Color to, sk::Color from);
  sk::TileMode TileMode() const;

  std::int32_t CenterX() const { return centerX_; }
  std::int32_t CenterY() const { return centerY_; }

 private:
  RectangleF BoundsRect() const;

  std::unique_ptr<sk::Path> path_;
  imaging::Matrix2D transform_;
  sk::Rect bounds_;
  std::int32_t centerX_ = 0;
  std::int32_t centerY_ = 0;
  std::int32_t wrapMode_ = 0;
  sk::Color outerColor_ = 0xFFFFFFFF;
  sk::Color centerColor_ = 0;
  std::optional<std::vector<sk::Color>> surroundColors_;
  std::optional<std::vector<float>> positions_;
  std::optional<std::vector<sk::Color>> stopColors_;
  bool stopsValid_ = false;
};

class SurroundGradientRenderer {
 public:
  // What shading one tile took: the triangles with area, and the pixels they shaded
  // (those whose centre they hold, so about the tile's area for a fan over the outline,
  // wherever its corners lie).
  struct Work {
    std::int32_t triangles = 0;
    std::int64_t pixelsShaded = 0;
  };

  // The 100 × 100 tile of the brush over bounds (the outline's bounds).
  static std::unique_ptr<sk::Bitmap> Render(const imaging::PathGradientBrush& brush, RectangleF bounds);
  // The tile's colours, unpremultiplied ARGB in row-major order: each pixel shaded at its
  // centre from the fan triangle holding it, and the pixels outside every triangle in the
  // colour of the nearest shaded one.
  static std::vector<sk::Color> Shade(const imaging::PathGradientBrush& brush, RectangleF bounds, Work* work = nullptr);
};

// Path space → tile space.
std::unique_ptr<imaging::Matrix2D> TileMapping(RectangleF bounds);
// The shader's local matrix: tile → bounds, then the brush transform.
sk::Matrix TileLocalMatrix(RectangleF bounds, const imaging::Matrix2D* transform);
// A new premultiplied tile; "Unable to allocate pixels for the bitmap." when that fails.
std::unique_ptr<sk::Bitmap> NewTile();

}  // namespace torvi::rendering
