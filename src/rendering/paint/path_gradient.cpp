#include "rendering/paint/path_gradient.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/errors.h"
#include "imaging/geometry/geometry.h"
#include "platform/skia/sk_canvas.h"
#include "rendering/paint/brush_paint.h"
#include "rendering/paint/sk_conversions.h"

namespace torvi::rendering {

namespace {

constexpr float kTile = static_cast<float>(PathGradientRenderer::kTileSize);

double Distance(PointF a, PointF b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

std::int32_t RoundToEven(float v) {
  const double r = std::nearbyint(static_cast<double>(v));  // default rounding: ties to even
  if (!(r > -2147483648.0)) return std::numeric_limits<std::int32_t>::min();
  if (!(r < 2147483647.0)) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r);
}

std::int32_t TruncToInt(float v) {
  if (std::isnan(v)) return 0;
  if (v <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  if (v >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);
}

std::uint8_t ClampChannel(double v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return static_cast<std::uint8_t>(v);
}

}  // namespace

std::unique_ptr<imaging::Matrix2D> TileMapping(RectangleF bounds) {
  return imaging::Matrix2D::FromRectToRect(bounds, RectangleF{0, 0, kTile, kTile});
}

sk::Matrix TileLocalMatrix(RectangleF bounds, const imaging::Matrix2D* transform) {
  imaging::Matrix2D local = transform ? *transform : imaging::Matrix2D();
  local.Multiply(*imaging::Matrix2D::FromRectToRect(RectangleF{0, 0, kTile, kTile}, bounds),
                 imaging::Matrix2D::kPrepend);
  return ToSkMatrix(local);
}

std::unique_ptr<sk::Bitmap> NewTile() {
  auto tile = std::make_unique<sk::Bitmap>();
  if (!tile->TryAllocPixels(
          sk::ImageInfo::MakeN32Premul(PathGradientRenderer::kTileSize, PathGradientRenderer::kTileSize))) {
    throw OutOfMemoryException("Unable to allocate pixels for the bitmap.");
  }
  return tile;
}

PathGradientRenderer::PathGradientRenderer(std::unique_ptr<sk::Path> path) : path_(std::move(path)) {
  if (!path_) path_ = std::make_unique<sk::Path>();
  bounds_ = path_->Bounds();
  SetCenterPoint(PointF{(bounds_.left + bounds_.right) / 2, (bounds_.top + bounds_.bottom) / 2});
}

void PathGradientRenderer::SetCenterPoint(PointF point) {
  centerX_ = RoundToEven(point.x);
  centerY_ = RoundToEven(point.y);
}

void PathGradientRenderer::SetSurroundColors(const std::vector<sk::Color>* colors) {
  if (colors == nullptr || colors->empty()) {
    throw ArgumentException("The surround colour list must hold at least one colour.", "colors");
  }
  surroundColors_ = *colors;
  positions_.reset();
}

void PathGradientRenderer::SetInterpolationColors(const imaging::GradientStops& stops) {
  positions_ = stops.Positions();
  stopColors_.emplace();
  for (const Color& c : stops.Colors()) stopColors_->push_back(c.ToArgb());
  stopsValid_ = !positions_->empty() && !stopColors_->empty();
}

RectangleF PathGradientRenderer::BoundsRect() const {
  return RectangleF{bounds_.left, bounds_.top, bounds_.right - bounds_.left, bounds_.bottom - bounds_.top};
}

sk::TileMode PathGradientRenderer::TileMode() const {
  if (wrapMode_ >= 1 && wrapMode_ <= 3) return sk::TileMode::kMirror;
  if (wrapMode_ == 4) return sk::TileMode::kClamp;
  return sk::TileMode::kRepeat;
}

sk::Color PathGradientRenderer::Lerp(double t, sk::Color to, sk::Color from) {
  auto channel = [t](unsigned a, unsigned b) {
    const double v = std::min(255.0, b + (static_cast<double>(a) - b) * t);
    return static_cast<unsigned>(ClampChannel(v));
  };
  return sk::ColorSetArgb(
      channel(sk::ColorGetA(to), sk::ColorGetA(from)), channel(sk::ColorGetR(to), sk::ColorGetR(from)),
      channel(sk::ColorGetG(to), sk::ColorGetG(from)), channel(sk::ColorGetB(to), sk::ColorGetB(from)));
}

std::int32_t PathGradientRenderer::FindStop(double b) const {
  const auto& pos = *positions_;
  for (std::size_t i = 0; i < pos.size(); ++i) {
    if (std::fabs(pos[i] - b) < 1e-10) return static_cast<std::int32_t>(std::min(i + 1, pos.size() - 1));
    if (pos[i] > b) return static_cast<std::int32_t>(i);
  }
  return 0;
}

sk::Color PathGradientRenderer::ColorAt(double r) const {
  if (!(r > 0)) r = 0;
  if (r > 1) r = 1;
  if (stopsValid_) {
    const auto& pos = *positions_;
    const auto& colors = *stopColors_;
    const std::size_t count = std::min(pos.size(), colors.size());
    const double b = 1 - r;
    if (b == 0) return colors.front();
    if (b == 1) return colors[count - 1];
    const std::int32_t k = FindStop(b);
    // Before the first stop or past the last one (stop lists need not span 0..1): the
    // nearer end's colour rather than an index before the list.
    if (k <= 0 || static_cast<std::size_t>(k) >= count) return pos.front() > b ? colors.front() : colors[count - 1];
    const double e = pos[k - 1];
    const double span = pos[k] - e;
    // Two stops at one position: the step is taken at once.
    const double t = span > 0 ? std::min(1.0, (b - e) / span) : 1.0;
    return Lerp(t, colors[k], colors[k - 1]);
  }
  if (surroundColors_ && surroundColors_->size() == 1) return Lerp(r, surroundColors_->front(), centerColor_);
  return outerColor_;
}

std::unique_ptr<sk::Bitmap> PathGradientRenderer::RenderTile() {
  auto tile = NewTile();
  const auto mapping = TileMapping(BoundsRect());
  const PointF centre = mapping->TransformPoint(PointF{static_cast<float>(centerX_), static_cast<float>(centerY_)});
  sk::Path tilePath(*path_);
  tilePath.Transform(ToSkMatrix(*mapping));
  const PointList polygon = PathConverter::ToPointList(tilePath, false);
  const auto points = polygon.Items();

  std::vector<sk::Color> colors(static_cast<std::size_t>(kTileSize) * kTileSize);
  for (std::int32_t y = 0; y < kTileSize; ++y) {
    for (std::int32_t x = 0; x < kTileSize; ++x) {
      const PointF pixel{static_cast<float>(x), static_cast<float>(y)};
      const double toPixel = Distance(centre, pixel);
      double ratio = 0;
      if (!(toPixel < 1.5)) {
        PointF edge{0, 0};
        double best = -1;
        for (std::size_t i = 0; i < points.size(); ++i) {
          const PointF a = points[i];
          const PointF b = points[(i + 1) % points.size()];
          const PointF hit = imaging::Geometry::SegmentIntersection(centre, pixel, a, b);
          if (std::isnan(hit.x) || std::isnan(hit.y)) continue;
          const double d = Distance(centre, hit);
          if (d >= best) {
            best = d;
            edge = hit;
          }
        }
        const double toEdge = Distance(centre, edge);
        ratio = toEdge > 0 ? toPixel / toEdge : 0;
      }
      colors[static_cast<std::size_t>(y) * kTileSize + x] = ColorAt(ratio);
    }
  }
  tile->WriteUnpremulArgb(colors);

  sk::Canvas canvas(*tile);
  sk::Paint outside;
  outside.SetAntiAlias(true);
  outside.SetColor(outerColor_);
  tilePath.SetFillType(sk::PathFillType::kInverseEvenOdd);
  canvas.DrawPath(tilePath, outside);
  return tile;
}

std::shared_ptr<sk::Shader> PathGradientRenderer::RenderShader(std::shared_ptr<const sk::Bitmap>& tileOut) {
  std::shared_ptr<const sk::Bitmap> tile = RenderTile();
  tileOut = tile;
  const sk::Matrix local = TileLocalMatrix(BoundsRect(), &transform_);
  return sk::Shader::MakeBitmap(tile, TileMode(), TileMode(), {}, &local);
}

namespace {

// Collects an outline's points: polylines' points, Beziers' four control points.
class OutlinePointCollector final : public imaging::PathVisitor {
 public:
  std::vector<PointF> points;

