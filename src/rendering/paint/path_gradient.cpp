#include "rendering/paint/path_gradient.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/errors.h"
#include "imaging/geometry/geometry.h"
#include "platform/skia/sk_canvas.h"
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

// The colours of a tile being shaded, unpremultiplied ARGB in row-major order, and which
// pixels a triangle has shaded.
struct ShadedTile {
  static constexpr std::size_t kPixels = static_cast<std::size_t>(PathGradientRenderer::kTileSize) *
                                         static_cast<std::size_t>(PathGradientRenderer::kTileSize);
  std::vector<sk::Color> colors = std::vector<sk::Color>(kPixels, 0);
  std::vector<std::uint8_t> covered = std::vector<std::uint8_t>(kPixels, 0);
  SurroundGradientRenderer::Work work;
};

// The tile pixels a corner range touches, clamped to the tile whatever the corners.
std::pair<std::int32_t, std::int32_t> PixelSpan(double low, double high) {
  const double last = PathGradientRenderer::kTileSize - 1;
  return {static_cast<std::int32_t>(std::clamp(std::floor(low), 0.0, last)),
          static_cast<std::int32_t>(std::clamp(std::ceil(high), 0.0, last))};
}

// The columns of a row where a weight, w at column left growing by step per column,
// is not negative: [first, last], clamped to [left, right].
void ClipToWeight(double w, double step, std::int32_t left, std::int32_t right, std::int32_t& first,
                  std::int32_t& last) {
  // A centre on an edge shared by two triangles belongs to both; rounding must not drop
  // it from either.
  constexpr double kOnEdge = 1e-9;
  if (step == 0) {
    if (w < -kOnEdge) last = first - 1;
    return;
  }
  const double zero = left + (-kOnEdge - w) / step;  // where the weight is just below 0
  if (step > 0) {
    first = std::max(first, static_cast<std::int32_t>(std::clamp(std::ceil(zero), left - 1.0, right + 1.0)));
  } else {
    last = std::min(last, static_cast<std::int32_t>(std::clamp(std::floor(zero), left - 1.0, right + 1.0)));
  }
}

// Shades every pixel whose centre lies in the triangle from its corner colours by the
// barycentric weights at that centre, straight into the tile's colours. The weights do
// not depend on the corners' order, so either orientation shades the same pixels.
void ShadeTriangle(ShadedTile& tile, const PointF q[3], const sk::Color k[3]) {
  const double x0 = q[0].x, y0 = q[0].y, x1 = q[1].x, y1 = q[1].y, x2 = q[2].x, y2 = q[2].y;
  const double area = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
  // A triangle without area has nothing inside it to shade.
  if (!(std::fabs(area) > 0) || !std::isfinite(area)) return;
  ++tile.work.triangles;
  // The weights of corners 1 and 2 at a point; corner 0 takes the rest. Each grows by a
  // fixed step from one column to the next.
  auto weight1 = [&](double px, double py) { return ((px - x0) * (y2 - y0) - (py - y0) * (x2 - x0)) / area; };
  auto weight2 = [&](double px, double py) { return ((x1 - x0) * (py - y0) - (y1 - y0) * (px - x0)) / area; };
  const double step1 = (y2 - y0) / area;
  const double step2 = -(y1 - y0) / area;
  // Each channel (alpha, red, green, blue) as the corner-0 value plus the weighted
  // differences to the other corners.
  double base[4], delta1[4], delta2[4], step[4];
  for (int c = 0; c < 4; ++c) {
    const int shift = 24 - 8 * c;
    const double v0 = (k[0] >> shift) & 0xFF, v1 = (k[1] >> shift) & 0xFF, v2 = (k[2] >> shift) & 0xFF;
    base[c] = v0 + 0.5;  // rounded to the nearest level
    delta1[c] = v1 - v0;
    delta2[c] = v2 - v0;
    step[c] = step1 * delta1[c] + step2 * delta2[c];
  }
  const auto [left, right] = PixelSpan(std::min({x0, x1, x2}), std::max({x0, x1, x2}));
  const auto [top, bottom] = PixelSpan(std::min({y0, y1, y2}), std::max({y0, y1, y2}));
  for (std::int32_t y = top; y <= bottom; ++y) {
    const double py = y + 0.5;
    const double w1 = weight1(left + 0.5, py);
    const double w2 = weight2(left + 0.5, py);
    std::int32_t first = left, last = right;
    ClipToWeight(w1, step1, left, right, first, last);
    ClipToWeight(w2, step2, left, right, first, last);
    ClipToWeight(1 - w1 - w2, -step1 - step2, left, right, first, last);
    if (first > last) continue;
    const double columns = first - left;
    auto start = [&](int c) {
      return base[c] + (w1 + columns * step1) * delta1[c] + (w2 + columns * step2) * delta2[c];
    };
    double alpha = start(0), red = start(1), green = start(2), blue = start(3);
    auto level = [](double v) { return static_cast<sk::Color>(std::clamp(v, 0.0, 255.0)); };
    const std::size_t rowStart = static_cast<std::size_t>(y) * PathGradientRenderer::kTileSize;
    sk::Color* colors = tile.colors.data() + rowStart;
    for (std::int32_t x = first; x <= last; ++x) {
      colors[x] = level(alpha) << 24 | level(red) << 16 | level(green) << 8 | level(blue);
      alpha += step[0];
      red += step[1];
      green += step[2];
      blue += step[3];
    }
    std::fill(tile.covered.begin() + static_cast<std::ptrdiff_t>(rowStart) + first,
              tile.covered.begin() + static_cast<std::ptrdiff_t>(rowStart) + last + 1, std::uint8_t{1});
    tile.work.pixelsShaded += last - first + 1;
  }
}

