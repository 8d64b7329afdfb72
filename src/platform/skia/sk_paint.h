#pragma once
// How a draw looks: colour or shader, fill or stroke and the stroke's shape, colour
// filter, path effect, anti-aliasing and blend mode.

#include <memory>

#include "foundation/object.h"
#include "platform/skia/sk_color_filter.h"
#include "platform/skia/sk_image_info.h"
#include "platform/skia/sk_path_effect.h"
#include "platform/skia/sk_shader.h"

namespace torvi::sk {

enum class PaintStyle : std::int32_t { kFill = 0, kStroke = 1, kStrokeAndFill = 2 };
enum class StrokeCap : std::int32_t { kButt = 0, kRound = 1, kSquare = 2 };
enum class StrokeJoin : std::int32_t { kMiter = 0, kRound = 1, kBevel = 2 };

class Paint : public Object {
 public:
  Paint() = default;
  Paint(const Paint&) = default;
  Paint& operator=(const Paint&) = default;

  bool IsAntiAlias() const { return antiAlias_; }
  void SetAntiAlias(bool on) { antiAlias_ = on; }
  PaintStyle Style() const { return style_; }
  void SetStyle(PaintStyle style) { style_ = style; }
  // Unpremultiplied ARGB; opaque black by default. With a shader only its alpha
  // counts, scaling the shader's colours.
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // 0 is a hairline: one device pixel wide whatever the matrix.
  float StrokeWidth() const { return strokeWidth_; }
  void SetStrokeWidth(float width) { strokeWidth_ = width; }
  float StrokeMiter() const { return miter_; }
  void SetStrokeMiter(float limit) { miter_ = limit; }
  StrokeCap Cap() const { return cap_; }
  void SetStrokeCap(StrokeCap cap) { cap_ = cap; }
  StrokeJoin Join() const { return join_; }
  void SetStrokeJoin(StrokeJoin join) { join_ = join; }
  const std::shared_ptr<Shader>& GetShader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
  const std::shared_ptr<ColorFilter>& GetColorFilter() const { return colorFilter_; }
  void SetColorFilter(std::shared_ptr<ColorFilter> filter) { colorFilter_ = std::move(filter); }
  const std::shared_ptr<PathEffect>& GetPathEffect() const { return pathEffect_; }
  void SetPathEffect(std::shared_ptr<PathEffect> effect) { pathEffect_ = std::move(effect); }
  BlendMode GetBlendMode() const { return blendMode_; }
  // Source-over is the one mode paints draw with; others raise NotSupportedException.
  void SetBlendMode(BlendMode mode);

 private:
  bool antiAlias_ = false;
  PaintStyle style_ = PaintStyle::kFill;
  Color color_ = kColorBlack;
  float strokeWidth_ = 0;
  float miter_ = 4;
  StrokeCap cap_ = StrokeCap::kButt;
  StrokeJoin join_ = StrokeJoin::kMiter;
  std::shared_ptr<Shader> shader_;
  std::shared_ptr<ColorFilter> colorFilter_;
  std::shared_ptr<PathEffect> pathEffect_;
  BlendMode blendMode_ = BlendMode::kSrcOver;
};

}  // namespace torvi::sk
