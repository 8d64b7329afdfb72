#pragma once
// The clip of one EMF or WMF playback, in device coordinates: the clip region and the
// meta region of GDI, the frame rectangle they start from, and a cached clip path that
// the element tree puts around the elements. Listeners are told of every change.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/values/geometry.h"
#include "imaging/drawing/region.h"
#include "imaging/drawing/vector_path.h"
#include "metafile/playback/page_transform.h"

namespace torvi::metafile {

// The clip path is shared with snapshots and the element tree and never changed once
// made.
using ClipPathRef = std::shared_ptr<const imaging::VectorPath>;

class ClipPathSource {
 public:
  // Paths reaching past this in absolute value are cut to the frame first.
  static constexpr float kMaxPathCoordinate = 4000000;

  virtual ~ClipPathSource() = default;

  // The cached path, else one made from the effective region; null when nothing clips.
  ClipPathRef GetClipPath();
  // Whether everything is clipped away: a clip path without figures.
  bool IsEmpty();
  void NotifyClipChanged();
  // The listener must outlive its registration.
  void AddListener(DrawingStateListener* listener) { listeners_.push_back(listener); }
  void RemoveListener(DrawingStateListener* listener);
  // For code that sets the clip region itself: drop the cached path, then notify.
  void DropClipPath() { clipPath_.reset(); }
  RectangleF FrameRect() const { return frame_; }

  // A new region, or null when nothing clips.
  virtual std::unique_ptr<imaging::Region> EffectiveRegion() const = 0;

 protected:
  explicit ClipPathSource(RectangleF frame) : frame_(frame) {}
  void SetCachedPath(ClipPathRef path) { clipPath_ = std::move(path); }
  const ClipPathRef& CachedPath() const { return clipPath_; }

 private:
  ClipPathRef clipPath_;
  std::vector<DrawingStateListener*> listeners_;
  RectangleF frame_;
};

// A saved copy of the clip inside a saved device-context state.
struct ClipSnapshot {
  std::unique_ptr<imaging::Region> clipRegion;
  std::unique_ptr<imaging::Region> metaRegion;
  ClipPathRef clipPath;

  void Dispose() {
    clipRegion.reset();
    metaRegion.reset();
  }
};

class ClipState final : public ClipPathSource {
 public:
  // GDI region modes.
  enum RegionMode : std::int32_t { kRgnAnd = 1, kRgnOr = 2, kRgnXor = 3, kRgnDiff = 4, kRgnCopy = 5 };

  explicit ClipState(RectangleF frame) : ClipPathSource(frame) {}

  // The meta region AND the clip region, or a copy of whichever exists.
  std::unique_ptr<imaging::Region> EffectiveRegion() const override;

  // Combines a device-space region into the clip. Without a clip region yet, AND starts
  // from the whole plane, OR, XOR and DIFF from the frame rectangle, COPY from nothing.
  // Other modes change nothing; the listeners are told in every case.
  void CombineRegion(const imaging::Region& region, std::int32_t mode);
  void ResetClip();
  // Moves the clip region by a device-space offset.
  void Offset(float dx, float dy);
  // EMR_SETMETARGN: the meta region becomes meta AND clip, and the clip goes.
  void SetMetaRegion();
  ClipSnapshot Snapshot() const;
  void Restore(const ClipSnapshot& snapshot);
  void Dispose();

  const imaging::Region* ClipRegion() const { return clip_.get(); }
  const imaging::Region* MetaRegion() const { return meta_.get(); }
  // For the players' own clip records: replaces the clip region; the caller drops the
  // cached path and notifies.
  void SetClipRegion(std::unique_ptr<imaging::Region> region) { clip_ = std::move(region); }

 private:
  void Changed();

  std::unique_ptr<imaging::Region> clip_;
  std::unique_ptr<imaging::Region> meta_;
};

}  // namespace torvi::metafile
