#pragma once
// The drawing target of a real playback: every operation becomes elements of the vector
// drawing model, handed to the playback context's sinks, which build the drawing tree.
// It never touches pixels itself, except for the raster operations that combine an
// image with what is already drawn.
//
// The operations are spread over three files: shapes, paths and images
// (skia_drawing_target.cpp), text (skia_drawing_target_text.cpp) and raster operations
// (skia_drawing_target_raster.cpp).

#include "metafile/target/drawing_target.h"

namespace torvi::metafile {

class SkiaDrawingTarget final : public DrawingTarget {
 public:
  using DrawingTarget::DrawingTarget;

  // The root group of the context's tree builder: the playback result. Owned by the
  // builder; valid until the context is disposed or its sinks are reset.
  imaging::GroupElement* RootGroup();

  void BeginPlayback() override;
  void DrawArc(RectangleF rect, PointF start, PointF end) override;
  void DrawChord(RectangleF rect, PointF start, PointF end) override;
  void DrawEllipse(RectangleF rect) override;
  void DrawText(PointF reference, const std::u16string& text, const PointList* advances, std::int32_t graphicsMode,
                float xScale, float yScale, const imaging::VectorPath* clip) override;
  void FillRectangle(RectangleF rect) override;
  void DrawRegion(const RegionObject& region, std::shared_ptr<imaging::Pen> pen,
                  std::shared_ptr<imaging::Brush> brush) override;
  void LineTo(PointF point) override;
  void DrawPie(RectangleF rect, PointF start, PointF end) override;
  void DrawPolyBezier(std::span<const PointF> points) override;
  void DrawPolygon(std::span<const PointF> points) override;
  void DrawPolyline(std::span<const PointF> points) override;
  void DrawPolyPolygon(const PointLists& polygons) override;
  void DrawPolyPolyline(const PointLists& polylines) override;
  void DrawRectangle(RectangleF rect) override;
  void DrawRoundRect(RectangleF rect, SizeF corner) override;
  void SetPixel(PointF point, std::uint32_t argb) override;
  void DrawImage(RectangleF source, RectangleF destination, ImageBytes image) override;
  void DrawImageRop(RectangleF source, RectangleF destination, ImageBytes image, std::int32_t rop) override;
  void FillOpaqueRectangle(RectangleF rect) override;
  void DrawImageTransformed(RectangleF source, RectangleF destination, const imaging::Matrix2D& sourceTransform,
                            ImageBytes image) override;
  void FillPath() override;
  void StrokePath() override;
  void StrokeAndFillPath() override;
  void SelectClipPath(std::int32_t mode) override;
  void AddElement(std::unique_ptr<imaging::DrawingElement> element) override;
};

}  // namespace torvi::metafile
