#pragma once
// The 3x3 matrix of the 2D layer, stored row by row: scale-x, skew-x, trans-x,
// skew-y, scale-y, trans-y, then the three perspective values. Drawing code maps a
// point (x, y) to ((sx·x + kx·y + tx) / w, (ky·x + sy·y + ty) / w) with
// w = p0·x + p1·y + p2.

#include <array>
#include <optional>
#include <span>

namespace torvi::sk {

struct Point {
  float x = 0;
  float y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Edges, not origin and size: left <= right and top <= bottom for a sorted rectangle.
struct Rect {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  static Rect FromXYWH(float x, float y, float w, float h) { return {x, y, x + w, y + h}; }
  // The smallest box holding every point; (0, 0, 0, 0) for none.
  static Rect BoundsOf(std::span<const Point> points);
  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
  bool IsEmpty() const { return !(left < right && top < bottom); }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct IRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return !(left < right && top < bottom); }
  friend bool operator==(const IRect&, const IRect&) = default;
};

class Matrix {
 public:
  enum Index { kScaleX = 0, kSkewX, kTransX, kSkewY, kScaleY, kTransY, kPersp0, kPersp1, kPersp2 };

  // The identity.
  Matrix() = default;
  explicit Matrix(const std::array<float, 9>& values) : m_(values) {}

  static Matrix MakeAll(float scaleX, float skewX, float transX, float skewY, float scaleY, float transY,
                        float persp0 = 0, float persp1 = 0, float persp2 = 1);
  static Matrix Translate(float dx, float dy);
  static Matrix Scale(float sx, float sy);

  float operator[](int index) const { return m_[static_cast<std::size_t>(index)]; }
  float Get(int index) const { return m_[static_cast<std::size_t>(index)]; }
  void Set(int index, float value) { m_[static_cast<std::size_t>(index)] = value; }
  const std::array<float, 9>& Values() const { return m_; }

  bool IsIdentity() const { return *this == Matrix(); }
  bool HasPerspective() const { return m_[kPersp0] != 0 || m_[kPersp1] != 0 || m_[kPersp2] != 1; }

  // a × b: b is applied first, then a.
  static Matrix Concat(const Matrix& a, const Matrix& b);
  // this = this × other (other applies first), as a canvas concatenates.
  Matrix& PreConcat(const Matrix& other);
  // this = other × this (other applies last).
  Matrix& PostConcat(const Matrix& other);

  Point MapPoint(Point p) const;
  // Maps the four corners and returns their bounding box.
  Rect MapRect(const Rect& r) const;
  // The inverse, or nothing when the matrix is singular or not finite.
  std::optional<Matrix> Invert() const;

  friend bool operator==(const Matrix&, const Matrix&) = default;

 private:
  std::array<float, 9> m_{1, 0, 0, 0, 1, 0, 0, 0, 1};
};

}  // namespace torvi::sk