  bool BeginFigure(imaging::PathFigure&) override {
    figureStart_ = points.size();
    return true;
  }
  bool EndFigure(imaging::PathFigure& figure) override {
    if (figure.IsClosed() && points.size() > figureStart_) points.push_back(points[figureStart_]);
    return true;
  }
  bool VisitPolyline(imaging::PolylineSegment& segment) override {
    for (const PointF& p : segment.Points().Items()) points.push_back(p);
    return true;
  }
  bool VisitBezier(imaging::BezierSegment& segment) override {
    for (const PointF& p : segment.Points()) points.push_back(p);
    return true;
  }

 private:
  std::size_t figureStart_ = 0;
};

struct TriangleEdge {
  std::int64_t a = 0;
  std::int64_t b = 0;
  std::int64_t c = 0;
  std::int64_t Value(std::int64_t x, std::int64_t y) const { return a * x + b * y + c; }
};

TriangleEdge MakeEdge(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
  return TriangleEdge{ay - by, bx - ax, ax * by - ay * bx};
}

void DrawTriangle(sk::Canvas& canvas, const PointF q[3], const sk::Color k[3]) {
  std::int64_t xs[3];
  std::int64_t ys[3];
  for (int i = 0; i < 3; ++i) {
    xs[i] = TruncToInt(q[i].x);
    ys[i] = TruncToInt(q[i].y);
  }
  // Edges opposite each corner: (Q2, Q1), (Q0, Q2), (Q1, Q0).
  const TriangleEdge edges[3] = {MakeEdge(xs[2], ys[2], xs[1], ys[1]), MakeEdge(xs[0], ys[0], xs[2], ys[2]),
                                 MakeEdge(xs[1], ys[1], xs[0], ys[0])};
  double inverse[3];
  for (int i = 0; i < 3; ++i) {
    const std::int64_t atCorner = edges[i].Value(xs[i], ys[i]);
    // A triangle without area has nothing inside it to shade.
    if (atCorner == 0) return;
    inverse[i] = 1.0 / static_cast<double>(atCorner);
  }
  // The walk stays on the tile, wherever the corners lie.
  const std::int64_t x0 = std::max<std::int64_t>(0, std::min({xs[0], xs[1], xs[2]}));
  const std::int64_t x1 = std::min<std::int64_t>(PathGradientRenderer::kTileSize - 1, std::max({xs[0], xs[1], xs[2]}));
  const std::int64_t y0 = std::max<std::int64_t>(0, std::min({ys[0], ys[1], ys[2]}));
  const std::int64_t y1 = std::min<std::int64_t>(PathGradientRenderer::kTileSize - 1, std::max({ys[0], ys[1], ys[2]}));
  for (std::int64_t y = y0; y <= y1; ++y) {
    bool hadInside = false;
    for (std::int64_t x = x0; x <= x1; ++x) {
      double w[3];
      bool inside = true;
      for (int i = 0; i < 3; ++i) {
        const std::int64_t v = edges[i].Value(x, y);
        if (v < 0) inside = false;
        w[i] = static_cast<double>(v) * inverse[i];
      }
      if (!inside) {
        if (hadInside) break;
        continue;
      }
      hadInside = true;
      auto channel = [&](unsigned (*get)(sk::Color)) {
        return static_cast<unsigned>(ClampChannel(w[0] * get(k[0]) + w[1] * get(k[1]) + w[2] * get(k[2])));
      };
      SolidBrushPaint paint(sk::ColorSetArgb(channel(sk::ColorGetA), channel(sk::ColorGetR), channel(sk::ColorGetG),
                                             channel(sk::ColorGetB)));
      canvas.DrawRect(
          sk::Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + 1), static_cast<float>(y + 1)},
          paint.GetPaint());
    }
  }
}

}  // namespace

