/*
 * Draws the shapes at the ends of open lines and cuts the lines back to make room for them. Draw
 * hands each open figure to a CapBuilder, which finds the end point and outward direction, builds
 * the shape around the origin, then turns and moves it into place; Output emits the collected
 * shapes at the end. CapShortener works separately on a clone of the path, with cut lengths taken
 * from the same end settings. Both sides use FindEndVertex, so cap and cut agree on which vertex
 * of a polyline is its end.
 */
#include "rendering/caps/line_caps.h"

#include <algorithm>
#include <cmath>

#include "foundation/errors.h"
#include "foundation/math_util.h"
#include "imaging/drawing/bezier_bounds.h"
#include "imaging/drawing/elliptic_arc.h"
#include "imaging/geometry/geometry.h"
#include "imaging/geometry/line2d.h"

namespace torvi::imaging {

// Rows go by width size and columns by length size, as in the other tables here. The entries are
// factors on the arm centre that AddOpenArrow works out from the line width.
const std::array<std::array<CapTables::ArmCentre, 3>, 3> CapTables::kArms{{
    {{{0.7f, 0.75f}, {0.7f, 1.1f}, {0.7f, 1.6f}}},
    {{{1.0f, 0.65f}, {0.97f, 1.0f}, {1.0f, 1.5f}}},
    {{{1.4f, 0.65f}, {1.4f, 0.97f}, {1.4f, 1.4f}}},
}};
// The shortener's copy of the arm table differs in one entry, [0][2].
const std::array<std::array<CapTables::ArmCentre, 3>, 3> CapTables::kShortenerArms{{
    {{{0.7f, 0.75f}, {0.7f, 1.1f}, {0.7f, 1.63f}}},
    {{{1.0f, 0.65f}, {0.97f, 1.0f}, {1.0f, 1.5f}}},
    {{{1.4f, 0.65f}, {1.4f, 0.97f}, {1.4f, 1.4f}}},
}};
// Shift of the open arrow along the line, in line widths. A positive entry moves it back over the
// line and a negative one beyond the end: 0.6 at width 4 is 2.4 back.
const std::array<std::array<float, 3>, 3> CapTables::kOffsets{{
    {{0.0f, -0.3f, 0.6f}},
    {{0.33f, 0.0f, -0.4f}},
    {{0.33f, 0.2f, 0.0f}},
}};
// Depth of the open arrow's inner corner behind its tip, in units of two line widths.
const std::array<std::array<float, 3>, 3> CapTables::kStems{{
    {{0.6f, 1.5f, 2.0f}},
    {{0.6f, 1.0f, 1.4f}},
    {{0.6f, 0.8f, 1.0f}},
}};

// Sizes outside 0 to 2 take the nearest entry, so -1 reads 0 and 7 reads 2 and no table is read
// out of bounds.
std::size_t CapTables::Index(std::int32_t size) { return static_cast<std::size_t>(std::clamp(size, 0, 2)); }

namespace {

// The cap shapes in cap units: tip at the origin, the line running along +y into them.
const std::vector<PointF> kTriangle{{-1.5f, 3}, {0, 0}, {1.5f, 3}};
// The fourth point is the notch in the back, 1.8 units behind the tip.
const std::vector<PointF> kStealth{{-1.5f, 3}, {0, 0}, {1.5f, 3}, {0, 1.8f}};
// Centred on the origin instead of having its tip there, so half of it reaches past the end of the
// line.
const std::vector<PointF> kDiamond{{0, -1.5f}, {1.5f, 0}, {0, 1.5f}, {-1.5f, 0}};

PointF Sub(PointF a, PointF b) { return PointF{a.x - b.x, a.y - b.y}; }
bool IsZero(PointF v) { return v.x == 0 && v.y == 0; }

// A segment of another type gives an empty rectangle, which is too small to be chosen for a pen of
// positive width.
RectangleF SegmentBounds(const PathSegment& segment) {
  if (auto* bezier = dynamic_cast<const BezierSegment*>(&segment)) return BezierBounds::Compute(*bezier);
  const auto* polyline = dynamic_cast<const PolylineSegment*>(&segment);
  return polyline != nullptr ? Geometry::BoundingRect(&polyline->Points()) : RectangleF{};
}

RectangleF CircleRect(PointF centre, float diameter) {
  return RectangleF{centre.x - diameter / 2, centre.y - diameter / 2, diameter, diameter};
}

// Gathers the caps of one element: built-in shapes as figures in fill_, custom caps as whole
// elements in stroked_. It keeps references to the element and the settings, so both must outlive
// it.
class CapBuilder {
 public:
  CapBuilder(const PathElement& element, const PenDashInfo& settings)
      : element_(element),
        settings_(settings),
        penBrush_(element.pen ? element.pen->GetBrush() : nullptr),
        lineWidth_(std::max(settings.lineWidth, 0.75f)),
        penWidth_(element.pen ? element.pen->width : 0) {
    fill_.brush = penBrush_;
  }

