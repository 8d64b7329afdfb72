#pragma once
// A drawing target that only measures: every operation widens one box with the points
// it would touch, mapped to device space through the page transform (text through the
// text matrix). It makes no elements and draws nothing; the graphics state is the
// playback's device context, so pens, alignment, fonts and mapping modes act as they
// do when drawing. A standard WMF, which states no bounds, gets its picture frame from
// one pass into it.

#include <limits>
#include <span>

#include "metafile/target/drawing_target.h"

namespace torvi::metafile {

class BoundsDrawingTarget final : public DrawingTarget {
 public:
  using DrawingTarget::DrawingTarget;

  void BeginPlayback() override {}
  void DrawArc(RectangleF rect, PointF start, PointF end) override { AddArc(rect, start, end); }
  void DrawChord(RectangleF rect, PointF start, PointF end) override { AddArc(rect, start, end); }
  void DrawEllipse(RectangleF rect) override { AddRectangle(rect); }
  void DrawText(PointF reference, const std::u16string& text, const PointList* advances, std::int32_t graphicsMode,
                float xScale, float yScale, const imaging::VectorPath* clip) override;
  // With the half pen width, although a fill has no outline.
  void FillRectangle(RectangleF rect) override { AddRectangle(rect); }
  // The region's bounding rectangle; the pen and brush are not looked at.
  void DrawRegion(const RegionObject& region, std::shared_ptr<imaging::Pen> pen,
                  std::shared_ptr<imaging::Brush> brush) override;
  // The current position and the new point; the position is the player's to move.
  void LineTo(PointF point) override;
  void DrawPie(RectangleF rect, PointF start, PointF end) override { AddArc(rect, start, end); }
  void DrawPolyBezier(std::span<const PointF> points) override { AddPoints(points); }
  void DrawPolygon(std::span<const PointF> points) override { AddPoints(points); }
  void DrawPolyline(std::span<const PointF> points) override { AddPoints(points); }
  void DrawPolyPolygon(const PointLists& polygons) override { AddPointLists(polygons); }
  void DrawPolyPolyline(const PointLists& polylines) override { AddPointLists(polylines); }
  void DrawRectangle(RectangleF rect) override { AddRectangle(rect); }
  // The corner size does not matter.
  void DrawRoundRect(RectangleF rect, SizeF) override { AddRectangle(rect); }
  // The point with half the current pen's width, not one pixel.
  void SetPixel(PointF point, std::uint32_t) override { AddTransformedPoint(point, HalfPenWidth()); }
  void DrawImage(RectangleF, RectangleF destination, ImageBytes) override { AddRectangle(destination); }
  void DrawImageRop(RectangleF, RectangleF destination, ImageBytes, std::int32_t) override {
    AddRectangle(destination);
  }
  void FillOpaqueRectangle(RectangleF rect) override { AddRectangle(rect); }
  // The path, clip and element operations serve EMF and EMF+ records only, which are
  // never measured: InvalidOperationException.
  void DrawImageTransformed(RectangleF, RectangleF, const imaging::Matrix2D&, ImageBytes) override { Unsupported(); }
  void FillPath() override { Unsupported(); }
  void StrokePath() override { Unsupported(); }
  void StrokeAndFillPath() override { Unsupported(); }
  void SelectClipPath(std::int32_t) override { Unsupported(); }
  void AddElement(std::unique_ptr<imaging::DrawingElement>) override { Unsupported(); }

  // The box in device space; empty (left and top the largest float, right and bottom
  // its negative) until something widens it.
  float left = std::numeric_limits<float>::max();
  float top = std::numeric_limits<float>::max();
  float right = -std::numeric_limits<float>::max();
  float bottom = -std::numeric_limits<float>::max();

 private:
  [[noreturn]] static void Unsupported();
  // Half the width of the pen the device context draws with; 0 without one.
  float HalfPenWidth();
  // Widens the box by a device-space point with a margin.
  void AddDevicePoint(PointF p, float margin);
  void AddTransformedPoint(PointF p, float margin);
  void AddPoints(std::span<const PointF> points);
  void AddPointLists(const PointLists& lists);
  // The two corners (x, y) and (x + w, y + h) only.
  void AddRectangle(RectangleF rect);
  // The two points and the edge midpoints of the rectangle the arc between them passes.
  void AddArc(RectangleF rect, PointF p1, PointF p2);
};

}  // namespace torvi::metafile
