#pragma once
// The logical-to-device mapping of a metafile playback: the GDI mapping mode, window
// and viewport (origin and extent) and the EMF world transform. EMF and WMF measure
// the fixed mapping modes differently (EmfPageTransform, WmfPageTransform); both
// share the composition here. Every change tells the listeners, so the element sinks
// can start a new transform group.

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/object.h"
#include "foundation/values/geometry.h"
#include "imaging/geometry/matrix2d.h"
#include "metafile/gdi/field_forms.h"

namespace torvi::metafile {

// Told after every change of the clip (ClipState) and of the transform (the transform
// holders, through ChangeNotifier), in registration order.
class DrawingStateListener {
 public:
  virtual ~DrawingStateListener() = default;
  virtual void ClipChanged() = 0;
  virtual void TransformChanged() = 0;
};

class ChangeNotifier : public Object {
 public:
  // The listener must outlive its registration.
  void AddListener(DrawingStateListener* listener);
  void RemoveListener(DrawingStateListener* listener);
  void NotifyTransformChanged();

 private:
  std::vector<DrawingStateListener*> listeners_;
};

// GDI mapping modes.
enum MapMode : std::int32_t {
  kMapText = 1,
  kMapLoMetric = 2,
  kMapHiMetric = 3,
  kMapLoEnglish = 4,
  kMapHiEnglish = 5,
  kMapTwips = 6,
  kMapIsotropic = 7,
  kMapAnisotropic = 8,
};

// What SAVEDC keeps of the mapping.
struct PageTransformState {
  std::int32_t mapMode = kMapText;
  PointF windowOrg;
  SizeF windowExt;
  PointF viewportOrg;
  SizeF viewportExt;
  std::shared_ptr<imaging::Matrix2D> world;
};

class PageTransform : public ChangeNotifier {
 public:
  // The world transform, then the page mapping: a logical point p goes to
  // (world(p) - window origin) * (viewport extent / window extent) + viewport origin.
  // A zero viewport extent is an InvalidOperationException; a zero window extent
  // collapses its axis. Non-finite values never reach the result: a world transform
  // with one is left out, and a non-finite scale or origin counts as 0.
  std::unique_ptr<imaging::Matrix2D> GetTransform() const;

  // GDI refuses a window or viewport extent with a zero side and keeps the old one; a
  // non-finite side is refused the same way.
  static bool IsUsableExtent(SizeF extent) {
    return extent.width != 0 && extent.height != 0 && std::isfinite(extent.width) && std::isfinite(extent.height);
  }

  // Modes outside 1..8 and the current mode change nothing and tell nobody.
  void SetMapMode(std::int32_t mode);

  virtual void ApplyTwips() = 0;
  virtual void ApplyHiEnglish() = 0;
  virtual void ApplyLoEnglish() = 0;
  virtual void ApplyHiMetric() = 0;
  virtual void ApplyLoMetric() = 0;
  virtual void ApplyText() = 0;
  virtual void ApplyIsotropic() = 0;
  // An extent that IsUsableExtent refuses changes nothing.
  virtual void SetWindowExt(SizeF extent) = 0;
  virtual void SetViewportExt(SizeF extent) = 0;
  virtual void SetWindowOrg(PointF origin);
  virtual void SetViewportOrg(PointF origin);
  void OffsetWindowOrg(PointF offset);
  void OffsetViewportOrg(PointF offset);
  // A scale with a zero denominator, or one that leaves a side zero, is refused and the
  // old extent kept, as GDI does.
  void ScaleWindowExt(const ExtentScale& scale);
  virtual void ScaleViewportExt(const ExtentScale& scale);

  // The modes of MODIFYWORLDTRANSFORM: identity, the matrix first then the world
  // transform, the world transform first then the matrix, the matrix itself; other
  // modes are an InvalidOperationException and change nothing.
  static constexpr std::int32_t kMwtIdentity = 1;
  static constexpr std::int32_t kMwtLeftMultiply = 2;
  static constexpr std::int32_t kMwtRightMultiply = 3;
  static constexpr std::int32_t kMwtSet = 4;
  void ModifyWorldTransform(std::shared_ptr<imaging::Matrix2D> matrix, std::int32_t mode);

  PageTransformState Snapshot() const;
  void CopyFrom(const PageTransformState& state);

  std::int32_t GetMapMode() const { return mapMode_; }
  PointF WindowOrg() const { return windowOrg_; }
  SizeF WindowExt() const { return windowExt_; }
  PointF ViewportOrg() const { return viewportOrg_; }
  SizeF ViewportExt() const { return viewportExt_; }
  const std::shared_ptr<imaging::Matrix2D>& WorldTransform() const { return world_; }

 protected:
  PageTransform(std::int32_t mapMode, SizeF windowExt, SizeF viewportExt, PointF origin);

  // The window-to-viewport part alone.
  std::unique_ptr<imaging::Matrix2D> PageMatrix() const;
  // The fixed modes 1..6, whose extents no window or viewport record changes.
  static bool IsFixedMode(std::int32_t mode) { return mode >= kMapText && mode <= kMapTwips; }
  [[noreturn]] static void ThrowUnknownMode(std::int32_t mode);

  std::shared_ptr<imaging::Matrix2D> world_;
  std::int32_t mapMode_;
  PointF windowOrg_;
  SizeF windowExt_;
  PointF viewportOrg_;
  SizeF viewportExt_;
};

}  // namespace torvi::metafile