// Gives every pixel no triangle shaded the colour of the nearest shaded one in its row
// (or, in a row without any, of the nearest row that has some), so the shader's
// filtering along the outline mixes in only the gradient's own colours. A tile that no
// triangle shaded takes the start colour throughout.
void ExtendToUnshaded(ShadedTile& tile, sk::Color startColor) {
  constexpr std::int32_t size = PathGradientRenderer::kTileSize;
  auto row = [&](std::int32_t y) { return tile.colors.begin() + static_cast<std::ptrdiff_t>(y) * size; };
  std::vector<std::int32_t> shadedRows;
  for (std::int32_t y = 0; y < size; ++y) {
    const std::uint8_t* covered = tile.covered.data() + static_cast<std::size_t>(y) * size;
    // The next column from x on whose mark is the value, or size.
    auto find = [&](std::int32_t x, std::uint8_t mark) {
      const void* found = std::memchr(covered + x, mark, static_cast<std::size_t>(size - x));
      return found ? static_cast<std::int32_t>(static_cast<const std::uint8_t*>(found) - covered) : size;
    };
    const auto colors = row(y);
    std::int32_t last = -1;  // the last shaded pixel so far
    for (std::int32_t x = 0; x < size;) {
      const std::int32_t shaded = find(x, 1);
      if (shaded == size) break;
      if (last < 0) {
        std::fill(colors, colors + shaded, colors[shaded]);
      } else {
        // A gap between two shaded pixels splits at its middle.
        const std::int32_t middle = (last + shaded + 1) / 2;
        std::fill(colors + last + 1, colors + middle, colors[last]);
        std::fill(colors + middle, colors + shaded, colors[shaded]);
      }
      x = find(shaded, 0);
      last = x - 1;
    }
    if (last < 0) continue;
    std::fill(colors + last + 1, colors + size, colors[last]);
    shadedRows.push_back(y);
  }
  if (shadedRows.empty()) {
    std::fill(tile.colors.begin(), tile.colors.end(), startColor);
    return;
  }
  std::size_t next = 0;  // the first shaded row at or below y
  for (std::int32_t y = 0; y < size; ++y) {
    while (next < shadedRows.size() && shadedRows[next] < y) ++next;
    if (next < shadedRows.size() && shadedRows[next] == y) continue;
    std::int32_t from = next < shadedRows.size() ? shadedRows[next] : shadedRows.back();
    if (next > 0 && (next == shadedRows.size() || y - shadedRows[next - 1] <= shadedRows[next] - y)) {
      from = shadedRows[next - 1];
    }
    std::copy(row(from), row(from) + size, row(y));
  }
}

}  // namespace

std::vector<sk::Color> SurroundGradientRenderer::Shade(const imaging::PathGradientBrush& brush, RectangleF bounds,
                                                       Work* work) {
  OutlinePointCollector collector;
  if (brush.GetPath()) brush.GetPath()->AcceptFigures(collector);
  std::vector<PointF> points = std::move(collector.points);
  if (!points.empty() && !(points.back() == points.front())) points.push_back(points.front());
  const auto mapping = TileMapping(bounds);
  mapping->TransformPoints(points);
  const PointF centre = mapping->TransformPoint(brush.centerPoint);

  const auto& surround = brush.surroundColors;
  const auto& stops = brush.interpolationColors;
  const bool hasSurround = surround && !surround->empty();
  const bool hasStops = stops && !stops->empty();
  const sk::Color brushCentre = brush.centerColor ? brush.centerColor->Value() : 0;
  const sk::Color startColor = hasStops ? stops->front().color : hasSurround ? surround->front() : brushCentre;

  if (points.size() < 2) throw IndexOutOfRangeException("Index was outside the bounds of the array.");

  const sk::Color cc = hasSurround ? brushCentre : hasStops ? stops->back().color : brushCentre;
  std::vector<sk::Color> corners;
  if (hasSurround)
    corners = *surround;
  else if (hasStops)
    corners.push_back(stops->front().color);
  else
    corners.push_back(0xFFFFFFFF);

  auto cornerColor = [&](std::size_t index, bool wrapToFirst) {
    if (index < corners.size()) return corners[index];
    if (wrapToFirst && index == corners.size()) return corners[0];
    return corners.back();
  };
  // The fan: one triangle from the centre over each outline edge.
  ShadedTile tile;
  for (std::size_t e = 1; e < points.size(); ++e) {
    const PointF triangle[3] = {centre, points[e - 1], points[e]};
    const sk::Color colors[3] = {cc, cornerColor(e - 1, false), cornerColor(e, true)};
    ShadeTriangle(tile, triangle, colors);
  }
  ExtendToUnshaded(tile, startColor);
  if (work) *work = tile.work;
  return std::move(tile.colors);
}

std::unique_ptr<sk::Bitmap> SurroundGradientRenderer::Render(const imaging::PathGradientBrush& brush,
                                                             RectangleF bounds) {
  const std::vector<sk::Color> colors = Shade(brush, bounds);
  auto tile = NewTile();
  tile->WriteUnpremulArgb(colors);
  return tile;
}

}  // namespace torvi::rendering
