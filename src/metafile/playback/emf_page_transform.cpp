/*
 * Derives window and viewport extents for the EMF mapping modes from the reference device's size
 * in pixels, millimetres and micrometres. The Apply methods set a mode's starting extents; the
 * setters then change them in the anisotropic and isotropic modes, the latter through
 * IsotropicAdjust.
 */
#include "metafile/playback/emf_page_transform.h"

#include <cmath>

#include "foundation/values/numeric.h"

namespace torvi::metafile {

namespace {

// |a / b| in double.
double AbsRatio(double a, double b) { return std::fabs(a / b); }

double Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

float RoundHalfEven(double v) { return static_cast<float>(RoundIntegral(v, Rounding::Round)); }

}  // namespace

EmfPageTransform::EmfPageTransform(Size devicePixels, Size deviceMillimeters, Size deviceMicrometers)
    : PageTransform(kMapText, {1, 1}, {1, 1}, {0, 0}),
      pixels_(devicePixels),
      millimeters_(deviceMillimeters),
      micrometers_(deviceMicrometers) {}

void EmfPageTransform::ApplyUnits(float millimetersPerUnit) {
  // The negative height makes logical y point up. A device 320 mm wide at 0.1 mm per unit gets a
  // window 3200 units wide, and rounding removes the float error of 0.1.
  viewportExt_ = {static_cast<float>(pixels_.width), -static_cast<float>(pixels_.height)};
  windowExt_ = {RoundHalfEven(static_cast<float>(millimeters_.width) / millimetersPerUnit),
                RoundHalfEven(static_cast<float>(millimeters_.height) / millimetersPerUnit)};
}

void EmfPageTransform::ApplyText() {
  windowExt_ = {1, 1};
  viewportExt_ = {1, 1};
}

void EmfPageTransform::ApplyIsotropic() {
  windowExt_ = {static_cast<float>(static_cast<double>(millimeters_.width) * 10),
                static_cast<float>(static_cast<double>(millimeters_.height) * 10)};
  viewportExt_ = {static_cast<float>(pixels_.width), -static_cast<float>(pixels_.height)};
  IsotropicAdjust(AbsRatio(pixels_.width, pixels_.height) / AbsRatio(micrometers_.width, micrometers_.height) *
                  AbsRatio(millimeters_.width, millimeters_.height));
}

// The factor is the wanted ratio of viewport width to height. The side that is too long shrinks
// and keeps its sign: 1000 by -500 with factor 1 becomes 500 by -500.
void EmfPageTransform::IsotropicAdjust(double factor) {
  // A zero extent can make the ratio zero, infinite or NaN; the viewport then stays as it is.
  if (!std::isfinite(factor) || factor == 0) return;
  const double vx = viewportExt_.width;
  const double vy = viewportExt_.height;
  if (std::fabs(vx) > std::fabs(vy) * factor) {
    viewportExt_.width = RoundHalfEven(Sign(vx) * std::fabs(vy) * factor);
  } else {
    viewportExt_.height = RoundHalfEven(Sign(vy) * std::fabs(vx) / factor);
  }
}

void EmfPageTransform::SetWindowExt(SizeF extent) {
  if (!IsUsableExtent(extent)) return;
  switch (mapMode_) {
    case kMapAnisotropic: windowExt_ = extent; break;
    case kMapIsotropic: {
      const SizeF old = windowExt_;
      windowExt_ = extent;
      // Keeps the proportion of the two scales. Window 100 by 100 on viewport 500 by 500, changed
      // to 200 by 100, gives factor 2 and a viewport of 500 by 250: 2.5 per unit on both axes.
      IsotropicAdjust(AbsRatio(extent.width, extent.height) * AbsRatio(viewportExt_.width, viewportExt_.height) /
                      AbsRatio(old.width, old.height));
      break;
    }
    default:
      if (!IsFixedMode(mapMode_)) ThrowUnknownMode(mapMode_);
      break;
  }
  // Reached in the fixed modes too, although they ignore the extent; an unusable extent returns
  // earlier, without notice.
  NotifyTransformChanged();
}

void EmfPageTransform::SetViewportExt(SizeF extent) {
  if (!IsUsableExtent(extent)) return;
  switch (mapMode_) {
    case kMapAnisotropic: viewportExt_ = extent; break;
    case kMapIsotropic: {
      // Taken before the overwrite, since the old shape must survive: from 500 by -500, a request
      // for 800 by 600 ends as 600 by 600.
      const double aspect = AbsRatio(viewportExt_.width, viewportExt_.height);
      viewportExt_ = extent;
      IsotropicAdjust(aspect);
      break;
    }
    default:
      if (!IsFixedMode(mapMode_)) ThrowUnknownMode(mapMode_);
      break;
  }
  NotifyTransformChanged();
}

}  // namespace torvi::metafile
