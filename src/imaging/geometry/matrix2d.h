#pragma once
// The affine transform of the whole drawing stack. Points are row vectors:
// (x, y) -> (x*m11 + y*m21 + dx, x*m12 + y*m22 + dy), so applying A and then B is A x B.
// Beside the six elements it keeps a kind code telling which terms are in use, so that
// transforming and composing can skip terms known to be 0 or 1. A kind may mark a term
// in use that happens to be 0 or 1, never the reverse.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "foundation/collections/lists.h"
#include "foundation/object.h"
#include "foundation/values/geometry.h"

namespace torvi::imaging {

class Matrix2D final : public Object {
 public:
  // Kind bits.
  static constexpr std::int32_t kTranslation = 1;  // (dx, dy) in use
  static constexpr std::int32_t kDiagonal = 2;     // (m11, m22) in use; else (1, 1), or (0, 0) with kOffDiagonal
  static constexpr std::int32_t kOffDiagonal = 4;  // (m12, m21) in use

  // Order flags of the composing operations.
  static constexpr std::int32_t kPrepend = 0;  // the operation acts on points first
  static constexpr std::int32_t kAppend = 1;   // the operation acts last

  Matrix2D() = default;
  // Sets the six elements and reclassifies.
  Matrix2D(float m11, float m12, float m21, float m22, float dx, float dy);

  float M11() const { return m11_; }
  float M12() const { return m12_; }
  float M21() const { return m21_; }
  float M22() const { return m22_; }
  float Dx() const { return dx_; }
  float Dy() const { return dy_; }
  std::int32_t Kind() const { return kind_; }
  std::int32_t SimpleKind() const { return simpleKind_; }

  // Reclassifies from the elements and returns the new kind.
  std::int32_t GetKind();

  PointF TransformPoint(PointF p) const;
  void TransformPoints(std::span<PointF> points) const;
  void TransformPoints(PointList& points) const { TransformPoints(points.MutableItems()); }
  RectangleF TransformRectBounds(RectangleF r) const;

  void Translate(float tx, float ty, std::int32_t order);
  void Scale(float sx, float sy, std::int32_t order);
  void Rotate(double degrees, std::int32_t order);
  void Multiply(const Matrix2D& other, std::int32_t order);
  void TranslatePrepend(float tx, float ty) { Translate(tx, ty, kPrepend); }
  void ScalePrepend(float sx, float sy) { Scale(sx, sy, kPrepend); }
  void RotatePrepend(double degrees) { Rotate(degrees, kPrepend); }
  void RotateAt(double degrees, PointF centre);

  // Throws InvalidOperationException for a zero determinant.
  std::unique_ptr<Matrix2D> Invert() const;
  double Determinant() const;

  bool IsIdentity() const;
  static bool IsIdentityOrNull(const Matrix2D* m) { return m == nullptr || m->IsIdentity(); }
  // Null-safe element equality: two absent matrices are equal, one absent is not.
  static bool Equals(const Matrix2D* a, const Matrix2D* b);
  bool Equals(const Object* other) const override;
  std::int32_t GetHashCode() const override;
  std::u16string ToString() const;

  std::unique_ptr<Matrix2D> Clone() const { return std::make_unique<Matrix2D>(*this); }
  Matrix2D(const Matrix2D&) = default;
  Matrix2D& operator=(const Matrix2D&) = default;

  // Maps the source centre to the destination centre, scaling by the size ratio; a
  // zero-size source gives an infinite scale.
  static std::unique_ptr<Matrix2D> FromRectToRect(RectangleF source, RectangleF destination);
  // Maps the rectangle's top-left, top-right and bottom-left corners to p[0], p[1], p[2];
  // exactly three points are required.
  static std::unique_ptr<Matrix2D> FromRectToParallelogram(RectangleF r, const PointList* points);

 private:
  void TranslatePrependByKind(float tx, float ty);
  void ScalePrependByKind(float sx, float sy);
  void RotateQuarterAppend(int quarter);
  void RotateQuarterPrepend(int quarter);
  void RotateHalfPrepend();
  void AssignProduct(const Matrix2D& a, const Matrix2D& b);

  float m11_ = 1, m12_ = 0, m21_ = 0, m22_ = 1, dx_ = 0, dy_ = 0;
  std::int32_t kind_ = 0;
  std::int32_t simpleKind_ = 0;  // equal to kind when kind is 0 or 1, else -1
};

}  // namespace torvi::imaging
