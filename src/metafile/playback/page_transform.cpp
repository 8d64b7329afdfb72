/*
 * Builds the logical-to-device matrix on demand from a world matrix and two origin/extent pairs,
 * and changes those values as playback goes on. No composed matrix is cached: GetTransform calls
 * PageMatrix and multiplies the world matrix in each time. The mutators here assign their fields
 * first and notify last, so a listener that asks for the transform during the callback gets the
 * new one. Extent changes are handed to the virtual setters, which the EMF and WMF mappings
 * implement.
 */
#include "metafile/playback/page_transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/errors.h"

namespace torvi::metafile {

using imaging::Matrix2D;

namespace {

float FiniteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

bool IsFinite(const Matrix2D& m) {
  return std::isfinite(m.M11()) && std::isfinite(m.M12()) && std::isfinite(m.M21()) && std::isfinite(m.M22()) &&
         std::isfinite(m.Dx()) && std::isfinite(m.Dy());
}

// viewport / window, 0 when the window extent is 0 or the ratio is not finite.
float AxisScale(float viewport, float window) {
  if (window == 0) return 0;
  return FiniteOrZero(viewport / window);
}

}  // namespace

void ChangeNotifier::AddListener(DrawingStateListener* listener) { listeners_.push_back(listener); }

// Removes each entry equal to the pointer, so a listener added twice is gone after one call; an
// unknown pointer changes nothing.
void ChangeNotifier::RemoveListener(DrawingStateListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// Walks the live vector, so a listener must not add or remove listeners from inside
// TransformChanged: that would invalidate the iteration.
void ChangeNotifier::NotifyTransformChanged() {
  for (DrawingStateListener* listener : listeners_) listener->TransformChanged();
}

PageTransform::PageTransform(std::int32_t mapMode, SizeF windowExt, SizeF viewportExt, PointF origin)
    : world_(std::make_shared<Matrix2D>()),
      mapMode_(mapMode),
      windowOrg_(origin),
      windowExt_(windowExt),
      viewportOrg_(origin),
      viewportExt_(viewportExt) {}

// Appended steps run in the order written. With window origin (10,10), window extent 100x100,
// viewport extent 200x50 and viewport origin (5,5), the point (60,60) becomes (50,50), then
// (100,25), then (105,30).
std::unique_ptr<Matrix2D> PageTransform::PageMatrix() const {
  if (viewportExt_.width == 0) throw InvalidOperationException("The viewport extent has a zero width.");
  if (viewportExt_.height == 0) throw InvalidOperationException("The viewport extent has a zero height.");
  auto page = std::make_unique<Matrix2D>();
  page->Translate(-FiniteOrZero(windowOrg_.x), -FiniteOrZero(windowOrg_.y), Matrix2D::kAppend);
  page->Scale(AxisScale(viewportExt_.width, windowExt_.width), AxisScale(viewportExt_.height, windowExt_.height),
              Matrix2D::kAppend);
  page->Translate(FiniteOrZero(viewportOrg_.x), FiniteOrZero(viewportOrg_.y), Matrix2D::kAppend);
  return page;
}

std::unique_ptr<Matrix2D> PageTransform::GetTransform() const {
  auto page = PageMatrix();
  // Each input is finite by now, but an origin times a scale can still overflow a float; such a
  // page falls back to the identity.
  if (!IsFinite(*page)) return std::make_unique<Matrix2D>();
  if (!world_ || !IsFinite(*world_)) return page;
  auto transform = page->Clone();
  transform->Multiply(*world_, Matrix2D::kPrepend);
  // Finite parts can still overflow when composed.
  return IsFinite(*transform) ? std::move(transform) : std::move(page);
}

void PageTransform::SetMapMode(std::int32_t mode) {
  // Selecting the current mode again returns before the Apply call, so extents set since then are
  // not reset.
  if (mode == mapMode_ || mode < kMapText || mode > kMapAnisotropic) return;
  mapMode_ = mode;
  switch (mode) {
    case kMapText: ApplyText(); break;
    case kMapLoMetric: ApplyLoMetric(); break;
    case kMapHiMetric: ApplyHiMetric(); break;
    case kMapLoEnglish: ApplyLoEnglish(); break;
    case kMapHiEnglish: ApplyHiEnglish(); break;
    case kMapTwips: ApplyTwips(); break;
    case kMapIsotropic: ApplyIsotropic(); break;
    default: break;  // anisotropic keeps the extents of the mode before
  }
  NotifyTransformChanged();
}

void PageTransform::SetWindowOrg(PointF origin) {
  windowOrg_ = origin;
  NotifyTransformChanged();
}

void PageTransform::SetViewportOrg(PointF origin) {
  viewportOrg_ = origin;
  NotifyTransformChanged();
}

void PageTransform::OffsetWindowOrg(PointF offset) { SetWindowOrg({windowOrg_.x + offset.x, windowOrg_.y + offset.y}); }

void PageTransform::OffsetViewportOrg(PointF offset) {
  SetViewportOrg({viewportOrg_.x + offset.x, viewportOrg_.y + offset.y});
}

void PageTransform::ScaleWindowExt(const ExtentScale& scale) {
  // The virtual setter decides whether the scaled extent is usable, so nothing is stored or
  // announced here.
  if (scale.HasDenominators()) SetWindowExt(scale.Apply(windowExt_));
}

void PageTransform::ScaleViewportExt(const ExtentScale& scale) {
  if (scale.HasDenominators()) SetViewportExt(scale.Apply(viewportExt_));
}

void PageTransform::ModifyWorldTransform(std::shared_ptr<Matrix2D> matrix, std::int32_t mode) {
  // Both checks come before any assignment, so a throw leaves the world transform as it was and
  // tells no listener. Only the identity mode accepts a null matrix.
  if (mode < kMwtIdentity || mode > kMwtSet) {
    throw InvalidOperationException("Unknown world transform mode " + std::to_string(mode) + ".");
  }
  if (mode != kMwtIdentity && !matrix) throw ArgumentNullException("Value cannot be null.", "matrix");
  switch (mode) {
    case kMwtIdentity: world_ = std::make_shared<Matrix2D>(); break;
    case kMwtLeftMultiply:
    case kMwtRightMultiply: {
      // A new object: the current one may be shared with a snapshot or a caller.
      auto combined = std::make_shared<Matrix2D>(*world_);
      // With a world transform that doubles x and a matrix that adds 10, x = 1 gives (1 + 10) * 2
      // = 22 for the left multiply and 1 * 2 + 10 = 12 for the right one.
      combined->Multiply(*matrix, mode == kMwtLeftMultiply ? Matrix2D::kPrepend : Matrix2D::kAppend);
      world_ = std::move(combined);
      break;
    }
    // Stores the caller's object itself, not a copy.
    default: world_ = std::move(matrix); break;
  }
  NotifyTransformChanged();
}

PageTransformState PageTransform::Snapshot() const {
  PageTransformState state;
  state.mapMode = mapMode_;
  state.windowOrg = windowOrg_;
  state.windowExt = windowExt_;
  state.viewportOrg = viewportOrg_;
  state.viewportExt = viewportExt_;
  // A deep copy, so changes made through the live matrix object do not reach the saved state.
  state.world = std::make_shared<Matrix2D>(*world_);
  return state;
}

// Assigns the fields directly: going through SetMapMode would derive the extents anew, and each
// setter could notify with the mapping half restored.
void PageTransform::CopyFrom(const PageTransformState& state) {
  mapMode_ = state.mapMode;
  windowOrg_ = state.windowOrg;
  windowExt_ = state.windowExt;
  viewportOrg_ = state.viewportOrg;
  viewportExt_ = state.viewportExt;
  // Snapshot and the multiply modes dereference world_ without a test, so a state without a matrix
  // becomes the identity.
  world_ = state.world ? state.world : std::make_shared<Matrix2D>();
  NotifyTransformChanged();
}

void PageTransform::ThrowUnknownMode(std::int32_t mode) {
  throw InvalidOperationException("Unknown mapping mode " + std::to_string(mode) + ".");
}

}  // namespace torvi::metafile
