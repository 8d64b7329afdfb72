#pragma once
// Colour adjustments of images: a 5 x 5 colour matrix and the attributes that carry it.

#include <array>
#include <memory>
#include <optional>

#include "foundation/object.h"
#include "imaging/drawing/brush.h"

namespace torvi::imaging {

class ColorMatrix5x5 final : public Object {
 public:
  using Rows = std::array<std::array<float, 5>, 5>;

  ColorMatrix5x5() = default;  // all zero
  explicit ColorMatrix5x5(const Rows& rows) : m(rows) {}
  static std::shared_ptr<ColorMatrix5x5> Identity();

  bool IsIdentity() const;
  // c[i][j] = sum over k of a[i][k] * b[k][j], accumulated in float in k order.
  // Throws ArgumentNullException for an absent operand.
  static std::shared_ptr<ColorMatrix5x5> Multiply(const ColorMatrix5x5* a, const ColorMatrix5x5* b);

  Rows m{};  // row-major
};

class ImageColorAttributes final : public Object {
 public:
  std::shared_ptr<const ColorRemapTable> remapTable;  // may be absent
  std::shared_ptr<ColorMatrix5x5> colorMatrix;        // absent means identity
  float threshold = -1;                               // -1: off

  // The held matrix becomes held x m (an identity stands in when none is held).
  void ApplyColorMatrix(const ColorMatrix5x5* m);
  void SetColorMatrix(std::shared_ptr<ColorMatrix5x5> m) { colorMatrix = std::move(m); }
};

}  // namespace torvi::imaging
