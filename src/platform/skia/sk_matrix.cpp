/*
 * Builds, multiplies, inverts and applies 3x3 matrices, and finds the box around mapped points.
 * Values are stored as float, but products and determinants are computed in double and narrowed at
 * the end. Both in-place products go through Concat, and MapRect sends its corners through
 * MapPoint and then BoundsOf. The division by w happens only when the bottom row differs from 0,
 * 0, 1.
 */
#include "platform/skia/sk_matrix.h"

#include <algorithm>
#include <cmath>

namespace torvi::sk {

Matrix Matrix::MakeAll(float scaleX, float skewX, float transX, float skewY, float scaleY, float transY, float persp0,
                       float persp1, float persp2) {
  return Matrix({scaleX, skewX, transX, skewY, scaleY, transY, persp0, persp1, persp2});
}

Matrix Matrix::Translate(float dx, float dy) { return MakeAll(1, 0, dx, 0, 1, dy); }

Matrix Matrix::Scale(float sx, float sy) { return MakeAll(sx, 0, 0, 0, sy, 0); }

Matrix Matrix::Concat(const Matrix& a, const Matrix& b) {
  // Double precision keeps chains of canvas transforms from drifting.
  std::array<float, 9> out{};
  // Row of a times column of b. Translate(10, 0) × Scale(2, 2) scales first, so x = 3 maps to 16;
  // with the operands swapped it maps to 26.
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      double sum = 0;
      for (int k = 0; k < 3; ++k) {
        sum += static_cast<double>(a.m_[static_cast<std::size_t>(row * 3 + k)]) *
               static_cast<double>(b.m_[static_cast<std::size_t>(k * 3 + col)]);
      }
      out[static_cast<std::size_t>(row * 3 + col)] = static_cast<float>(sum);
    }
  }
  return Matrix(out);
}

Matrix& Matrix::PreConcat(const Matrix& other) {
  *this = Concat(*this, other);
  return *this;
}

Matrix& Matrix::PostConcat(const Matrix& other) {
  *this = Concat(other, *this);
  return *this;
}

Point Matrix::MapPoint(Point p) const {
  double x = p.x, y = p.y;
  double outX = m_[kScaleX] * x + m_[kSkewX] * y + m_[kTransX];
  double outY = m_[kSkewY] * x + m_[kScaleY] * y + m_[kTransY];
  if (HasPerspective()) {
    double w = m_[kPersp0] * x + m_[kPersp1] * y + m_[kPersp2];
    // A point with w = 0 has no finite image, so it keeps the undivided values.
    if (w != 0) {
      outX /= w;
      outY /= w;
    }
  }
  return {static_cast<float>(outX), static_cast<float>(outY)};
}

Rect Rect::BoundsOf(std::span<const Point> points) {
  if (points.empty()) return {};
  // Starts from the first point, not from zeros, which would stretch a box around (5, 5) and (9,
  // 9) to the origin.
  Rect out{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point& p : points) {
    out.left = std::min(out.left, p.x);
    out.top = std::min(out.top, p.y);
    out.right = std::max(out.right, p.x);
    out.bottom = std::max(out.bottom, p.y);
  }
  return out;
}

Rect Matrix::MapRect(const Rect& r) const {
  // Two opposite corners are not enough: turned by 45 degrees, (0, 0) and (1, 1) of a unit square
  // both land on x = 0, and only the other two give the width.
  const Point corners[4] = {MapPoint({r.left, r.top}), MapPoint({r.right, r.top}), MapPoint({r.right, r.bottom}),
                            MapPoint({r.left, r.bottom})};
  return Rect::BoundsOf(corners);
}

std::optional<Matrix> Matrix::Invert() const {
  const auto& m = m_;
  auto at = [&m](int i) { return static_cast<double>(m[static_cast<std::size_t>(i)]); };
  // Cofactor expansion of the full 3x3 matrix.
  double c00 = at(4) * at(8) - at(5) * at(7);
  double c01 = at(5) * at(6) - at(3) * at(8);
  double c02 = at(3) * at(7) - at(4) * at(6);
  double det = at(0) * c00 + at(1) * c01 + at(2) * c02;
  // Only an exact zero counts as singular; a tiny determinant goes on to the division.
  if (det == 0 || !std::isfinite(det)) return std::nullopt;
  double inv = 1.0 / det;
  // The cofactors go in transposed: c00, c01 and c02 fill the first column, not the first row.
  std::array<double, 9> r{
      c00 * inv, (at(2) * at(7) - at(1) * at(8)) * inv, (at(1) * at(5) - at(2) * at(4)) * inv,
      c01 * inv, (at(0) * at(8) - at(2) * at(6)) * inv, (at(2) * at(3) - at(0) * at(5)) * inv,
      c02 * inv, (at(1) * at(6) - at(0) * at(7)) * inv, (at(0) * at(4) - at(1) * at(3)) * inv,
  };
  std::array<float, 9> out{};
  for (std::size_t i = 0; i < 9; ++i) {
    if (!std::isfinite(r[i])) return std::nullopt;
    out[i] = static_cast<float>(r[i]);
  }
  // HasPerspective compares exactly, so a rounding error in the bottom row would make the inverse
  // of an affine matrix count as perspective.
  if (!HasPerspective()) {
    // Keep an affine inverse exactly affine.
    out[kPersp0] = 0;
    out[kPersp1] = 0;
    out[kPersp2] = 1;
  }
  return Matrix(out);
}

}  // namespace torvi::sk