  void AddFigureCaps(const PathFigure& figure) {
    AddCap(figure, true, settings_.startPart);
    AddCap(figure, false, settings_.endPart);
  }

  // Custom caps come out first. Each built-in shape then gets an element of its own, so two that
  // overlap are filled separately and not as one path under a shared fill rule.
  void Output(ElementList& output) {
    if (fill_.path->FigureCount() == 0 && stroked_.empty()) return;
    for (auto& cap : stroked_) output.push_back(cap->Flattened(false));
    for (const auto& figure : fill_.path->GetFigures()) {
      PathElement one;
      one.path->AddFigure(figure);
      one.brush = penBrush_;
      output.push_back(one.Flattened(false));
    }
  }

 private:
  void AddCap(const PathFigure& figure, bool atStart, const LineEndPart& part) {
    const auto& segments = figure.GetSegments();
    if (segments.empty()) return;
    // The segment nearest the end that is at least as big as the pen is wide.
    const PathSegment* chosen = nullptr;
    for (std::size_t k = 0; k < segments.size() && chosen == nullptr; ++k) {
      // Counts inwards from the end being capped. With a pen 5 wide, a last segment of 2 by 1 is
      // passed over, and the cap takes its point and direction from the segment before it.
      const PathSegment& s = *segments[atStart ? k : segments.size() - 1 - k];
      const RectangleF r = SegmentBounds(s);
      if (r.width >= penWidth_ || r.height >= penWidth_) chosen = &s;
    }
    // When none is big enough, the outermost segment serves.
    if (chosen == nullptr) chosen = atStart ? segments.front().get() : segments.back().get();

    PointF end{};
    double angle = 0;
    if (auto* bezier = dynamic_cast<const BezierSegment*>(chosen)) {
      const auto p = bezier->Points();
      end = atStart ? p[0] : p[3];
      PointF v{};
      // A control point lying on the end gives no direction, so the search moves on to the next
      // point along the curve that differs from it.
      for (int k = 1; k <= 3; ++k) {
        const PointF n = atStart ? p[static_cast<std::size_t>(k)] : p[static_cast<std::size_t>(3 - k)];
        if (n.x != end.x || n.y != end.y) {
          v = Sub(end, n);
          break;
        }
      }
      const float dx = p[3].x - p[0].x;
      const float dy = p[3].y - p[0].y;
      // The end tangent is level although the curve as a whole runs almost straight up or down, so
      // the direction is taken from a point a short way along the curve. A chord of 1 across and
      // 40 down passes the limit of 30; testing dx first avoids dividing by zero.
      if (v.y == 0 && (dx == 0 || std::fabs(dy / dx) > 30)) {
        v = Sub(end, Geometry::CubicBezierPoint(p[0], p[1], p[2], p[3], atStart ? 0.075 : 0.925));
      }
      // Angle divides by the vector's length, so a curve shrunk to a point keeps angle 0.
      if (!IsZero(v)) angle = LineCapRenderer::Angle(v);
    } else if (auto* line = dynamic_cast<const PolylineSegment*>(chosen)) {
      const PolylineSegment& polyline = *line;
      const std::int32_t count = polyline.Points().Count();
      if (count < 2) return;
      const std::int32_t e = LineCapRenderer::FindEndVertex(polyline, atStart);
      if (e < 0) return;
      end = polyline.Points().Get(e);
      // The inward neighbour exists, because FindEndVertex does not return the vertex at the far
      // end. The vector points out of the line.
      const PointF v = Sub(end, polyline.Points().Get(atStart ? e + 1 : e - 1));
      angle = IsZero(v) ? 0 : LineCapRenderer::Angle(v);
    } else {
      return;
    }
    DrawCap(end, angle, part);
  }

