#pragma once
// Shaders: a bitmap with a tile mode per axis, or a linear gradient. Immutable once
// made and shared by paints.

#include <memory>
#include <span>
#include <vector>

#include "foundation/object.h"
#include "platform/skia/sk_bitmap.h"
#include "platform/skia/sk_matrix.h"

namespace torvi::sk {

enum class TileMode : std::int32_t { kClamp = 0, kRepeat = 1, kMirror = 2, kDecal = 3 };
enum class FilterMode : std::int32_t { kNearest = 0, kLinear = 1 };
enum class MipmapMode : std::int32_t { kNone = 0, kNearest = 1, kLinear = 2 };

struct SamplingOptions {
  FilterMode filter = FilterMode::kLinear;
  MipmapMode mipmap = MipmapMode::kLinear;
  friend bool operator==(const SamplingOptions&, const SamplingOptions&) = default;
};

class Shader : public Object {
 public:
  enum class Kind { kColor, kBitmap, kLinearGradient };

  // The local matrix maps the shader's space (bitmap pixels, gradient points) into
  // the space of what is drawn. Null for a bitmap without pixels or a matrix that
  // cannot be inverted.
  static std::shared_ptr<Shader> MakeBitmap(std::shared_ptr<const Bitmap> bitmap, TileMode tileX, TileMode tileY,
                                            SamplingOptions sampling = {}, const Matrix* localMatrix = nullptr);
  // Colours are unpremultiplied ARGB. Positions, when given, pair with the colours;
  // they are pinned to [0, 1] and made non-decreasing, and stops at 0 and 1 are added
  // when missing. Without positions the colours are spread evenly. One colour, or
  // two equal points, give a solid colour (the last one; the average when tiling).
  // Null for no colours, a position count that does not match, or a matrix that
  // cannot be inverted.
  static std::shared_ptr<Shader> MakeLinearGradient(Point start, Point end, std::span<const Color> colors,
                                                    std::span<const float> positions, TileMode mode,
                                                    const Matrix* localMatrix = nullptr);

  Kind GetKind() const { return kind_; }
  const Matrix& LocalMatrix() const { return local_; }
  // Bitmap shaders.
  const std::shared_ptr<const Bitmap>& GetBitmap() const { return bitmap_; }
  TileMode TileX() const { return tileX_; }
  TileMode TileY() const { return tileY_; }
  const SamplingOptions& Sampling() const { return sampling_; }
  // The part of the bitmap that is sampled; the whole bitmap unless drawn from a
  // source rectangle.
  const IRect& Subset() const { return subset_; }
  // Gradients: end points, normalised stops. Solid colour: Colors()[0].
  Point Start() const { return start_; }
  Point End() const { return end_; }
  const std::vector<Color>& Colors() const { return colors_; }
  const std::vector<float>& Positions() const { return positions_; }

  // A bitmap shader over part of the bitmap, for drawing from a source rectangle.
  static std::shared_ptr<Shader> MakeBitmapSubset(std::shared_ptr<const Bitmap> bitmap, const IRect& subset,
                                                  SamplingOptions sampling, const Matrix& localMatrix);

 private:
  Shader() = default;

  Kind kind_ = Kind::kColor;
  Matrix local_;
  std::shared_ptr<const Bitmap> bitmap_;
  TileMode tileX_ = TileMode::kClamp;
  TileMode tileY_ = TileMode::kClamp;
  SamplingOptions sampling_;
  IRect subset_;
  Point start_;
  Point end_;
  std::vector<Color> colors_;
  std::vector<float> positions_;
};

}  // namespace torvi::sk
