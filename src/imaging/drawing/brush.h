#pragma once
// The fill descriptions of the drawing model. Plain data: the metafile players fill them
// in, the paint conversion reads them. Clone is a member-wise copy; what it shares and
// what it copies is told per class.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/object.h"
#include "foundation/values/geometry.h"
#include "imaging/drawing/argb_color.h"
#include "imaging/geometry/matrix2d.h"

namespace torvi::imaging {

enum BrushKind : std::int32_t {
  kSolidBrush = 0,
  kHatchBrush = 1,
  kTextureBrush = 2,
  kLinearGradientBrush = 3,
  kPathGradientBrush = 4,
};

enum WrapMode : std::int32_t {
  kWrapTile = 0,
  kWrapTileFlipX = 1,
  kWrapTileFlipY = 2,
  kWrapTileFlipXY = 3,
  kWrapClamp = 4,
};

// One entry of a colour remap table.
struct ColorRemap {
  std::uint32_t oldColor = 0;
  std::uint32_t newColor = 0;
};
using ColorRemapTable = std::vector<ColorRemap>;

// One interpolation stop of a gradient.
struct ColorStop {
  float position = 0;
  std::uint32_t color = 0;
};

using FloatList = std::vector<float>;

class Brush : public Object {
 public:
  std::int32_t Kind() const { return kind_; }
  virtual std::unique_ptr<Brush> Clone() const = 0;

 protected:
  explicit Brush(std::int32_t kind) : kind_(kind) {}
  Brush(const Brush&) = default;
  Brush& operator=(const Brush&) = default;

  // Absent colours are refused: every colour a brush holds is required.
  static ColorRef RequireColor(ColorRef color, const char* paramName);

 private:
  std::int32_t kind_;
};

class SolidBrush final : public Brush {
 public:
  explicit SolidBrush(ColorRef color);
  const ColorRef& GetColor() const { return color_; }
  void SetColor(ColorRef color);
  std::unique_ptr<Brush> Clone() const override { return std::make_unique<SolidBrush>(*this); }

 private:
  ColorRef color_;
};

class HatchBrush final : public Brush {
 public:
  // The styles that have a pattern: 0..52.
  static constexpr std::int32_t kStyleCount = 53;
  static bool IsKnownStyle(std::int32_t style) { return style >= 0 && style < kStyleCount; }

  HatchBrush(std::int32_t hatchStyle, ColorRef foreground, ColorRef background);
  std::int32_t HatchStyle() const { return hatchStyle_; }
  void SetHatchStyle(std::int32_t style) { hatchStyle_ = style; }
  const ColorRef& GetForegroundColor() const { return foreground_; }
  const ColorRef& GetBackgroundColor() const { return background_; }
  void SetForegroundColor(ColorRef color);
  void SetBackgroundColor(ColorRef color);
  std::unique_ptr<Brush> Clone() const override { return std::make_unique<HatchBrush>(*this); }

 private:
  std::int32_t hatchStyle_ = 0;  // 0..52
  ColorRef background_;
  ColorRef foreground_;
};

// A brush with a transform of its own, created as the identity the first time it is
// asked for.
class TransformedBrush : public Brush {
 public:
  Matrix2D& GetTransform() const;
  // The transform when one has been made or set, else null.
  const Matrix2D* PeekTransform() const { return transform_.get(); }
  void SetTransform(const Matrix2D& m) { transform_ = m.Clone(); }

 protected:
  explicit TransformedBrush(std::int32_t kind) : Brush(kind) {}
  // The copy's transform is a clone of the source's GetTransform(), so copying gives the
  // source an identity transform when it had none.
  TransformedBrush(const TransformedBrush& other);
  TransformedBrush& operator=(const TransformedBrush&) = delete;

 private:
  mutable std::unique_ptr<Matrix2D> transform_;
};

class Bitmap;

class TextureBrush final : public TransformedBrush {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // Opacity that means "no opacity change": the lowest finite float.
  static constexpr float kNoOpacity = -3.4028235E38f;

  TextureBrush(std::shared_ptr<const Bytes> imageBytes, std::int32_t wrapMode);

  std::int32_t GetWrapMode() const { return wrapMode_; }
  void SetWrapMode(std::int32_t mode) { wrapMode_ = mode; }
  const std::shared_ptr<const Bytes>& ImageBytes() const { return imageBytes_; }
  float Opacity() const { return opacity_; }
  void SetOpacity(float opacity) {
    opacity_ = opacity;
    picture_.reset();
  }
  RectangleF SourceRect() const { return sourceRect_; }
  void SetSourceRect(RectangleF r) {
    sourceRect_ = r;
    picture_.reset();
  }
  // May be null: no remapping.
  const std::shared_ptr<const ColorRemapTable>& RemapTable() const { return remapTable_; }
  void SetRemapTable(std::shared_ptr<const ColorRemapTable> table) {
    remapTable_ = std::move(table);
    picture_.reset();
  }
  // The picture Bitmap::FromTextureBrush made of the bytes, kept so that a brush whose
  // bytes are a metafile is played once, however many fills use it (and its copies).
  const std::shared_ptr<Bitmap>& Picture() const { return picture_; }
  void KeepPicture(std::shared_ptr<Bitmap> picture) const { picture_ = std::move(picture); }

  std::unique_ptr<Brush> Clone() const override { return std::make_unique<TextureBrush>(*this); }

 private:
  std::int32_t wrapMode_ = kWrapTile;
  std::shared_ptr<const Bytes> imageBytes_;
  float opacity_ = kNoOpacity;
  RectangleF sourceRect_{};
  std::shared_ptr<const ColorRemapTable> remapTable_;
  mutable std::shared_ptr<Bitmap> picture_;
};

// The linear gradient: from the start colour at the rectangle's left edge to the end
// colour at its right edge.
class GradientBrush final : public TransformedBrush {
 public:
  // Throws ArgumentException unless the rectangle has a non-zero width and height, and
  // ArgumentNullException for an absent colour.
  GradientBrush(RectangleF rect, ColorRef startColor, ColorRef endColor);

  std::int32_t GetWrapMode() const { return wrapMode_; }
  void SetWrapMode(std::int32_t mode) { wrapMode_ = mode; }
  const ColorRef& GetStartColor() const { return startColor_; }
  const ColorRef& GetEndColor() const { return endColor_; }
  void SetStartColor(ColorRef color);
  void SetEndColor(ColorRef color);
  RectangleF Rect() const { return rect_; }
  void SetRect(RectangleF r) { rect_ = r; }

  // Each may be absent.
  std::optional<FloatList> blendFactors;
  std::optional<FloatList> blendPositions;
  std::optional<std::vector<ColorStop>> interpolationColors;

  std::unique_ptr<Brush> Clone() const override { return std::make_unique<GradientBrush>(*this); }

 private:
  std::int32_t wrapMode_ = kWrapTile;
  ColorRef endColor_;
  ColorRef startColor_;
  RectangleF rect_{};
};

}  // namespace torvi::imaging
