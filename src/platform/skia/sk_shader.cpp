/*
 * Builds immutable shaders through static factories that return null for input they cannot use.
 * The bitmap factories share one path: the whole-bitmap form delegates to the subset form and then
 * sets its tile modes. The gradient factory either collapses to a solid colour or normalises its
 * stops, so that a stored gradient has matching colour and position lists running from 0 to 1.
 */
#include "platform/skia/sk_shader.h"

#include <algorithm>
#include <cmath>

namespace torvi::sk {

std::shared_ptr<Shader> Shader::MakeBitmap(std::shared_ptr<const Bitmap> bitmap, TileMode tileX, TileMode tileY,
                                           SamplingOptions sampling, const Matrix* localMatrix) {
  if (!bitmap || !bitmap->HasPixels()) return nullptr;
  // Taken before the call below, which moves the bitmap pointer away.
  const IRect whole{0, 0, bitmap->Width(), bitmap->Height()};
  auto shader = MakeBitmapSubset(std::move(bitmap), whole, sampling, localMatrix ? *localMatrix : Matrix());
  if (shader) {
    shader->tileX_ = tileX;
    shader->tileY_ = tileY;
  }
  return shader;
}

std::shared_ptr<Shader> Shader::MakeBitmapSubset(std::shared_ptr<const Bitmap> bitmap, const IRect& subset,
                                                 SamplingOptions sampling, const Matrix& localMatrix) {
  // The inverse is only tested for; the forward matrix is what gets stored.
  if (!bitmap || !bitmap->HasPixels() || !localMatrix.Invert()) return nullptr;
  const IRect clipped{std::max(subset.left, 0), std::max(subset.top, 0), std::min(subset.right, bitmap->Width()),
                      std::min(subset.bottom, bitmap->Height())};
  if (clipped.IsEmpty()) return nullptr;
  std::shared_ptr<Shader> shader(new Shader());
  shader->kind_ = Kind::kBitmap;
  shader->bitmap_ = std::move(bitmap);
  shader->subset_ = clipped;
  shader->sampling_ = sampling;
  shader->local_ = localMatrix;
  return shader;
}

std::shared_ptr<Shader> Shader::MakeLinearGradient(Point start, Point end, std::span<const Color> colors,
                                                   std::span<const float> positions, TileMode mode,
                                                   const Matrix* localMatrix) {
  if (colors.empty() || (!positions.empty() && positions.size() != colors.size())) return nullptr;
  const Matrix local = localMatrix ? *localMatrix : Matrix();
  if (!local.Invert()) return nullptr;
  std::shared_ptr<Shader> shader(new Shader());
  shader->local_ = local;
  // kind_ keeps its default of kColor on this path, and the one colour is stored in colors_.
  if (colors.size() == 1 || start == end) {
    // Nothing to interpolate along: clamping shows the end colour everywhere, tiling
    // shows the average of the whole ramp.
    Color solid = colors.back();
    if (colors.size() > 1 && (mode == TileMode::kRepeat || mode == TileMode::kMirror)) {
      unsigned sums[4] = {0, 0, 0, 0};
      for (Color c : colors) {
        for (int i = 0; i < 4; ++i) sums[i] += (c >> (8 * i)) & 0xFF;
      }
      const auto n = static_cast<unsigned>(colors.size());
      solid = 0;
      // Adding n / 2 rounds to nearest: channel values 255 and 0 average to (255 + 1) / 2 = 128.
      for (int i = 0; i < 4; ++i) solid |= ((sums[i] + n / 2) / n) << (8 * i);
    }
    shader->colors_ = {solid};
    return shader;
  }
  shader->kind_ = Kind::kLinearGradient;
  shader->start_ = start;
  shader->end_ = end;
  shader->tileX_ = shader->tileY_ = mode;
  std::vector<float> pos;
  std::vector<Color> col;
  const std::size_t n = colors.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The early return above leaves at least two colours here, so n - 1 is not zero. Three colours
    // are spread at 0, 0.5 and 1.
    float p = positions.empty() ? static_cast<float>(i) / static_cast<float>(n - 1) : positions[i];
    const float previous = pos.empty() ? 0.0f : pos.back();
    // Each position is held at or above the one before. Positions 0.2, 0.1 and NaN become 0, 0.2,
    // 0.2, 0.2 and 1, with the first and last colours repeated at the added ends.
    p = std::isnan(p) ? previous : std::clamp(p, previous, 1.0f);
    if (i == 0 && p != 0) {
      pos.push_back(0);
      col.push_back(colors[0]);
    }
    pos.push_back(p);
    col.push_back(colors[i]);
  }
  if (pos.back() != 1) {
    pos.push_back(1);
    col.push_back(col.back());
  }
  shader->positions_ = std::move(pos);
  shader->colors_ = std::move(col);
  return shader;
}

}  // namespace torvi::sk
