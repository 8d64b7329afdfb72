// Shapes, paths and images of the element drawing target. Every operation reads the
// pen, brush, fill rule and path bracket from the device context at the moment of the
// call and hands finished elements to the playback context, which places them under
// the current clip and page transform. The target itself keeps no state.

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "imaging/image/image_formats.h"
#include "imaging/image/image_info.h"
#include "metafile/gdi/region_object.h"
#include "metafile/gdi/shape_paths.h"
#include "metafile/playback/element_tree_builder.h"
#include "metafile/target/skia_drawing_target.h"

namespace torvi::metafile {

namespace {

using imaging::PathElement;
using imaging::PathFigure;
using imaging::PolylineSegment;
using imaging::VectorPath;

// Shapes with a box draw nothing unless both sides are positive; a NaN side counts as
// not positive, so no element ever carries a NaN box.
bool HasArea(RectangleF rect) { return rect.width > 0 && rect.height > 0; }

bool IsFiniteRect(RectangleF r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

std::int32_t FillRule(const DeviceContext& dc) { return DeviceContext::FillRuleOfMode(dc.PolyFillMode); }

// The brush of the selected brush object, or null when it makes none.
std::shared_ptr<imaging::Brush> CurrentBrush(const DeviceContext& dc) {
  return dc.SelectedBrush ? dc.GetBrush() : nullptr;
}

// The element, pen and brush go to the sinks; without either nothing is drawn.
void EmitShape(PlaybackContext& context, std::unique_ptr<VectorPath> path, std::shared_ptr<imaging::Pen> pen,
               std::shared_ptr<imaging::Brush> brush) {
  if (!pen && !brush) return;
  path->fillMode = FillRule(context.GetDeviceContext());
  auto element = std::make_unique<PathElement>(std::move(path));
  element->pen = std::move(pen);
  element->brush = std::move(brush);
  context.AddElement(std::move(element));
}

// A curved shape: into the open path as the line records go there, else drawn.
void EmitCurve(PlaybackContext& context, std::unique_ptr<VectorPath> path, bool closed,
               std::shared_ptr<imaging::Pen> pen, std::shared_ptr<imaging::Brush> brush) {
  PathBracket& bracket = context.GetDeviceContext().PathBracket;
  if (bracket.IsOpen()) {
    bracket.AddShape(*path, closed);
    return;
  }
  EmitShape(context, std::move(path), std::move(pen), std::move(brush));
}

// The path ENDPATH left behind, mapped from device space back to logical space and
// drawn; the bracket no longer has it afterwards. A singular page transform is an
// InvalidOperationException and leaves the path in place.
void EmitPath(PlaybackContext& context, std::shared_ptr<imaging::Pen> pen, std::shared_ptr<imaging::Brush> brush) {
  DeviceContext& dc = context.GetDeviceContext();
  const auto inverse = dc.GetPageTransform().GetTransform()->Invert();
  auto path = dc.PathBracket.finishedPath->Clone();
  path->Transform(inverse.get());
  path->fillMode = FillRule(dc);
  dc.PathBracket.finishedPath.reset();
  auto element = std::make_unique<PathElement>(std::move(path));
  element->pen = std::move(pen);
  element->brush = std::move(brush);
  context.AddElement(std::move(element));
}

// Whether a poly-shape list may go into the open path: each inner list gives the
// figure its first point, so an empty one is refused before anything is recorded.
void RequireNoEmptyList(const DrawingTarget::PointLists& lists) {
  for (const auto& list : lists) {
    if (list.empty()) throw IndexOutOfRangeException("A point list of a poly-shape is empty.");
  }
}

// The poly-shape lists into the open path: each list its own figure, closed or
// ended.
void RecordPolyPolyline(PathBracket& bracket, const DrawingTarget::PointLists& lists, bool closed) {
  RequireNoEmptyList(lists);
  for (const auto& list : lists) {
    std::vector<PointF> device = bracket.ToDevice(list);
    bracket.MoveTo(device.front());
    bracket.WritableFigure().AddSegment(std::make_shared<PolylineSegment>(std::move(device)));
    if (closed) {
      bracket.CloseFigure();
    } else {
      bracket.StartFigure();
    }
  }
}

}  // namespace

imaging::GroupElement* SkiaDrawingTarget::RootGroup() { return Context().TreeBuilder().Root(); }

void SkiaDrawingTarget::BeginPlayback() {}

void SkiaDrawingTarget::DrawArc(RectangleF rect, PointF start, PointF end) {
  if (!HasArea(rect)) return;
  DeviceContext& dc = Context().GetDeviceContext();
  EmitCurve(Context(), ShapePaths::ArcByPoints(rect, start, end, dc.ArcSweepMode()), false, dc.GetPen(), nullptr);
}

void SkiaDrawingTarget::DrawChord(RectangleF rect, PointF start, PointF end) {
  DeviceContext& dc = Context().GetDeviceContext();
  EmitCurve(Context(), ShapePaths::ChordByPoints(rect, start, end), true, dc.GetPen(), CurrentBrush(dc));
}

void SkiaDrawingTarget::DrawEllipse(RectangleF rect) {
  if (!HasArea(rect)) return;
  DeviceContext& dc = Context().GetDeviceContext();
  EmitCurve(Context(), ShapePaths::Ellipse(rect), true, dc.GetPen(), CurrentBrush(dc));
}

void SkiaDrawingTarget::FillRectangle(RectangleF rect) {
  DeviceContext& dc = Context().GetDeviceContext();
  EmitShape(Context(), VectorPath::FromRectangle(rect), nullptr, CurrentBrush(dc));
}

void SkiaDrawingTarget::DrawRegion(const RegionObject& region, std::shared_ptr<imaging::Pen> pen,
                                   std::shared_ptr<imaging::Brush> brush) {
  auto path = std::make_unique<VectorPath>();
  for (const RectangleF& rect : region.rectangles) {
    auto figure = std::make_shared<PathFigure>();
    figure->AddRectangle(rect);
    figure->SetClosed(true);
    path->AddFigure(std::move(figure));
  }
  EmitShape(Context(), std::move(path), std::move(pen), std::move(brush));
}

void SkiaDrawingTarget::LineTo(PointF point) {
  DeviceContext& dc = Context().GetDeviceContext();
  if (dc.PathBracket.IsOpen()) {
    const PointF points[2] = {dc.CurrentPosition, point};
    dc.PathBracket.AddPolyline(points);
    return;
  }
  EmitShape(Context(), VectorPath::FromPoints(dc.CurrentPosition, point), dc.GetPen(), nullptr);
}

void SkiaDrawingTarget::DrawPie(RectangleF rect, PointF start, PointF end) {
  if (!HasArea(rect)) return;
  DeviceContext& dc = Context().GetDeviceContext();
  EmitCurve(Context(), ShapePaths::PieByPoints(rect, start, end), true, dc.GetPen(), CurrentBrush(dc));
}

void SkiaDrawingTarget::DrawPolyBezier(std::span<const PointF> points) {
  if (points.empty()) return;
  DeviceContext& dc = Context().GetDeviceContext();
  if (dc.PathBracket.IsOpen()) {
    dc.PathBracket.AddBeziers(points);
    return;
  }
  EmitShape(Context(), ShapePaths::Beziers(points), dc.GetPen(), nullptr);
}

void SkiaDrawingTarget::DrawPolygon(std::span<const PointF> points) {
  if (points.empty()) return;
  DeviceContext& dc = Context().GetDeviceContext();
  if (dc.PathBracket.IsOpen()) {
    dc.PathBracket.AddPolyline(points);
    dc.PathBracket.CloseFigure();
    return;
  }
  EmitShape(Context(), ShapePaths::Polyline(points, true), dc.GetPen(), CurrentBrush(dc));
}

void SkiaDrawingTarget::DrawPolyline(std::span<const PointF> points) {
  if (points.empty()) return;
  DeviceContext& dc = Context().GetDeviceContext();
  if (dc.PathBracket.IsOpen()) {
    dc.PathBracket.AddPolyline(points);
    return;
  }
  EmitShape(Context(), ShapePaths::Polyline(points, false), dc.GetPen(), nullptr);
}

void SkiaDrawingTarget::DrawPolyPolygon(const PointLists& polygons) {
  if (polygons.empty()) return;
  DeviceContext& dc = Context().GetDeviceContext();
  if (dc.PathBracket.IsOpen()) {
    RecordPolyPolyline(dc.PathBracket, polygons, true);
    return;
  }
  EmitShape(Context(), ShapePaths::PolyPolyline(polygons, true), dc.GetPen(), CurrentBrush(dc));
}

void SkiaDrawingTarget::DrawPolyPolyline(const PointLists& polylines) {
  DeviceContext& dc = Context().GetDeviceContext();
  if (dc.PathBracket.IsOpen()) {
    RecordPolyPolyline(dc.PathBracket, polylines, false);
    return;
  }
  EmitShape(Context(), ShapePaths::PolyPolyline(polylines, false), dc.GetPen(), nullptr);
}

void SkiaDrawingTarget::DrawRectangle(RectangleF rect) {
  DeviceContext& dc = Context().GetDeviceContext();
  if (dc.PathBracket.IsOpen()) {
    // Four corners, not closed: a later STROKEPATH draws three edges, FILLPATH closes it.
    const PointF corners[4] = {{rect.x, rect.y},
                               {rect.x + rect.width, rect.y},
                               {rect.x + rect.width, rect.y + rect.height},
                               {rect.x, rect.y + rect.height}};
    dc.PathBracket.AddPolyline(corners);
    return;
  }
  EmitShape(Context(), VectorPath::FromRectangle(rect), dc.GetPen(), CurrentBrush(dc));
}

void SkiaDrawingTarget::DrawRoundRect(RectangleF rect, SizeF corner) {
  DeviceContext& dc = Context().GetDeviceContext();
  EmitCurve(Context(), ShapePaths::RoundRect(rect, corner), true, dc.GetPen(), CurrentBrush(dc));
}

void SkiaDrawingTarget::SetPixel(PointF point, std::uint32_t argb) {
  // The device pixel whose corner the point maps to: a stroke as wide as a device unit is
  // in logical units, over a sliver at the pixel's centre whose square caps make it a
  // square. A segment of no length would draw nothing, and the 2D layer keeps points to
  // 1/256 of a pixel, so the sliver is a sixteenth of the width. Like every stroke it is
  // no thinner than a pixel of the output.
  const auto page = Context().GetDeviceContext().GetPageTransform().GetTransform();
  const double unitsPerDevice = 1 / std::sqrt(std::fabs(static_cast<double>(page->M11()) * page->M22() -
                                                        static_cast<double>(page->M12()) * page->M21()));
  if (!std::isfinite(unitsPerDevice)) return;
  const auto inverse = page->Invert();
  const PointF device = page->TransformPoint(point);
  const PointF centre = inverse->TransformPoint({device.x + 0.5f, device.y + 0.5f});
  const auto half = static_cast<float>(unitsPerDevice / 32);
  auto pen = std::make_shared<imaging::Pen>(std::make_shared<imaging::SolidBrush>(imaging::ArgbColor::Make(argb)),
                                            static_cast<float>(unitsPerDevice));
  pen->startCap = imaging::kLineCapSquare;
  pen->endCap = imaging::kLineCapSquare;
  EmitShape(Context(), VectorPath::FromPoints({centre.x - half, centre.y}, {centre.x + half, centre.y}), std::move(pen),
            nullptr);
}

void SkiaDrawingTarget::DrawImage(RectangleF source, RectangleF destination, ImageBytes image) {
  DrawImageTransformed(source, destination, imaging::Matrix2D(), image);
}

void SkiaDrawingTarget::FillOpaqueRectangle(RectangleF rect) {
  DeviceContext& dc = Context().GetDeviceContext();
  if (!CurrentBrush(dc)) return;
  EmitShape(Context(), VectorPath::FromRectangle(rect), nullptr,
            std::make_shared<imaging::SolidBrush>(dc.GetBackgroundColor()));
}

void SkiaDrawingTarget::DrawImageTransformed(RectangleF source, RectangleF destination,
                                             const imaging::Matrix2D& sourceTransform, ImageBytes image) {
  // The source box sizes the stretch: a zero or non-finite side would make an infinite
  // or NaN transform, so such a blit draws nothing.
  if (!IsFiniteRect(source) || !IsFiniteRect(destination) || source.width == 0 || source.height == 0) return;

  const std::int32_t format = imaging::ImageFormats::DetectImageFormat(image);
  MemoryStream stream(std::vector<std::uint8_t>(image.begin(), image.end()), false);
  const imaging::ImageInfo info = imaging::ImageInfoReader::ReadImageInfo(stream, format);

  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(image.begin(), image.end());
  auto element = std::make_unique<imaging::ImageElement>(
      std::move(bytes), RectangleF{static_cast<float>(info.x), static_cast<float>(info.y),
                                   static_cast<float>(info.width), static_cast<float>(info.height)});

  // Image pixels into source coordinates; a singular transform throws here.
  auto pixels = std::make_unique<imaging::GroupElement>();
  pixels->transform = sourceTransform.Invert();
  pixels->AddChild(std::move(element));

  // The source box, clipped and stretched onto the destination.
  auto placed = std::make_unique<imaging::GroupElement>();
  placed->clip = VectorPath::FromRectangle(source);
  placed->transform = imaging::Matrix2D::FromRectToRect(source, destination);
  placed->AddChild(std::move(pixels));
  Context().AddElement(std::move(placed));
}

void SkiaDrawingTarget::FillPath() {
  DeviceContext& dc = Context().GetDeviceContext();
  if (!dc.PathBracket.finishedPath) return;
  auto brush = CurrentBrush(dc);
  if (!brush) return;
  dc.PathBracket.CloseAllFigures();
  EmitPath(Context(), nullptr, std::move(brush));
}

void SkiaDrawingTarget::StrokePath() {
  DeviceContext& dc = Context().GetDeviceContext();
  if (!dc.PathBracket.finishedPath) return;
  auto pen = dc.GetPen();
  if (!pen) return;
  EmitPath(Context(), std::move(pen), nullptr);
}

void SkiaDrawingTarget::StrokeAndFillPath() {
  DeviceContext& dc = Context().GetDeviceContext();
  if (!dc.PathBracket.finishedPath) return;
  auto pen = dc.GetPen();
  auto brush = CurrentBrush(dc);
  if (!pen && !brush) return;
  dc.PathBracket.CloseAllFigures();
  EmitPath(Context(), std::move(pen), std::move(brush));
}

void SkiaDrawingTarget::SelectClipPath(std::int32_t mode) {
  DeviceContext& dc = Context().GetDeviceContext();
  if (!dc.PathBracket.finishedPath) return;
  dc.PathBracket.CloseAllFigures();
  VectorPath& path = dc.PathBracket.WritableFinishedPath();
  path.fillMode = FillRule(dc);
  dc.SelectClipRegion(path, mode);
  dc.PathBracket.finishedPath.reset();
}

void SkiaDrawingTarget::AddElement(std::unique_ptr<imaging::DrawingElement> element) {
  Context().AddElement(std::move(element));
}

}  // namespace torvi::metafile
