/*
 * Answers the drawing calls of a metafile playback with one shared exception, raised through a
 * single helper so that the type and message stay the same everywhere. BeginPlayback is the
 * exception and returns normally, so a playback gets past its start and ends at the first
 * operation it asks of the target. No arguments are read and no state is changed on the way.
 */
#include "metafile/skia_drawing_target.h"

#include "foundation/errors.h"

namespace torvi::metafile {

namespace {
// The noreturn mark lets a function with a return type, such as RootGroup, consist of this call
// alone without a return statement.
[[noreturn]] void NotBuilt() { throw NotImplementedException("This drawing operation is not built yet."); }
}  // namespace

imaging::GroupElement* SkiaDrawingTarget::RootGroup() { NotBuilt(); }
void SkiaDrawingTarget::BeginPlayback() {}
void SkiaDrawingTarget::DrawArc(RectangleF, PointF, PointF) { NotBuilt(); }
void SkiaDrawingTarget::DrawChord(RectangleF, PointF, PointF) { NotBuilt(); }
void SkiaDrawingTarget::DrawEllipse(RectangleF) { NotBuilt(); }
void SkiaDrawingTarget::FillRectangle(RectangleF) { NotBuilt(); }
// Pen and brush are shared pointers taken by value, so their references are released as the
// exception leaves.
void SkiaDrawingTarget::DrawRegion(const RegionObject&, std::shared_ptr<imaging::Pen>, std::shared_ptr<imaging::Brush>) {
  NotBuilt();
}
void SkiaDrawingTarget::LineTo(PointF) { NotBuilt(); }
void SkiaDrawingTarget::DrawPie(RectangleF, PointF, PointF) { NotBuilt(); }
void SkiaDrawingTarget::DrawPolyBezier(std::span<const PointF>) { NotBuilt(); }
void SkiaDrawingTarget::DrawPolygon(std::span<const PointF>) { NotBuilt(); }
void SkiaDrawingTarget::DrawPolyline(std::span<const PointF>) { NotBuilt(); }
void SkiaDrawingTarget::DrawPolyPolygon(const PointLists&) { NotBuilt(); }
void SkiaDrawingTarget::DrawPolyPolyline(const PointLists&) { NotBuilt(); }
void SkiaDrawingTarget::DrawRectangle(RectangleF) { NotBuilt(); }
void SkiaDrawingTarget::DrawRoundRect(RectangleF, SizeF) { NotBuilt(); }
void SkiaDrawingTarget::SetPixel(PointF, std::uint32_t) { NotBuilt(); }
void SkiaDrawingTarget::DrawImage(RectangleF, RectangleF, ImageBytes) { NotBuilt(); }
void SkiaDrawingTarget::FillOpaqueRectangle(RectangleF) { NotBuilt(); }
void SkiaDrawingTarget::DrawImageTransformed(RectangleF, RectangleF, const imaging::Matrix2D&, ImageBytes) {
  NotBuilt();
}
void SkiaDrawingTarget::FillPath() { NotBuilt(); }
void SkiaDrawingTarget::StrokePath() { NotBuilt(); }
void SkiaDrawingTarget::StrokeAndFillPath() { NotBuilt(); }
void SkiaDrawingTarget::SelectClipPath(std::int32_t) { NotBuilt(); }
void SkiaDrawingTarget::AddElement(std::unique_ptr<imaging::DrawingElement>) { NotBuilt(); }

}  // namespace torvi::metafile
