#pragma once
// The drawing interface of an EMF or WMF playback. The record players keep the graphics
// state in the device context and turn every drawing record into one call here; a
// target either makes drawing elements (SkiaDrawingTarget) or only measures
// (BoundsDrawingTarget). Geometry arguments are logical coordinates; images arrive as
// the bytes of an encoded image file (a BMP made from a DIB, a PNG and the like).
//
// The operations are declared in the order the players' dispatch tables use.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/collections/lists.h"
#include "foundation/values/geometry.h"
#include "imaging/drawing/argb_color.h"
#include "imaging/drawing/brush.h"
#include "imaging/drawing/pen.h"
#include "imaging/drawing/vector_path.h"
#include "imaging/geometry/matrix2d.h"
#include "metafile/playback/playback_context.h"
#include "rendering/elements/drawing_element.h"

namespace torvi::metafile {

class RegionObject;

class DrawingTarget {
 public:
  using ImageBytes = std::span<const std::uint8_t>;
  using PointLists = std::vector<std::vector<PointF>>;

  explicit DrawingTarget(std::unique_ptr<PlaybackContext> context) : context_(std::move(context)) {}
  virtual ~DrawingTarget() = default;
  DrawingTarget(const DrawingTarget&) = delete;
  DrawingTarget& operator=(const DrawingTarget&) = delete;

  // The playback's context; throws once the target is disposed.
  PlaybackContext& Context();
  bool HasContext() const { return context_ != nullptr; }
  // Disposes the context and drops it.
  void Dispose();

  virtual void BeginPlayback() = 0;
  virtual void DrawArc(RectangleF rect, PointF start, PointF end) = 0;
  virtual void DrawChord(RectangleF rect, PointF start, PointF end) = 0;
  virtual void DrawEllipse(RectangleF rect) = 0;
  // advances: one (dx, dy) per code point, or null to measure. graphicsMode 1 is
  // compatible, 2 advanced. clip: a clip rectangle path in logical coordinates, or null.
  virtual void DrawText(PointF reference, const std::u16string& text, const PointList* advances,
                        std::int32_t graphicsMode, float xScale, float yScale, const imaging::VectorPath* clip) = 0;
  virtual void FillRectangle(RectangleF rect) = 0;
  // Pen and brush are the caller's, not the current ones: fills pass a brush, frames a pen.
  virtual void DrawRegion(const RegionObject& region, std::shared_ptr<imaging::Pen> pen,
                          std::shared_ptr<imaging::Brush> brush) = 0;
  // From the current position; the player moves the position after the call.
  virtual void LineTo(PointF point) = 0;
  virtual void DrawPie(RectangleF rect, PointF start, PointF end) = 0;
  virtual void DrawPolyBezier(std::span<const PointF> points) = 0;
  virtual void DrawPolygon(std::span<const PointF> points) = 0;
  virtual void DrawPolyline(std::span<const PointF> points) = 0;
  virtual void DrawPolyPolygon(const PointLists& polygons) = 0;
  virtual void DrawPolyPolyline(const PointLists& polylines) = 0;
  virtual void DrawRectangle(RectangleF rect) = 0;
  virtual void DrawRoundRect(RectangleF rect, SizeF corner) = 0;
  virtual void SetPixel(PointF point, std::uint32_t argb) = 0;
  virtual void DrawImage(RectangleF source, RectangleF destination, ImageBytes image) = 0;
  virtual void DrawImageRop(RectangleF source, RectangleF destination, ImageBytes image, std::int32_t rop) = 0;
  virtual void FillOpaqueRectangle(RectangleF rect) = 0;
  virtual void DrawImageTransformed(RectangleF source, RectangleF destination, const imaging::Matrix2D& sourceTransform,
                                    ImageBytes image) = 0;
  virtual void FillPath() = 0;
  virtual void StrokePath() = 0;
  virtual void StrokeAndFillPath() = 0;
  // mode: RGN_AND 1, RGN_OR 2, RGN_XOR 3, RGN_DIFF 4, RGN_COPY 5.
  virtual void SelectClipPath(std::int32_t mode) = 0;
  virtual void AddElement(std::unique_ptr<imaging::DrawingElement> element) = 0;

 private:
  std::unique_ptr<PlaybackContext> context_;
};

}  // namespace torvi::metafile
