/*
 * Sets the window and viewport extents whose ratio maps logical units to device units: the fixed
 * and text modes replace both, while SetWindowExt and ScaleViewportExt alter them only in the
 * anisotropic and isotropic modes.
 */
#include "metafile/playback/wmf_page_transform.h"

#include <cmath>

namespace torvi::metafile {

namespace {
float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
}  // namespace

WmfPageTransform::WmfPageTransform(PointF pictureOrigin, SizeF pictureExtent, PointF deviceScale, SizeF pictureSize)
    : PageTransform(kMapAnisotropic, pictureExtent, pictureExtent, pictureOrigin),
      scale_(deviceScale),
      picture_(pictureSize) {}

void WmfPageTransform::ScaleViewportByDevice() {
  // Multiplies in place, so callers set a fresh viewport first; a second call would apply the
  // scale twice.
  viewportExt_.width *= scale_.x;
  viewportExt_.height *= scale_.y;
}

void WmfPageTransform::ApplyUnits(float pointsPerUnit) {
  // The negative height turns the y axis upward. In twips, a picture 72 wide gets a window of 72 /
  // 0.05 = 1440 over a viewport of 72, before the device scale.
  viewportExt_ = {picture_.width, -picture_.height};
  windowExt_ = {picture_.width / pointsPerUnit, picture_.height / pointsPerUnit};
  ScaleViewportByDevice();
}

void WmfPageTransform::ApplyText() {
  windowExt_ = {1, 1};
  viewportExt_ = {1, 1};
  ScaleViewportByDevice();
}

void WmfPageTransform::IsotropicWindowAdjust(SizeF e) {
  const float r = std::fabs(viewportExt_.width / viewportExt_.height);
  if (std::isfinite(r) && r != 0) {
    // The side that is too short grows, so the requested window stays covered. With a viewport of
    // 200 x 100 (r = 2), 300 x 100 becomes 300 x 150 and 100 x 100 becomes 200 x 100.
    if (std::fabs(e.width / e.height) > r) {
      e.height = Sign(e.height) * std::fabs(e.width) / r;
    } else {
      e.width = Sign(e.width) * std::fabs(e.height) * r;
    }
  }
  windowExt_ = e;
}

void WmfPageTransform::SetWindowExt(SizeF extent) {
  if (!IsUsableExtent(extent)) return;
  switch (mapMode_) {
    case kMapAnisotropic: windowExt_ = extent; break;
    case kMapIsotropic: IsotropicWindowAdjust(extent); break;
    default:
      if (!IsFixedMode(mapMode_)) ThrowUnknownMode(mapMode_);
      break;
  }
  NotifyTransformChanged();
}

void WmfPageTransform::ScaleViewportExt(const ExtentScale& scale) {
  if (!scale.HasDenominators() || !IsUsableExtent(scale.Apply(viewportExt_))) return;
  switch (mapMode_) {
    case kMapAnisotropic: viewportExt_ = scale.Apply(viewportExt_); break;
    case kMapIsotropic:
      viewportExt_ = scale.Apply(viewportExt_);
      // The scaling may have changed the viewport's aspect, so the current window is fitted to it
      // again.
      IsotropicWindowAdjust(windowExt_);
      break;
    default:
      if (!IsFixedMode(mapMode_)) ThrowUnknownMode(mapMode_);
      break;
  }
  NotifyTransformChanged();
}

}  // namespace torvi::metafile
