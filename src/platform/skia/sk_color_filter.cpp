/*
 * Builds the two kinds of colour filter and runs single colours through them. A flag set at
 * creation picks the path: a matrix filter brings the channels to 0..1, multiplies and rounds
 * back, while a blend filter scales the alpha alone. No method changes a filter once its factory
 * has returned it.
 */
#include "platform/skia/sk_color_filter.h"

#include <algorithm>
#include <cmath>

#include "platform/skia/pixel_convert.h"

namespace torvi::sk {

std::shared_ptr<ColorFilter> ColorFilter::MakeMatrix(const std::array<float, 20>& rowMajor) {
  std::shared_ptr<ColorFilter> filter(new ColorFilter());
  filter->isMatrix_ = true;
  filter->matrix_ = rowMajor;
  return filter;
}

std::shared_ptr<ColorFilter> ColorFilter::MakeBlend(Color color, BlendMode mode) {
  if (mode != BlendMode::kDstIn) return nullptr;
  std::shared_ptr<ColorFilter> filter(new ColorFilter());
  filter->blendColor_ = color;
  return filter;
}

Color ColorFilter::FilterColor(Color color) const {
  if (!isMatrix_) {
    // Destination-in over premultiplied colour is dst × srcAlpha; unpremultiplied,
    // only the alpha changes.
    const unsigned alpha = detail::MulDiv255(ColorGetA(color), ColorGetA(blendColor_));
    return (color & 0x00FFFFFF) | (Color{alpha} << 24);
  }
  const float in[4] = {static_cast<float>(ColorGetR(color)) / 255, static_cast<float>(ColorGetG(color)) / 255,
                       static_cast<float>(ColorGetB(color)) / 255, static_cast<float>(ColorGetA(color)) / 255};
  unsigned out[4];
  for (int row = 0; row < 4; ++row) {
    // Each row takes five values, so the alpha row starts at index 15 and its translation is index
    // 19.
    const float* m = &matrix_[static_cast<std::size_t>(row) * 5];
    float v = m[0] * in[0] + m[1] * in[1] + m[2] * in[2] + m[3] * in[3] + m[4];
    // Clamping would let NaN through, and lround has no defined result for it, so NaN becomes 0. A
    // value of 0.5 ends as lround(127.5) = 128.
    v = std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f);
    out[row] = static_cast<unsigned>(std::lround(v * 255));
  }
  return ColorSetArgb(out[3], out[0], out[1], out[2]);
}

}  // namespace torvi::sk
