#pragma once
// A drawing target that takes every call and does nothing with it: for sweeps that only
// ask whether a playback ends well (prefix cuts, the EMF player's fuzz target), where
// recording or drawing each call would cost more than the playback itself.

#include <memory>

#include "metafile/target/drawing_target.h"

namespace torvi::metafile::testing {

class NullTarget final : public DrawingTarget {
 public:
  using DrawingTarget::DrawingTarget;

  static std::unique_ptr<DrawingTarget> Make(std::unique_ptr<PlaybackContext> context) {
    return std::make_unique<NullTarget>(std::move(context));
  }

  void BeginPlayback() override {}
  void DrawArc(RectangleF, PointF, PointF) override {}
  void DrawChord(RectangleF, PointF, PointF) override {}
  void DrawEllipse(RectangleF) override {}
  void DrawText(PointF, const std::u16string&, const PointList*, std::int32_t, float, float,
                const imaging::VectorPath*) override {}
  void FillRectangle(RectangleF) override {}
  void DrawRegion(const RegionObject&, std::shared_ptr<imaging::Pen>, std::shared_ptr<imaging::Brush>) override {}
  void LineTo(PointF) override {}
  void DrawPie(RectangleF, PointF, PointF) override {}
  void DrawPolyBezier(std::span<const PointF>) override {}
  void DrawPolygon(std::span<const PointF>) override {}
  void DrawPolyline(std::span<const PointF>) override {}
  void DrawPolyPolygon(const PointLists&) override {}
  void DrawPolyPolyline(const PointLists&) override {}
  void DrawRectangle(RectangleF) override {}
  void DrawRoundRect(RectangleF, SizeF) override {}
  void SetPixel(PointF, std::uint32_t) override {}
  void DrawImage(RectangleF, RectangleF, ImageBytes) override {}
  void DrawImageRop(RectangleF, RectangleF, ImageBytes, std::int32_t) override {}
  void FillOpaqueRectangle(RectangleF) override {}
  void DrawImageTransformed(RectangleF, RectangleF, const imaging::Matrix2D&, ImageBytes) override {}
  void FillPath() override {}
  void StrokePath() override {}
  void StrokeAndFillPath() override {}
  void SelectClipPath(std::int32_t) override {}
  void AddElement(std::unique_ptr<imaging::DrawingElement>) override {}
};

}  // namespace torvi::metafile::testing