  // Shapes are built with the tip or centre at the origin, pointing along -y, which is the
  // direction that Angle calls 0. An unknown kind throws, and custom caps go their own way before
  // the shared transform.
  void DrawCap(PointF point, double angle, const LineEndPart& part) {
    const std::size_t w = CapTables::Index(part.widthSize);
    const std::size_t l = CapTables::Index(part.lengthSize);
    auto figure = std::make_shared<PathFigure>();
    switch (part.kind) {
      case kEndNone: return;
      case kEndTriangle: figure->AddSegment(std::make_shared<PolylineSegment>(kTriangle)); break;
      case kEndStealth: figure->AddSegment(std::make_shared<PolylineSegment>(kStealth)); break;
      case kEndDiamond: figure->AddSegment(std::make_shared<PolylineSegment>(kDiamond)); break;
      case kEndOval: figure->AddArc(EllipticArc(RectangleF{-1.5f, -1.5f, 3, 3}, 0, 360)); break;
      case kEndOpenArrow: AddOpenArrow(*figure, w, l); break;
      case kEndCustom: AddCustomCap(point, angle, part); return;
      default: throw InvalidOperationException("The line end kind is not known.");
    }
    // Lines thinner than 2 get caps sized as for 2, so that they stay visible.
    const float f = std::max(settings_.lineWidth, 2.0f);
    Matrix2D m;
    if (part.kind == kEndOpenArrow) {
      // AddOpenArrow has already worked in final units, so the arrow must not be scaled again.
      m.Scale(1, 1, Matrix2D::kPrepend);
    } else {
      m.Scale(CapTables::kSize[w] * f, CapTables::kSize[l] * f, Matrix2D::kPrepend);
    }
    const float h = part.kind == kEndOpenArrow ? lineWidth_ * CapTables::kOffsets[w][l] : 0;
    // The order matters: the shift comes before the turn so that it runs along the line, and the
    // turn comes before the move so that it pivots on the origin of the shape.
    m.Translate(0, h, Matrix2D::kAppend);
    m.Rotate(angle, Matrix2D::kAppend);
    m.Translate(point.x, point.y, Matrix2D::kAppend);
    figure->Transform(m);
    figure->SetClosed(true);
    fill_.path->AddFigure(figure);
  }

  // Traces the outline from the tip to the right arm's rounded end, in to the inner corner, out to
  // the left arm's rounded end and back to the tip when DrawCap closes it. Each arm ends in a half
  // circle as wide as the line.
  void AddOpenArrow(PathFigure& figure, std::size_t w, std::size_t l) const {
    const CapTables::ArmCentre arm = CapTables::kArms[w][l];
    const float width = lineWidth_;
    // At width 4, c is 14, and before the table factors b is about 15.7 and a about 7.1. Below
    // width 2, c stays at 7.
    const float c = 3.5f * std::max(width, 2.0f);
    const float b = arm.b * (c + 0.433f * width);
    const float a = arm.a * (0.577f * c - 0.25f * width);
    figure.AddSegment(std::make_shared<PolylineSegment>(std::vector<PointF>{{0, 0}}));
    figure.AddArc(EllipticArc(CircleRect(PointF{a, b}, width), 330, 180));
    figure.AddSegment(std::make_shared<PolylineSegment>(std::vector<PointF>{{0, 2 * width * CapTables::kStems[w][l]}}));
    figure.AddArc(EllipticArc(CircleRect(PointF{-a, b}, width), 30, 180));
  }

  void AddCustomCap(PointF point, double angle, const LineEndPart& part) {
    const CustomLineCap* cap = part.customCap.get();
    if (cap == nullptr) throw NullReferenceException("The line end has no custom cap.");
    if (cap->kind == CustomLineCap::kNoCap) return;
    if (cap->kind != CustomLineCap::kPathCap) {
      throw ArgumentOutOfRangeException("The custom cap kind is not known.", "kind");
    }
    if (!cap->path) throw NullReferenceException("The custom cap has no path.");
    // Cloned because the transform rewrites the points, and the cap's own path must stay as it is
    // for its next use.
    auto element = std::make_unique<PathElement>(cap->path->Clone());
    Matrix2D m;
    const float scale = settings_.lineWidth * cap->widthScale;
    m.Scale(scale, scale, Matrix2D::kAppend);
    // Custom paths point along +y, opposite to the built-in shapes, so a line that ends straight
    // down, at angle 180, needs no turn.
    m.Rotate(MathUtil::NormalizeAngleDegrees(angle) - 180, Matrix2D::kAppend);
    m.Translate(point.x, point.y, Matrix2D::kAppend);
    element->path->Transform(&m);
    if (cap->fill) {
      element->brush = penBrush_;
    } else if (element_.pen) {
      // The pen is cloned too, or the new width would also change the line itself.
      element->pen = element_.pen->Clone();
      element->pen->width *= cap->widthScale;
    }
    stroked_.push_back(std::move(element));
  }

