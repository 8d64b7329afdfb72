#pragma once
// A pixel copy of everything a playback has drawn, kept only once a raster operation
// needs destination pixels. Elements collect in a pending tree of their own and are
// rasterised only when pixels are read back.

#include <cstdint>
#include <memory>

#include "foundation/values/geometry.h"
#include "imaging/geometry/matrix2d.h"
#include "imaging/image/bitmap.h"
#include "metafile/gdi/font_resolver.h"
#include "metafile/playback/clip_state.h"
#include "metafile/playback/element_sink.h"
#include "metafile/playback/element_tree_builder.h"
#include "metafile/playback/page_transform.h"
#include "rendering/surface/bitmap_canvas.h"
#include "rendering/surface/drawing_surface.h"

namespace torvi::metafile {

struct RasterSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

class RasterSink final : public ElementSink {
 public:
  // The most pixels the raster holds, and the longest side.
  static constexpr std::int64_t kMaxPixels = 0x1400000;
  static constexpr std::int32_t kMaxSide = 16384;

  // The clip and transform must outlive the sink. ArgumentException for a frame whose
  // size is not finite or rounds to nothing.
  RasterSink(RectangleF frame, ClipPathSource& clip, PageTransform& transform,
             std::shared_ptr<FontResolver> fontSource);
  ~RasterSink() override { Dispose(); }
  RasterSink(const RasterSink&) = delete;
  RasterSink& operator=(const RasterSink&) = delete;

  // The frame size rounded half to even, both sides halved until the area is at most
  // kMaxPixels and neither side passes kMaxSide (a side never halves below 1).
  // ArgumentException for a non-finite size or one that rounds to 0 or less.
  static RasterSize LimitPixelSize(RectangleF frame);

  // Discards the pending drawing and starts from a cleared raster.
  void Reset() override;
  void AddElement(std::unique_ptr<imaging::DrawingElement> element) override;
  void AddGroup(std::unique_ptr<imaging::GroupElement> group) override;

  // Draws a tree (in logical coordinates, under its own groups) onto the raster.
  void RenderPending(imaging::GroupElement* root);
  // Rasterises the pending drawing and forgets it.
  void Flush();
  // The raster under a logical rectangle, stretched to a new bitmap of the size.
  // ArgumentOutOfRangeException for a size with a side outside 1..kMaxSide.
  std::shared_ptr<imaging::Bitmap> ReadBack(RectangleF rect, RasterSize size);
  void Dispose();

  RasterSize PixelSize() const { return size_; }
  const imaging::Bitmap* Raster() const { return raster_.get(); }
  const imaging::Matrix2D& PixelMatrix() const { return *pixelMatrix_; }

 private:
  void NewRaster();

  PageTransform* transform_;
  std::shared_ptr<FontResolver> fontSource_;  // for the metafile pictures inside the tree
  RasterSize size_;
  std::shared_ptr<imaging::Bitmap> raster_;
  std::unique_ptr<rendering::BitmapCanvas> canvas_;
  std::unique_ptr<rendering::DrawingSurface> surface_;
  std::unique_ptr<imaging::Matrix2D> pixelMatrix_;
  ElementTreeBuilder pending_;
};

}  // namespace torvi::metafile
