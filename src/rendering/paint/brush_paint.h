#pragma once
// A brush of the drawing model turned into a paint of the 2D layer: anti-aliased
// fill, with the shader and the bitmap behind it for the kinds that need them. The
// shader holds its bitmap by shared ownership, so a paint copied out of a BrushPaint
// (a pen's stroke paint, say) keeps both alive on its own.

#include <memory>
#include <vector>

#include "foundation/object.h"
#include "imaging/drawing/brush.h"
#include "imaging/drawing/path_gradient_brush.h"
#include "platform/skia/sk_bitmap.h"
#include "platform/skia/sk_paint.h"
#include "platform/skia/sk_shader.h"

namespace torvi::rendering {

class BrushPaint : public Object {
 public:
  BrushPaint();
  ~BrushPaint() override = default;

  sk::Paint& GetPaint() { return paint_; }
  const sk::Paint& GetPaint() const { return paint_; }
  const std::shared_ptr<sk::Shader>& GetShader() const { return shader_; }
  const std::shared_ptr<const sk::Bitmap>& GetBitmap() const { return bitmap_; }
  // Drops shader, bitmap and paint settings; safe to call twice.
  void Dispose();

 protected:
  // Stores the shader and sets it on the paint. A null shader (no bitmap, say)
  // raises ArgumentNullException.
  void SetShader(std::shared_ptr<sk::Shader> shader);
  void SetBitmap(std::shared_ptr<const sk::Bitmap> bitmap) { bitmap_ = std::move(bitmap); }

 private:
  sk::Paint paint_;
  std::shared_ptr<sk::Shader> shader_;
  std::shared_ptr<const sk::Bitmap> bitmap_;
};

class SolidBrushPaint final : public BrushPaint {
 public:
  explicit SolidBrushPaint(const imaging::SolidBrush& brush);
  // A plain colour, for code that paints pixels one by one.
  explicit SolidBrushPaint(sk::Color color);
};

class HatchBrushPaint final : public BrushPaint {
 public:
  explicit HatchBrushPaint(const imaging::HatchBrush& brush);
};

class TextureBrushPaint final : public BrushPaint {
 public:
  explicit TextureBrushPaint(const imaging::TextureBrush& brush);
  const std::vector<std::uint8_t>& PngBytes() const { return png_; }

 private:
  std::vector<std::uint8_t> png_;
};

class LinearGradientPaint final : public BrushPaint {
 public:
  explicit LinearGradientPaint(const imaging::GradientBrush& brush);
  const std::vector<float>& Positions() const { return positions_; }
  const std::vector<sk::Color>& Colors() const { return colors_; }
  RectangleF Rect() const { return rect_; }
  sk::Point StartPoint() const { return start_; }
  sk::Point EndPoint() const { return end_; }

 private:
  std::vector<float> positions_;
  std::vector<sk::Color> colors_;
  RectangleF rect_{};
  sk::Point start_{};
  sk::Point end_{};
};

class PathGradientPaint final : public BrushPaint {
 public:
  explicit PathGradientPaint(const imaging::PathGradientBrush& brush);
  const imaging::PathGradientBrush& SourceBrush() const { return *brush_; }

 private:
  std::unique_ptr<imaging::PathGradientBrush> brush_;
};

class BrushPaintFactory {
 public:
  // Null for no brush; otherwise CreatePaint.
  static std::unique_ptr<BrushPaint> GetPaint(const imaging::Brush* brush);
  // Kinds 0..4; any other kind raises ArgumentException, a kind that does not match
  // the brush's class InvalidCastException.
  static std::unique_ptr<BrushPaint> CreatePaint(const imaging::Brush& brush);
};

// PNG bytes of a bitmap; empty when it cannot be encoded.
std::vector<std::uint8_t> EncodePng(const sk::Bitmap& bitmap);

// Tile modes of a wrap mode for bitmap shaders: 0 repeat, 1 mirror x, 2 mirror y,
// 3 mirror both, anything else clamp.
void WrapModeTileModes(std::int32_t wrapMode, sk::TileMode& tileX, sk::TileMode& tileY);

}  // namespace torvi::rendering
