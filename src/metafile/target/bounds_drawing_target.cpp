/*
 * Measures a picture by folding the points of its drawing calls into four running edges. Shapes
 * are reduced to a few logical points, which pass through the device context's page transform and
 * gain a pen margin before AddDevicePoint moves the edges. Text builds its own matrix and joins at
 * the same place without a margin. Pen, position, font and transform are read during the call, so
 * the device context must already hold the state that applies to it.
 */
#include "metafile/target/bounds_drawing_target.h"

#include <algorithm>
#include <cmath>

#include "foundation/errors.h"
#include "metafile/gdi/region_object.h"
#include "metafile/playback/device_context.h"

namespace torvi::metafile {

namespace {

// IEEE 754 minimum and maximum: a NaN wins, and -0 is below +0.
float IeeeMin(float a, float b) {
  // Once an edge is NaN it stays NaN, because the old edge is an operand of every later
  // comparison.
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
  // Equal operands matter only for zeros: +0 and -0 compare equal, so the sign bit decides.
  if (a == b) return std::signbit(a) ? a : b;
  return a < b ? a : b;
}
float IeeeMax(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
  if (a == b) return std::signbit(a) ? b : a;
  return a > b ? a : b;
}

// Each half-axis belongs to exactly one quadrant: (1, 0) gives 1, (0, 1) gives 2, (-1, 0) gives 3
// and (0, -1) gives 4. A zero offset or a NaN fails all three tests and also gives 4.
std::int32_t Quadrant(float dx, float dy) {
  if (dx > 0 && dy >= 0) return 1;
  if (dx <= 0 && dy > 0) return 2;
  if (dx < 0 && dy <= 0) return 3;
  return 4;
}

// The edge midpoints an arc passes, as bits.
constexpr std::uint32_t kRight = 1;
constexpr std::uint32_t kBottom = 2;
constexpr std::uint32_t kLeft = 4;
constexpr std::uint32_t kTop = 8;
constexpr std::uint32_t kAll = 15;

std::uint32_t ArcMidpoints(std::int32_t q1, std::int32_t q2, PointF d1, PointF d2) {
  // Rows by the start's quadrant, columns by the end's. Both in one quadrant: the arc
  // goes all the way round, unless the end comes before the start on the way.
  static constexpr std::uint32_t kTable[4][4] = {
      {kAll, kTop, kLeft | kTop, kBottom | kLeft | kTop},
      {kRight | kBottom | kLeft, kAll, kLeft, kBottom | kLeft},
      {kRight | kBottom, kTop | kRight | kBottom, kAll, kBottom},
      {kRight, kTop | kRight, kLeft | kTop | kRight, kAll},
  };
  if (q1 == q2) {
    bool none = false;
    switch (q1) {
      case 1: none = d1.x > d2.x && d1.y > d2.y; break;
      case 2: none = d1.x > d2.x && d2.y > d1.y; break;
      case 3: none = d2.x > d1.x && d2.y > d1.y; break;
      default: none = d2.x > d1.x && d1.y > d2.y; break;
    }
    return none ? 0 : kAll;
  }
  // Quadrants count from 1 and the table from 0: start 1 and end 3 read row 0, column 2. The
  // diagonal is not reached, since equal quadrants have returned above.
  return kTable[q1 - 1][q2 - 1];
}

}  // namespace

void BoundsDrawingTarget::Unsupported() {
  throw InvalidOperationException("The bounds-only drawing target does not take path, clip or element operations.");
}

// A pen of width 4 gives 2, and one of width 0 is raised to 1 and gives 0.5.
float BoundsDrawingTarget::HalfPenWidth() {
  const std::shared_ptr<imaging::Pen> pen = Context().GetDeviceContext().GetPen();
  // A hairline (a cosmetic pen) still covers a unit.
  return pen ? std::max(pen->width, 1.0f) * 0.5f : 0.0f;
}

// One point moves all four edges, so the first replaces every starting value: (10, 20) with margin
// 0.5 gives 9.5, 19.5, 10.5 and 20.5.
void BoundsDrawingTarget::AddDevicePoint(PointF p, float margin) {
  left = IeeeMin(left, p.x - margin);
  top = IeeeMin(top, p.y - margin);
  right = IeeeMax(right, p.x + margin);
  bottom = IeeeMax(bottom, p.y + margin);
}

void BoundsDrawingTarget::AddTransformedPoint(PointF p, float margin) {
  const auto transform = Context().GetDeviceContext().GetPageTransform().GetTransform();
  AddDevicePoint(transform->TransformPoint(p), margin);
}

// Transform and margin are fetched once, as neither changes within a call. An empty span leaves
// the box untouched, which AddArc relies on when no midpoint applies.
void BoundsDrawingTarget::AddPoints(std::span<const PointF> points) {
  if (points.empty()) return;
  const auto transform = Context().GetDeviceContext().GetPageTransform().GetTransform();
  const float margin = HalfPenWidth();
  for (PointF p : points) AddDevicePoint(transform->TransformPoint(p), margin);
}

void BoundsDrawingTarget::AddPointLists(const PointLists& lists) {
  for (const auto& list : lists) AddPoints(list);
}

// Negative sides need no sorting, because minimum and maximum order the corners: x 10 with width
// -4 covers 6 to 10.
void BoundsDrawingTarget::AddRectangle(RectangleF rect) {
  const PointF corners[2] = {{rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}};
  AddPoints(corners);
}

// The end points alone are not enough, since a curve can bulge past both of them; the midpoints
// supply those extremes.
void BoundsDrawingTarget::AddArc(RectangleF rect, PointF p1, PointF p2) {
  const PointF ends[2] = {p1, p2};
  AddPoints(ends);
  const PointF c{(rect.x + (rect.x + rect.width)) * 0.5f, (rect.y + (rect.y + rect.height)) * 0.5f};
  const PointF d1{p1.x - c.x, p1.y - c.y};
  const PointF d2{p2.x - c.x, p2.y - c.y};
  const std::uint32_t midpoints = ArcMidpoints(Quadrant(d1.x, d1.y), Quadrant(d2.x, d2.y), d1, d2);
  // Four slots suffice, one for each midpoint bit.
  PointF points[4];
  std::size_t count = 0;
  if ((midpoints & kRight) != 0) points[count++] = {rect.x + rect.width, c.y};
  if ((midpoints & kBottom) != 0) points[count++] = {c.x, rect.y + rect.height};
  if ((midpoints & kLeft) != 0) points[count++] = {rect.x, c.y};
  if ((midpoints & kTop) != 0) points[count++] = {c.x, rect.y};
  AddPoints(std::span<const PointF>(points, count));
}

void BoundsDrawingTarget::LineTo(PointF point) {
  // Moving the position makes no call on the target, so the line's start has to be added here.
  const PointF points[2] = {Context().GetDeviceContext().CurrentPosition, point};
  AddPoints(points);
}

void BoundsDrawingTarget::DrawRegion(const RegionObject& region, std::shared_ptr<imaging::Pen>,
                                     std::shared_ptr<imaging::Brush>) {
  AddRectangle(region.bounds);
}

void BoundsDrawingTarget::DrawText(PointF reference, const std::u16string& text, const PointList* advances,
                                   std::int32_t graphicsMode, float xScale, float yScale, const imaging::VectorPath*) {
  DeviceContext& dc = Context().GetDeviceContext();
  const DeviceContext::TextMetrics metrics = dc.GetTextMetrics();
  SizeF block;
  if (advances != nullptr) {
    // The advances span the width; the font height plus their vertical sum the height.
    float width = 0;
    float height = 0;
    for (PointF advance : advances->Items()) {
      width += advance.x;
      height += advance.y;
    }
    // Advances (8, 0), (7, 0) and (8, 2) with a font height of 12 give a block of 23 by 14.
    block = {width, metrics.height + height};
  } else {
    block = dc.MeasureText(text);
  }
  // The block must be sized first, because the matrix is built from it.
  const auto matrix = dc.TextTransform(reference, block, graphicsMode, xScale, yScale);
  // Text space has its origin on the baseline: the block reaches one ascent above it,
  // where the drawing target puts the text's background box.
  const float blockTop = -metrics.ascent;
  // With ascent 10 and block height 14 the box runs from -10 to 4.
  const float blockBottom = blockTop + block.height;
  for (PointF corner :
       {PointF{0, blockTop}, PointF{block.width, blockTop}, PointF{0, blockBottom}, PointF{block.width, blockBottom}}) {
    // All four corners are mapped because under a rotated matrix any of them can be the outermost.
    // The result is already in device space, so the page transform is not applied again.
    AddDevicePoint(matrix->TransformPoint(corner), 0);
  }
}

}  // namespace torvi::metafile