  const PathElement& element_;
  const PenDashInfo& settings_;
  std::shared_ptr<Brush> penBrush_;
  float lineWidth_;
  float penWidth_;
  PathElement fill_;
  std::vector<std::unique_ptr<PathElement>> stroked_;
};

// Cuts the polyline back at one end by the cap's length. Works on the vertices in
// their order towards the cut end (reversed for the start), trimming from the back, so a
// long polyline costs one pass.
void CutPolyline(PolylineSegment& polyline, const PenDashInfo& settings, bool atStart) {
  const LineEndPart& part = atStart ? settings.startPart : settings.endPart;
  const float c = CapShortener::CutLength(settings, atStart);
  if (c == 0 || (c < 0 && part.kind != kEndCustom)) return;
  const std::int32_t i = LineCapRenderer::FindEndVertex(polyline, atStart);
  if (i < 0) return;
  std::vector<PointF> points(polyline.Points().Items().begin(), polyline.Points().Items().end());
  if (atStart) {
    // Drops the vertices outside the chosen end and turns the rest round, so that the cut end is
    // at the back in both cases.
    points.erase(points.begin(), points.begin() + i);
    std::reverse(points.begin(), points.end());
  } else {
    points.resize(static_cast<std::size_t>(i) + 1);
  }
  const PointF endVertex = points.back();
  // At least two points are left here, since the chosen vertex has a neighbour further in.
  const PointF inward = points[points.size() - 2];
  const PointF q = CapShortener::PointTowards(endVertex, inward, c);
  // The cut may reach past the neighbour, so each vertex on the end's side of the line across q
  // goes as well. With vertices at x = 0, 10 and 12 and a cut of 3, q is at 9; 12 and 10 are
  // dropped, which leaves 0 and 9.
  if (const std::optional<Line2D> across = Line2D(endVertex, inward).Perpendicular(q, false)) {
    const bool side = across->IsAbove(endVertex);
    while (points.size() > 1 && across->IsAbove(points.back()) == side) points.pop_back();
  }
  points.push_back(q);
  if (atStart) std::reverse(points.begin(), points.end());
  polyline.Points() = PointList(std::move(points));
}

void CutSegment(PathSegment& segment, const PenDashInfo& settings, bool atStart) {
  if (auto* bezier = dynamic_cast<BezierSegment*>(&segment)) {
    const float c = CapShortener::CutLength(settings, atStart);
    if (c <= 0) return;
    auto p = bezier->Points();
    // The cut point is taken on the line from the end to its nearest control point, which is the
    // curve's tangent there. When the two coincide, PointTowards gives the end back.
    if (atStart) {
      p[0] = CapShortener::PointTowards(p[0], p[1], c);
    } else {
      p[3] = CapShortener::PointTowards(p[3], p[2], c);
    }
    return;
  }
  auto* polyline = dynamic_cast<PolylineSegment*>(&segment);
  if (polyline != nullptr && polyline->Points().Count() >= 2) CutPolyline(*polyline, settings, atStart);
}

}  // namespace

// A mode other than 1 counts even when both end kinds are 0.
bool LineCapRenderer::NeedsCaps(const PenDashInfo& settings) {
  return settings.mode != 1 || settings.startPart.kind != 0 || settings.endPart.kind != 0;
}

// Degrees clockwise from straight up, with y down: (0, -1) gives 0, (1, 0) gives 90, (0, 1) gives
// 180 and (-1, 0) gives 270. The vector must not be zero. The clamp keeps a rounding error from
// taking acos out of its domain.
double LineCapRenderer::Angle(PointF v) {
  const double length = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
  const double theta = std::acos(std::clamp(-v.y / length, -1.0, 1.0)) * 57.29577951308232;
  return v.x < 0 ? 360 - theta : theta;
}

// Skips vertices at the end that are less than 0.7 from their inward neighbour, as so short a step
// gives a poor direction. For x = 0, 0.2 and 5 the start vertex is 1. The last pair is accepted at
// any length but zero; otherwise, or with fewer than two points, the result is -1.
std::int32_t LineCapRenderer::FindEndVertex(const PolylineSegment& polyline, bool atStart) {
  const PointList& points = polyline.Points();
  const std::int32_t count = points.Count();
  if (count < 2) return -1;
  for (std::int32_t k = 0; k + 1 < count; ++k) {
    const std::int32_t vertex = atStart ? k : count - 1 - k;
    const std::int32_t neighbour = atStart ? vertex + 1 : vertex - 1;
    const float length = Geometry::Distance(points.Get(vertex), points.Get(neighbour));
    if (length >= 0.7f) return vertex;
    if (k + 2 == count) return length != 0 ? vertex : -1;
  }
  return -1;
}

void LineCapRenderer::Draw(ElementList& output, const PathElement& element, const PenDashInfo* settings) {
  if (settings == nullptr) return;
  // The builder refers to this copy, which lives until Output has run.
  const PenDashInfo copy = *settings;
  if (!NeedsCaps(copy)) return;
  CapBuilder builder(element, copy);
  for (const auto& figure : element.path->GetFigures()) {
    // Closed figures have no ends to cap.
    if (!figure->IsClosed() && !figure->GetSegments().empty()) builder.AddFigureCaps(*figure);
  }
  builder.Output(output);
}

float CapShortener::CutLength(const PenDashInfo& settings, bool atStart) {
  const LineEndPart& part = atStart ? settings.startPart : settings.endPart;
  const float width = settings.lineWidth;
  const std::size_t w = CapTables::Index(part.widthSize);
  const std::size_t l = CapTables::Index(part.lengthSize);
  switch (part.kind) {
    case kEndTriangle:
    // The shape is 3 units long, so this is half its length for widths of 2 and up. The line then
    // stops inside the filled part, short of the notch of the stealth shape, and does not show
    // beside the tip.
    case kEndStealth: return 1.5f * CapTables::kSize[l] * width;
    case kEndOpenArrow: {
      const float length = CapTables::kShortenerArms[w][l].b * width;
      return length * (part.lengthSize == 2 && part.widthSize == 0 ? 1.5f : 1.3f);
    }
    // A missing custom cap means no cut here, whereas drawing it throws.
    case kEndCustom: return part.customCap ? part.customCap->inset * width : 0;
    // Diamonds and ovals are centred on the end and cover it, so the line keeps its length.
    default: return 0;
  }
}

// The distance is not limited to the gap between the points: from (0, 0) towards (3, 4) by 10
// gives (6, 8). Coinciding points have no direction, so a comes back as it is.
PointF CapShortener::PointTowards(PointF a, PointF b, double distance) {
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return a;
  return PointF{static_cast<float>(a.x + dx / length * distance), static_cast<float>(a.y + dy / length * distance)};
}

// Without settings the element itself is handed back; otherwise a new one is built on a cloned
// path, and the old one is released on return.
std::unique_ptr<PathElement> CapShortener::Apply(std::unique_ptr<PathElement> element, const PenDashInfo* settings) {
  if (settings == nullptr || !element) return element;
  auto result = std::make_unique<PathElement>(element->path->Clone());
  result->pen = element->pen;
  for (const auto& figure : result->path->GetFigures()) {
    const auto& segments = figure->GetSegments();
    if (figure->IsClosed() || segments.empty()) continue;
    // A figure with one segment is cut at both ends, the second cut working on what the first has
    // left.
    CutSegment(*segments.front(), *settings, true);
    CutSegment(*segments.back(), *settings, false);
  }
  return result;
}

// Passes ownership through the shortener and returns the result as the base type; with null
// settings that is the same element.
std::unique_ptr<DrawingElement> BorderDecorator::Wrap(std::unique_ptr<PathElement> element,
                                                      const PenDashInfo* settings) {
  return CapShortener::Apply(std::move(element), settings);
}

}  // namespace torvi::imaging