std::unique_ptr<sk::Bitmap> SurroundGradientRenderer::Render(const imaging::PathGradientBrush& brush,
                                                             RectangleF bounds) {
  OutlinePointCollector collector;
  if (brush.GetPath()) brush.GetPath()->AcceptFigures(collector);
  std::vector<PointF> points = std::move(collector.points);
  if (!points.empty() && !(points.back() == points.front())) points.push_back(points.front());
  const auto mapping = TileMapping(bounds);
  mapping->TransformPoints(points);
  const PointF centre = mapping->TransformPoint(brush.centerPoint);

  auto tile = NewTile();
  sk::Canvas canvas(*tile);
  canvas.Clear(0);

  const auto& surround = brush.surroundColors;
  const auto& stops = brush.interpolationColors;
  const bool hasSurround = surround && !surround->empty();
  const bool hasStops = stops && !stops->empty();
  const sk::Color brushCentre = brush.centerColor ? brush.centerColor->Value() : 0;
  const sk::Color startColor = hasStops ? stops->front().color : hasSurround ? surround->front() : brushCentre;

  if (points.size() < 2) throw IndexOutOfRangeException("Index was outside the bounds of the array.");

  sk::Path outside;
  outside.MoveTo(0, 0);
  outside.LineTo(kTile, 0);
  outside.LineTo(kTile, kTile);
  outside.LineTo(0, kTile);
  outside.LineTo(0, 0);
  outside.MoveTo(points[0].x, points[0].y);
  for (const PointF& p : points) outside.LineTo(p.x, p.y);
  outside.SetFillType(sk::PathFillType::kEvenOdd);
  sk::Paint startPaint;
  startPaint.SetAntiAlias(true);
  startPaint.SetColor(startColor);
  canvas.DrawPath(outside, startPaint);

  const sk::Color cc = hasSurround ? brushCentre : hasStops ? stops->back().color : brushCentre;
  std::vector<sk::Color> corners;
  if (hasSurround)
    corners = *surround;
  else if (hasStops)
    corners.push_back(stops->front().color);
  else
    corners.push_back(0xFFFFFFFF);

  const std::size_t n = points.size() - 1;
  const double orientation =
      (static_cast<double>(points[1].x) - points[0].x) * (static_cast<double>(centre.y) - points[0].y) -
      (static_cast<double>(points[1].y) - points[0].y) * (static_cast<double>(centre.x) - points[0].x);
  auto cornerColor = [&](std::size_t index, bool wrapToFirst) {
    if (index < corners.size()) return corners[index];
    if (wrapToFirst && index == corners.size()) return corners[0];
    return corners.back();
  };
  for (std::size_t e = 1; e <= n; ++e) {
    const sk::Color from = cornerColor(e - 1, false);
    const sk::Color to = cornerColor(e, true);
    if (points.size() == 4) {
      const PointF first[3] = {centre, points[e - 1], points[e]};
      const sk::Color firstColors[3] = {cc, from, to};
      DrawTriangle(canvas, first, firstColors);
      const PointF second[3] = {points[e - 1], centre, points[e]};
      const sk::Color secondColors[3] = {from, cc, to};
      DrawTriangle(canvas, second, secondColors);
    } else if (orientation >= 0) {
      const PointF tri[3] = {points[e - 1], centre, points[e]};
      const sk::Color colors[3] = {from, cc, to};
      DrawTriangle(canvas, tri, colors);
    } else {
      const PointF tri[3] = {centre, points[e - 1], points[e]};
      const sk::Color colors[3] = {cc, from, to};
      DrawTriangle(canvas, tri, colors);
    }
  }
  return tile;
}

}  // namespace torvi::rendering
