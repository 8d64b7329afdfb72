/*
 * Implements the point, size and rectangle operations for integer and float fields from one set of
 * templates. The overloaded Add, Sub, Max and Min choose the arithmetic by field type: integers
 * wrap, floats follow IEEE rules. The public functions mostly forward to those templates, which
 * work on edges computed from position and extent and turn edges back into extents for their
 * results.
 */
#include "foundation/values/geometry.h"

#include <cmath>
#include <limits>

#include "foundation/values/hash.h"

namespace torvi {
namespace {

// The arithmetic of each field type, so the rectangle rules are written once.
std::int32_t Add(std::int32_t a, std::int32_t b) { return WrapAdd(a, b); }
std::int32_t Sub(std::int32_t a, std::int32_t b) { return WrapSub(a, b); }
float Add(float a, float b) { return a + b; }
float Sub(float a, float b) { return a - b; }
std::int32_t Max(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
std::int32_t Min(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
// IEEE 754 maximum and minimum: NaN if either is NaN; +0 is larger than -0.
float Max(float a, float b) {
  // Comparisons with NaN are false, so without this test the last line would return b and lose a
  // NaN held in a.
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
  // Equal values can still be +0 and -0; the sign bit decides, so Max(-0, +0) is +0 in either
  // order.
  if (a == b) return std::signbit(a) ? b : a;
  return a > b ? a : b;
}
float Min(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
  // The mirror of Max: when the two zeros meet, the negative one is returned.
  if (a == b) return std::signbit(a) ? a : b;
  return a < b ? a : b;
}

// The integer edge may wrap: x = 2147483647 with width 1 has its right edge at -2147483648. The
// edge then lies left of x, and ContainsPoint is false for every point.
template <class R>
auto RightOf(const R& r) {
  return Add(r.x, r.width);
}
template <class R>
auto BottomOf(const R& r) {
  return Add(r.y, r.height);
}
// With x = 10 and width 5 the columns 10 to 14 are inside and 15 is not, so neighbouring
// rectangles share no point. A zero or negative extent contains nothing, and a NaN in any
// coordinate gives false.
template <class R, class P>
bool ContainsPoint(const R& r, const P& p) {
  return r.x <= p.x && p.x < RightOf(r) && r.y <= p.y && p.y < BottomOf(r);
}
// The far edges are compared with <=, so a rectangle contains itself. An empty rectangle lying on
// the right edge also counts as inside, although a point there does not.
template <class R>
bool ContainsRect(const R& r, const R& s) {
  return r.x <= s.x && RightOf(s) <= RightOf(r) && r.y <= s.y && BottomOf(s) <= BottomOf(r);
}
// Each rectangle must start before the other ends, on both axes. A zero-width rectangle strictly
// inside another still overlaps it, but one lying on its left edge does not.
template <class R>
bool Overlaps(const R& a, const R& b) {
  return b.x < RightOf(a) && a.x < RightOf(b) && b.y < BottomOf(a) && a.y < BottomOf(b);
}
// Takes the larger near edges and the smaller far edges: spans 0-10 and 6-14 give x = 6, width 4.
// Max and Min pass NaN on, which makes the test below false.
template <class R>
R IntersectOf(const R& a, const R& b) {
  const auto x1 = Max(a.x, b.x);
  const auto x2 = Min(RightOf(a), RightOf(b));
  const auto y1 = Max(a.y, b.y);
  const auto y2 = Min(BottomOf(a), BottomOf(b));
  // Uses >= where Overlaps uses <, so touching rectangles keep their shared position with a zero
  // extent even though Overlaps reports false.
  if (x2 >= x1 && y2 >= y1) return R{x1, y1, Sub(x2, x1), Sub(y2, y1)};
  return R{};
}
// Covers both rectangles and the gap between them: spans 0-10 and 20-25 give x = 0, width 25.
// Float extents are rebuilt from rounded edges and can change even when a equals b: x = 16777216
// with width 1 comes back with width 0.
template <class R>
R UnionOf(const R& a, const R& b) {
  const auto x1 = Min(a.x, b.x);
  const auto x2 = Max(RightOf(a), RightOf(b));
  const auto y1 = Min(a.y, b.y);
  const auto y2 = Max(BottomOf(a), BottomOf(b));
  return R{x1, y1, Sub(x2, x1), Sub(y2, y1)};
}
// Both sides move, so x = 10, width 20 and dx = 3 give x = 7, width 26. Shrinking past the middle
// turns the extent negative: dx = -15 gives x = 25, width -10.
template <class R, class T>
R InflateOf(const R& r, T dx, T dy) {
  // The width grows by the doubled amount: one doubling, then one sum.
  return R{Sub(r.x, dx), Sub(r.y, dy), Add(r.width, Add(dx, dx)), Add(r.height, Add(dy, dy))};
}

}  // namespace

// Integers beyond 2^24 in magnitude may be rounded: 16777217 becomes 16777216.
PointF ToPointF(Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }
SizeF ToSizeF(Size s) { return {static_cast<float>(s.width), static_cast<float>(s.height)}; }
RectangleF ToRectangleF(const Rectangle& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width), static_cast<float>(r.height)};
}

Point ToPoint(PointF p, Rounding mode) { return {ToInt32(p.x, mode), ToInt32(p.y, mode)}; }
Size ToSize(SizeF s, Rounding mode) { return {ToInt32(s.width, mode), ToInt32(s.height, mode)}; }
// Position and extent are rounded separately, so the right edge can differ from the rounded float
// edge. Rounding to nearest, x = 0.6 and width 0.6 become 1 and 1, an edge at 2, while 1.2 itself
// would round to 1.
Rectangle ToRectangle(const RectangleF& r, Rounding mode) {
  return {ToInt32(r.x, mode), ToInt32(r.y, mode), ToInt32(r.width, mode), ToInt32(r.height, mode)};
}

Point operator+(Point p, Size s) { return {Add(p.x, s.width), Add(p.y, s.height)}; }
Point operator-(Point p, Size s) { return {Sub(p.x, s.width), Sub(p.y, s.height)}; }
PointF operator+(PointF p, SizeF s) { return {p.x + s.width, p.y + s.height}; }
PointF operator-(PointF p, SizeF s) { return {p.x - s.width, p.y - s.height}; }
Size operator+(Size a, Size b) { return {Add(a.width, b.width), Add(a.height, b.height)}; }
Size operator-(Size a, Size b) { return {Sub(a.width, b.width), Sub(a.height, b.height)}; }
SizeF operator+(SizeF a, SizeF b) { return {a.width + b.width, a.height + b.height}; }
SizeF operator-(SizeF a, SizeF b) { return {a.width - b.width, a.height - b.height}; }

std::int32_t Right(const Rectangle& r) { return RightOf(r); }
std::int32_t Bottom(const Rectangle& r) { return BottomOf(r); }
float Right(const RectangleF& r) { return RightOf(r); }
float Bottom(const RectangleF& r) { return BottomOf(r); }
// Edges are not swapped when reversed: left 10 and right 4 give width -6. Right returns the given
// edge exactly, even when the subtraction wraps, because the addition wraps back.
Rectangle FromLTRB(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  return {left, top, Sub(right, left), Sub(bottom, top)};
}
// Here the subtraction may round, so Right need not return exactly the edge passed in.
RectangleF FromLTRB(float left, float top, float right, float bottom) {
  return {left, top, right - left, bottom - top};
}

bool Contains(const Rectangle& r, Point p) { return ContainsPoint(r, p); }
bool Contains(const RectangleF& r, PointF p) { return ContainsPoint(r, p); }
bool Contains(const Rectangle& r, const Rectangle& inner) { return ContainsRect(r, inner); }
bool Contains(const RectangleF& r, const RectangleF& inner) { return ContainsRect(r, inner); }
bool IntersectsWith(const Rectangle& a, const Rectangle& b) { return Overlaps(a, b); }
bool IntersectsWith(const RectangleF& a, const RectangleF& b) { return Overlaps(a, b); }
Rectangle Intersect(const Rectangle& a, const Rectangle& b) { return IntersectOf(a, b); }
RectangleF Intersect(const RectangleF& a, const RectangleF& b) { return IntersectOf(a, b); }
Rectangle Union(const Rectangle& a, const Rectangle& b) { return UnionOf(a, b); }
RectangleF Union(const RectangleF& a, const RectangleF& b) { return UnionOf(a, b); }
Rectangle Inflate(const Rectangle& r, std::int32_t dx, std::int32_t dy) { return InflateOf(r, dx, dy); }
RectangleF Inflate(const RectangleF& r, float dx, float dy) { return InflateOf(r, dx, dy); }

// The hashes take the same fields that == compares; a field added to one of these types has to be
// added to its hash as well.
std::int32_t HashOf(Point p) { return CombineHash({HashWord(p.x), HashWord(p.y)}); }
std::int32_t HashOf(PointF p) { return CombineHash({HashWord(p.x), HashWord(p.y)}); }
std::int32_t HashOf(Size s) { return CombineHash({HashWord(s.width), HashWord(s.height)}); }
std::int32_t HashOf(SizeF s) { return CombineHash({HashWord(s.width), HashWord(s.height)}); }
std::int32_t HashOf(const Rectangle& r) {
  return CombineHash({HashWord(r.x), HashWord(r.y), HashWord(r.width), HashWord(r.height)});
}
std::int32_t HashOf(const RectangleF& r) {
  return CombineHash({HashWord(r.x), HashWord(r.y), HashWord(r.width), HashWord(r.height)});
}

}  // namespace torvi
