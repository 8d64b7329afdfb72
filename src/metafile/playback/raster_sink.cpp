#include "metafile/playback/raster_sink.h"

#include <algorithm>
#include <cmath>

#include "foundation/errors.h"

namespace torvi::metafile {

using imaging::Bitmap;
using imaging::GroupElement;

namespace {

// A tree drawn in place: the wrapper group that carries the pixel matrix holds this
// stand-in, which renders the borrowed root without taking it over.
class BorrowedElement final : public imaging::DrawingElement {
 public:
  explicit BorrowedElement(imaging::DrawingElement& element) : element_(&element) {}
  void Accept(imaging::ElementVisitor& visitor) override { element_->Accept(visitor); }
  std::unique_ptr<imaging::DrawingElement> Clone() const override { return element_->Clone(); }

 private:
  imaging::DrawingElement* element_;
};

// Half to even, for a finite value already known to be small enough for the result.
std::int64_t RoundHalfEven(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

// The raster's settings for pictures inside the tree: raster only (mode 2), embedded
// EMF tried and raster operations emulated.
imaging::RenderSettings RasterRenderSettings() {
  imaging::RenderSettings settings;
  settings.mode = 2;
  settings.firstFlag = true;
  settings.secondFlag = true;
  return settings;
}

}  // namespace

RasterSize RasterSink::LimitPixelSize(RectangleF frame) {
  const double w = frame.width, h = frame.height;
  // 2^40 is far beyond any side that survives the halving below, and keeps the area
  // arithmetic inside 64 bits.
  constexpr double kLargest = 1099511627776.0;
  if (!std::isfinite(w) || !std::isfinite(h)) throw ArgumentException("The picture frame is not finite.");
  std::int64_t width = RoundHalfEven(std::min(w, kLargest));
  std::int64_t height = RoundHalfEven(std::min(h, kLargest));
  if (width <= 0 || height <= 0) throw ArgumentException("The picture frame has no area.");
  while (width * height > kMaxPixels || width > kMaxSide || height > kMaxSide) {
    width = std::max<std::int64_t>(1, width / 2);
    height = std::max<std::int64_t>(1, height / 2);
  }
  return {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

RasterSink::RasterSink(RectangleF frame, ClipPathSource& clip, PageTransform& transform,
                       std::shared_ptr<FontResolver> fontSource)
    : transform_(&transform),
      fontSource_(std::move(fontSource)),
      size_(LimitPixelSize(frame)),
      pixelMatrix_(imaging::Matrix2D::FromRectToRect(
          frame, RectangleF{0, 0, static_cast<float>(size_.width), static_cast<float>(size_.height)})),
      pending_(frame, clip, transform) {
  NewRaster();
  surface_ = std::make_unique<rendering::DrawingSurface>(nullptr, RasterRenderSettings());
}

void RasterSink::NewRaster() {
  canvas_.reset();
  raster_ = Bitmap::Blank(size_.width, size_.height, 72, 72, sk::kPlatformColorType);
  if (!raster_ || !raster_->Pixels()) throw OutOfMemoryException("The raster of the picture could not be allocated.");
  canvas_ = std::make_unique<rendering::BitmapCanvas>(*raster_->Pixels());
  // The surface draws at 96 dpi; a target at 72 dpi scales that back to one raster
  // pixel per unit of the pixel matrix.
  canvas_->targetImage = raster_.get();
  canvas_->Settings().imageAntiAlias = false;
  canvas_->Settings().textAntiAlias = false;
}

void RasterSink::Reset() {
  pending_.Reset();
  NewRaster();
}

void RasterSink::AddElement(std::unique_ptr<imaging::DrawingElement> element) {
  pending_.AddElement(std::move(element));
}

void RasterSink::AddGroup(std::unique_ptr<GroupElement> group) { pending_.AddGroup(std::move(group)); }

void RasterSink::RenderPending(GroupElement* root) {
  if (!root || !canvas_) return;
  GroupElement wrapper;
  wrapper.transform = pixelMatrix_->Clone();
  wrapper.AddChild(std::make_unique<BorrowedElement>(*root));
  surface_->RenderTo(&wrapper, canvas_.get());
}

void RasterSink::Flush() {
  RenderPending(pending_.Root());
  pending_.Reset();
}

std::shared_ptr<Bitmap> RasterSink::ReadBack(RectangleF rect, RasterSize size) {
  if (size.width < 1 || size.height < 1 || size.width > kMaxSide || size.height > kMaxSide) {
    throw ArgumentOutOfRangeException("The read-back size is out of range.", "size");
  }
  Flush();
  const RectangleF device = transform_->GetTransform()->TransformRectBounds(rect);
  const RectangleF pixels = pixelMatrix_->TransformRectBounds(device);
  auto result = Bitmap::Blank(size.width, size.height, 72, 72, sk::kPlatformColorType);
  if (raster_) {
    Bitmap::DrawImage(*raster_, pixels, *result,
                      RectangleF{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)}, false, false);
  }
  return result;
}

void RasterSink::Dispose() {
  canvas_.reset();
  raster_.reset();
}

}  // namespace torvi::metafile
