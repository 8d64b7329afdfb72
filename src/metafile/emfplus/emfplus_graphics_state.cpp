/*
 * Tracks the world and page transforms, the clip and the saved states as playback moves from
 * record to record. Clip shapes arrive in world coordinates, are mapped through the combined
 * transform and then merged into a clip held in device pixels, so a later transform change does
 * not move a clip already set. A change drops what was cached from the old state before listeners
 * hear of it, while restoring a clip brings its cached path back. Save copies clip and transforms
 * onto a stack, and Restore puts them back by index.
 */
#include "metafile/emfplus/emfplus_graphics_state.h"

#include "foundation/errors.h"
#include "imaging/drawing/vector_path.h"
#include "metafile/emfplus/emfplus_context.h"
#include "metafile/gdi/sk_path_figure_writer.h"
#include "rendering/paint/sk_conversions.h"

namespace torvi::metafile {

using imaging::Matrix2D;
using imaging::Region;

void EmfPlusTransforms::SetWorld(const Matrix2D& matrix, std::int32_t mode) {
  switch (mode) {
    case kReset: world_ = Matrix2D(); break;
    // With a world scale of 2 and a matrix that moves by 10, x = 1 goes to (1 + 10) * 2 = 22 here,
    // but to 1 * 2 + 10 = 12 with kAppend.
    case kPrepend: world_.Multiply(matrix, Matrix2D::kPrepend); break;
    case kAppend: world_.Multiply(matrix, Matrix2D::kAppend); break;
    case kSet: world_ = matrix; break;
    default: throw ArgumentOutOfRangeException("The world transform mode is not known.", "mode");
  }
  Changed();
}

void EmfPlusTransforms::SetPage(std::int32_t pageUnit, float pageScale) {
  // Converted before page_ is touched, so a unit the converter rejects leaves the old page
  // transform in place.
  const auto s = static_cast<float>(context_->UnitConverter().ToPixels(pageScale, pageUnit));
  page_ = Matrix2D();
  page_.ScalePrepend(s, s);
  pageScale_ = s;
  Changed();
}

const Matrix2D& EmfPlusTransforms::GetCombined() const {
  // Built on demand after a change. The next change destroys this object, so callers must not keep
  // the reference across one.
  if (!combined_) {
    combined_ = world_.Clone();
    combined_->Multiply(page_, Matrix2D::kAppend);
  }
  return *combined_;
}

void EmfPlusTransforms::RestoreFrom(const EmfPlusTransformSnapshot& snapshot) {
  page_ = snapshot.page;
  world_ = snapshot.world;
  pageScale_ = snapshot.pageScale;
  Changed();
}

void EmfPlusTransforms::Changed() {
  // Dropped before the notification, so a listener that asks for the transform gets the new one.
  combined_.reset();
  NotifyTransformChanged();
}

std::unique_ptr<Region> EmfPlusClip::CloneRegion() const { return region_ ? region_->Clone() : nullptr; }

void EmfPlusClip::Reset() {
  region_.reset();
  Changed();
}

void EmfPlusClip::Combine(const Region& region, std::int32_t mode) {
  if (mode < kReplace || mode > kComplement) {
    throw ArgumentOutOfRangeException("The clip combine mode is not known.", "mode");
  }
  // A missing clip means no limit, so the operators need a whole-plane region to work on; kExclude
  // then leaves everything but the given shape.
  if (!region_ && mode != kReplace) region_ = std::make_unique<Region>();
  switch (mode) {
    case kReplace: region_ = region.Clone(); break;
    case kIntersect: region_->Intersect(region); break;
    case kUnion: region_->Union(region); break;
    case kXor: region_->Xor(region); break;
    case kExclude: region_->Exclude(region); break;
    default:  // complement: the given region minus the clip
      region_->Complement(region);
      break;
  }
  Changed();
}

void EmfPlusClip::Offset(float dx, float dy) {
  if ((dx == 0 && dy == 0) || !region_) return;
  region_->Transform(sk::Matrix::Translate(dx, dy));
  Changed();
}

// The region is cloned because Combine and Offset alter region_ in place and would otherwise reach
// the saved state.
EmfPlusClipSnapshot EmfPlusClip::Snapshot() { return {CloneRegion(), CachedPath()}; }

void EmfPlusClip::RestoreFrom(const EmfPlusClipSnapshot& snapshot) {
  region_ = snapshot.region ? snapshot.region->Clone() : nullptr;
  // Changed() is not called here, as it would drop the path just put back.
  SetCachedPath(snapshot.clipPath);
  NotifyClipChanged();
}

void EmfPlusClip::Changed() {
  DropClipPath();
  NotifyClipChanged();
}

void EmfPlusSaveStack::Push(EmfPlusSavedState state) {
  // The 1025th push drops the oldest state; a later Restore to that index finds nothing and
  // empties the stack.
  if (entries_.size() >= kMaxDepth) entries_.pop_front();
  entries_.push_back(std::move(state));
}

// Entries above the match are lost: with indexes 1, 2 and 3, asking for 2 pops 3 and 2 and leaves
// 1. Of duplicate indexes the newest wins.
std::unique_ptr<EmfPlusSavedState> EmfPlusSaveStack::FindAndPop(std::int32_t stackIndex) {
  while (!entries_.empty()) {
    EmfPlusSavedState entry = std::move(entries_.back());
    entries_.pop_back();
    if (entry.stackIndex == stackIndex) return std::make_unique<EmfPlusSavedState>(std::move(entry));
  }
  return nullptr;
}

EmfPlusGraphicsState::EmfPlusGraphicsState(EmfPlusContext& context, RectangleF frame)
    : context_(&context), transforms_(context), clip_(frame) {
  treeBuilder_ =
      std::make_unique<ElementTreeBuilder>(frame, clip_, transforms_, [this] { return transforms_.GetTransform(); });
}

void EmfPlusGraphicsState::Save(std::int32_t stackIndex) {
  EmfPlusSavedState state;
  state.clip = clip_.Snapshot();
  state.transforms = transforms_.Snapshot();
  state.stackIndex = stackIndex;
  saveStack_.Push(std::move(state));
}

void EmfPlusGraphicsState::Restore(std::int32_t stackIndex) {
  std::unique_ptr<EmfPlusSavedState> entry = saveStack_.FindAndPop(stackIndex);
  if (!entry) return;
  clip_.RestoreFrom(entry->clip);
  transforms_.RestoreFrom(entry->transforms);
}

// Maps the caller's region in place, so callers pass one they own; SetClipRegion clones the
// table's object for this reason.
void EmfPlusGraphicsState::CombineClip(Region& region, std::int32_t mode) {
  region.Transform(rendering::ToSkMatrix(transforms_.GetCombined()));
  clip_.Combine(region, mode);
}

void EmfPlusGraphicsState::SetClipRect(RectangleF rect, std::int32_t mode) {
  Region region(rect);
  CombineClip(region, mode);
}

void EmfPlusGraphicsState::SetClipPath(std::int32_t pathId, std::int32_t mode) {
  auto path = context_->Objects().FindAs<imaging::VectorPath>(pathId);
  if (!path) return;
  const sk::Path skPath = SkPathFigureWriter::ToSkPath(*path);
  Region region(skPath);
  CombineClip(region, mode);
}

void EmfPlusGraphicsState::SetClipRegion(std::int32_t regionId, std::int32_t mode) {
  auto stored = context_->Objects().FindAs<Region>(regionId);
  if (!stored) return;
  std::unique_ptr<Region> copy = stored->Clone();
  CombineClip(*copy, mode);
}

void EmfPlusGraphicsState::OffsetClip(float dx, float dy) {
  const Matrix2D& m = transforms_.GetCombined();
  // An offset is a direction, not a point, so the matrix's translation is left out: with M11 = M22
  // = 2 and no shear, (5, 3) becomes (10, 6).
  const float ox = dx * m.M11() + dy * m.M21();
  const float oy = dx * m.M12() + dy * m.M22();
  clip_.Offset(ox, oy);
}

}  // namespace torvi::metafile
