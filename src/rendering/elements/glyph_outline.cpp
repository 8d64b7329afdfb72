/*
 * Turns the flat point list of a glyph into closed figures made of line vertices and cubic
 * segments. ShapeToPathElement cuts the list into contours and hands each to one ContourBuilder,
 * which picks an on-curve start, walks the remaining points and appends the finished figure to the
 * element's path. Implied points are computed in whole outline units, before the conversion to
 * float and the y flip.
 */
#include "rendering/elements/glyph_outline.h"

#include <cmath>

#include "rendering/elements/drawing_element.h"

namespace torvi::imaging {
namespace {

struct OutlinePoint {
  std::int32_t x;
  std::int32_t y;
  bool onCurve;
  bool cubic;
};

// The on-curve point implied between two quadratic controls: w + (c - w) / 2 per
// coordinate, rounded to a whole number with halves to even.
OutlinePoint Implied(const OutlinePoint& w, const OutlinePoint& c) {
  auto half = [](std::int32_t a, std::int32_t b) {
    return a + static_cast<std::int32_t>(std::nearbyint((static_cast<double>(b) - a) / 2));
  };
  return OutlinePoint{half(w.x, c.x), half(w.y, c.y), true, false};
}

class ContourBuilder {
 public:
  ContourBuilder(VectorPath& path, float ySign) : path_(path), ySign_(ySign) {}

  void Add(const std::vector<OutlinePoint>& contour) {
    if (contour.empty()) return;
    // The walk starts at an on-curve point: the first one, else the last one, else the
    // point implied between the last and the first control.
    std::vector<OutlinePoint> rest;
    OutlinePoint start{};
    if (contour.front().onCurve) {
      start = contour.front();
      rest.assign(contour.begin() + 1, contour.end());
    } else if (contour.back().onCurve) {
      start = contour.back();
      rest.assign(contour.begin(), contour.end() - 1);
    } else {
      start = Implied(contour.back(), contour.front());
      // All points stay in the walk, because the start is a new point and not one of them.
      rest = contour;
    }
    figure_ = std::make_shared<PathFigure>();
    Line(start);
    OutlinePoint previous = start;
    bool endedAtStart = false;
    const std::size_t count = rest.size();
    // Reading past the end yields the start, so a curve whose last points are missing closes onto
    // it.
    auto at = [&](std::size_t k) { return k < count ? rest[k] : start; };
    std::size_t k = 0;
    while (k < count) {
      const OutlinePoint w = rest[k];
      if (w.onCurve) {
        Line(w);
        previous = w;
        ++k;
      } else if (w.cubic) {
        const OutlinePoint c2 = at(k + 1);
        const OutlinePoint end = at(k + 2);
        figure_->AddSegment(std::make_shared<BezierSegment>(Point(previous), Point(w), Point(c2), Point(end)));
        endedAtStart = k + 2 >= count;
        previous = end;
        k += 3;
      } else {
        const OutlinePoint c = at(k + 1);
        if (c.onCurve || k + 1 >= count) {
          Quad(previous, w, c);
          endedAtStart = k + 1 >= count;
          previous = c;
          k += 2;
        } else {
          // Only w is consumed; c stays as the control of the next curve, which begins at m. Four
          // controls and no on-curve point thus give four curves, the last ending at start.
          const OutlinePoint m = Implied(w, c);
          Quad(previous, w, m);
          previous = m;
          ++k;
        }
      }
    }
    // Skipped when the last curve already arrived at the start, which would otherwise get a
    // second, zero-length edge.
    if (!endedAtStart) Line(start);
    figure_->SetClosed(true);
    path_.AddFigure(figure_);
  }

 private:
  PointF Point(const OutlinePoint& p) const {
    return PointF{static_cast<float>(p.x), ySign_ * static_cast<float>(p.y)};
  }
  void Line(const OutlinePoint& p) {
    figure_->AddSegment(std::make_shared<PolylineSegment>(std::vector<PointF>{Point(p)}));
  }
  void Quad(const OutlinePoint& p0, const OutlinePoint& c, const OutlinePoint& p1) {
    figure_->AddSegment(BezierSegment::FromQuadratic(Point(p0), Point(c), Point(p1)));
  }

  VectorPath& path_;
  float ySign_;
  std::shared_ptr<PathFigure> figure_;
};

}  // namespace

std::unique_ptr<PathElement> ShapeToPathElement(const GlyphShape& shape, bool flipY) {
  auto element = std::make_unique<PathElement>();
  ContourBuilder builder(*element->path, flipY ? -1.0f : 1.0f);
  std::vector<OutlinePoint> contour;
  const auto& points = shape.outline.points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GlyphOutlinePoint& p = points[i];
    contour.push_back(OutlinePoint{p.x, p.y, p.onCurve, p.cubic});
    // The last point ends its contour even when it is not marked so.
    if (p.endsContour || i + 1 == points.size()) {
      builder.Add(contour);
      contour.clear();
    }
  }
  return element;
}

}  // namespace torvi::imaging
