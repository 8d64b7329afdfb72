/*
 * Keeps the clip and meta regions of a playback and builds the clip path from their intersection
 * when it is asked for. The path is cached, so a change to the effective region has to drop it
 * before the listeners are told.
 */
#include "metafile/playback/clip_state.h"

#include <algorithm>
#include <cmath>

#include "imaging/drawing/path_bounds.h"
#include "imaging/drawing/region_path.h"

namespace torvi::metafile {

using imaging::Region;

namespace {
std::unique_ptr<Region> CloneOf(const std::unique_ptr<Region>& region) { return region ? region->Clone() : nullptr; }

bool ReachesTooFar(imaging::VectorPath& path) {
  const RectangleF b = imaging::PathBounds::Compute(&path, 0, false);
  const float limit = ClipPathSource::kMaxPathCoordinate;
  for (float v : {b.x, b.y, b.x + b.width, b.y + b.height}) {
    // Written as a negated comparison so that NaN counts as too far as well.
    if (!(std::fabs(v) <= limit)) return true;
  }
  return false;
}
}  // namespace

ClipPathRef ClipPathSource::GetClipPath() {
  if (clipPath_) return clipPath_;
  std::unique_ptr<Region> region = EffectiveRegion();
  if (!region) return nullptr;
  std::unique_ptr<imaging::VectorPath> path = imaging::RegionToPath(*region);
  if (ReachesTooFar(*path)) {
    // EffectiveRegion returned a new region, so cutting it leaves the stored clip whole.
    region->IntersectRect(frame_);
    path = imaging::RegionToPath(*region);
  }
  clipPath_ = std::move(path);
  return clipPath_;
}

bool ClipPathSource::IsEmpty() {
  const ClipPathRef path = GetClipPath();
  // A null path means that nothing clips, which is the opposite of empty.
  return path && path->FigureCount() == 0;
}

void ClipPathSource::NotifyClipChanged() {
  // A listener must not add or remove listeners from ClipChanged, as that would invalidate this
  // loop's iterators.
  for (DrawingStateListener* listener : listeners_) listener->ClipChanged();
}

void ClipPathSource::RemoveListener(DrawingStateListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

std::unique_ptr<Region> ClipState::EffectiveRegion() const {
  if (meta_ && clip_) {
    auto region = meta_->Clone();
    region->Intersect(*clip_);
    return region;
  }
  return meta_ ? meta_->Clone() : CloneOf(clip_);
}

void ClipState::Changed() {
  // Dropped first, so that a listener asking for the path gets the new one.
  DropClipPath();
  NotifyClipChanged();
}

void ClipState::CombineRegion(const Region& region, std::int32_t mode) {
  if (!clip_) {
    if (mode == kRgnAnd) {
      clip_ = std::make_unique<Region>();
    } else if (mode >= kRgnOr && mode <= kRgnDiff) {
      // DIFF without a clip therefore leaves the frame minus the region.
      clip_ = std::make_unique<Region>(FrameRect());
    }
  }
  switch (mode) {
    case kRgnAnd: clip_->Intersect(region); break;
    case kRgnOr: clip_->Union(region); break;
    case kRgnXor: clip_->Xor(region); break;
    case kRgnDiff: clip_->Exclude(region); break;
    case kRgnCopy: clip_ = region.Clone(); break;
    default: break;
  }
  Changed();
}

void ClipState::ResetClip() {
  clip_.reset();
  Changed();
}

void ClipState::Offset(float dx, float dy) {
  if ((dx == 0 && dy == 0) || !clip_) return;
  clip_->Transform(sk::Matrix::Translate(dx, dy));
  Changed();
}

// Clip moves into meta, so the effective region stays the same; the cached path remains valid and
// no listener is told.
void ClipState::SetMetaRegion() {
  if (meta_) {
    if (clip_) meta_->Intersect(*clip_);
  } else {
    meta_ = CloneOf(clip_);
  }
  clip_.reset();
}

ClipSnapshot ClipState::Snapshot() const { return {CloneOf(clip_), CloneOf(meta_), CachedPath()}; }

void ClipState::Restore(const ClipSnapshot& snapshot) {
  clip_ = CloneOf(snapshot.clipRegion);
  meta_ = CloneOf(snapshot.metaRegion);
  // The saved path belongs to the saved regions, so it needn't be built again; if it is null,
  // GetClipPath makes one later.
  SetCachedPath(snapshot.clipPath);
  NotifyClipChanged();
}

void ClipState::Dispose() {
  clip_.reset();
  meta_.reset();
}

}  // namespace torvi::metafile
