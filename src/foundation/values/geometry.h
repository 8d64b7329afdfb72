#pragma once
// The integer and float geometry values: points, sizes and rectangles. The OCR results
// use Rectangle for block boxes; the geometry exports give all six their operations.
//
// None of them has an invariant: negative extents stay as given, float fields may hold
// infinities and NaN. Integer arithmetic wraps in two's complement; float arithmetic is
// single precision, so NaN passes through and compares unequal to everything. Equality
// is field by field (the defaulted operators compare floats as IEEE numbers: -0 equals
// +0, NaN equals nothing).

#include <cstdint>

#include "foundation/values/numeric.h"

namespace torvi {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct PointF {
  float x = 0;
  float y = 0;
  friend bool operator==(const PointF&, const PointF&) = default;
};

struct Size {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct SizeF {
  float width = 0;
  float height = 0;
  friend bool operator==(const SizeF&, const SizeF&) = default;
};

struct Rectangle {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

struct RectangleF {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  friend bool operator==(const RectangleF&, const RectangleF&) = default;
};

// Integer to float: the nearest single-precision value, ties to even.
PointF ToPointF(Point p);
SizeF ToSizeF(Size s);
RectangleF ToRectangleF(const Rectangle& r);

// Float to integer, field by field (edges are not converted).
Point ToPoint(PointF p, Rounding mode);
Size ToSize(SizeF s, Rounding mode);
Rectangle ToRectangle(const RectangleF& r, Rounding mode);

Point operator+(Point p, Size s);
Point operator-(Point p, Size s);
PointF operator+(PointF p, SizeF s);
PointF operator-(PointF p, SizeF s);
Size operator+(Size a, Size b);
Size operator-(Size a, Size b);
SizeF operator+(SizeF a, SizeF b);
SizeF operator-(SizeF a, SizeF b);

// Edges: right = x + width, bottom = y + height.
std::int32_t Right(const Rectangle& r);
std::int32_t Bottom(const Rectangle& r);
float Right(const RectangleF& r);
float Bottom(const RectangleF& r);
Rectangle FromLTRB(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
RectangleF FromLTRB(float left, float top, float right, float bottom);

// The left and top edges belong to a rectangle, the right and bottom edges do not.
bool Contains(const Rectangle& r, Point p);
bool Contains(const RectangleF& r, PointF p);
bool Contains(const Rectangle& r, const Rectangle& inner);
bool Contains(const RectangleF& r, const RectangleF& inner);
// Rectangles that only touch along an edge do not overlap.
bool IntersectsWith(const Rectangle& a, const Rectangle& b);
bool IntersectsWith(const RectangleF& a, const RectangleF& b);
// Touching rectangles intersect in a zero-width or zero-height strip; disjoint ones
// (and, for floats, any NaN edge) give the zero rectangle.
Rectangle Intersect(const Rectangle& a, const Rectangle& b);
RectangleF Intersect(const RectangleF& a, const RectangleF& b);
// No special case for empty rectangles: a zero rectangle pulls the union to the origin.
Rectangle Union(const Rectangle& a, const Rectangle& b);
RectangleF Union(const RectangleF& a, const RectangleF& b);
// Moves each edge out by dx and dy; negative amounts shrink, nothing clamps at 0.
Rectangle Inflate(const Rectangle& r, std::int32_t dx, std::int32_t dy);
RectangleF Inflate(const RectangleF& r, float dx, float dy);

std::int32_t HashOf(Point p);
std::int32_t HashOf(PointF p);
std::int32_t HashOf(Size s);
std::int32_t HashOf(SizeF s);
std::int32_t HashOf(const Rectangle& r);
std::int32_t HashOf(const RectangleF& r);

}  // namespace torvi
