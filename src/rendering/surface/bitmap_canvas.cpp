/*
 * Wraps a caller's bitmap in a drawing canvas, draws images onto it and keeps its scale in step
 * with the target image's resolution; once released, drawing and scaling do nothing.
 */
#include "rendering/surface/bitmap_canvas.h"

namespace torvi::rendering {

BitmapCanvas::BitmapCanvas(sk::Bitmap& bitmap)
    : canvas_(std::make_unique<sk::Canvas>(bitmap)), typefaces_(std::make_unique<TypefaceCache>()) {}

void BitmapCanvas::DrawImage(const imaging::Image& image, Rectangle destination, Rectangle source) {
  if (!canvas_ || image.Pixels() == nullptr) return;
  sk::Paint paint;
  paint.SetAntiAlias(settings_.imageAntiAlias);
  canvas_->DrawBitmapRect(
      *image.Pixels(),
      sk::Rect::FromXYWH(static_cast<float>(source.x), static_cast<float>(source.y), static_cast<float>(source.width),
                         static_cast<float>(source.height)),
      sk::Rect::FromXYWH(static_cast<float>(destination.x), static_cast<float>(destination.y),
                         static_cast<float>(destination.width), static_cast<float>(destination.height)),
      &paint, settings_.Sampling());
}

void BitmapCanvas::SyncResolution() {
  if (!canvas_ || targetImage == nullptr) return;
  const float x = targetImage->DpiX();
  const float y = targetImage->DpiY();
  if (x == resolutionX_ && y == resolutionY_) return;
  // Written as negated comparisons so that NaN is turned away along with zero and negatives, which
  // keeps the stored resolution usable as a divisor next time.
  if (!(x > 0) || !(y > 0)) return;
  // Replace the scale of the old resolution by the new one instead of piling scales up.
  const float sx = (x / 96) / (resolutionX_ / 96);
  // Going from 96 to 192 dpi scales by 2; a later change to 144 scales by 0.75, leaving 1.5
  // overall.
  const float sy = (y / 96) / (resolutionY_ / 96);
  resolutionX_ = x;
  resolutionY_ = y;
  if (sx != 1 || sy != 1) canvas_->Scale(sx, sy);
}

void BitmapCanvas::Release() {
  canvas_.reset();
  // The cache is already null when the destructor runs after an earlier Release or Dispose.
  if (typefaces_) typefaces_->Clear();
  typefaces_.reset();
}

}  // namespace torvi::rendering
