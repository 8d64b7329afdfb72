#pragma once
// What the EMF+ state records change between drawing records: the world and page
// transforms, the clip (in device pixels) and the stack of saved states that the save
// and container records push. Drawing elements are built in world coordinates; the
// combined transform (world, then page) maps them to device pixels.

#include <cstdint>
#include <deque>
#include <memory>

#include "foundation/values/geometry.h"
#include "imaging/drawing/region.h"
#include "imaging/geometry/matrix2d.h"
#include "metafile/playback/clip_state.h"
#include "metafile/playback/element_tree_builder.h"
#include "metafile/playback/page_transform.h"

namespace torvi::metafile {

class EmfPlusContext;

struct EmfPlusTransformSnapshot {
  imaging::Matrix2D page;
  imaging::Matrix2D world;
  // The factor belongs to the page transform and comes back with it.
  float pageScale = 1.0f;
};

class EmfPlusTransforms final : public ChangeNotifier {
 public:
  // The modes of SetWorld.
  static constexpr std::int32_t kReset = 1;
  static constexpr std::int32_t kPrepend = 2;
  static constexpr std::int32_t kAppend = 3;
  static constexpr std::int32_t kSet = 4;

  explicit EmfPlusTransforms(EmfPlusContext& context) : context_(&context) {}

  // 1 identity, 2 the matrix acts before the world transform, 3 after it, 4 the matrix
  // itself; other modes are an ArgumentOutOfRangeException and change nothing.
  void SetWorld(const imaging::Matrix2D& matrix, std::int32_t mode);
  // The page unit is the record's whole Flags value: a unit the converter does not know
  // is its ArgumentOutOfRangeException.
  void SetPage(std::int32_t pageUnit, float pageScale);
  // World then page; the same object until the next change.
  const imaging::Matrix2D& GetCombined() const;
  // A copy of the combined transform, as the element sinks ask for it.
  std::unique_ptr<imaging::Matrix2D> GetTransform() const { return GetCombined().Clone(); }

  EmfPlusTransformSnapshot Snapshot() const { return {page_, world_, pageScale_}; }
  void RestoreFrom(const EmfPlusTransformSnapshot& snapshot);

  const imaging::Matrix2D& World() const { return world_; }
  const imaging::Matrix2D& Page() const { return page_; }
  // Pixels per world unit set by the page transform.
  float PageScaleFactor() const { return pageScale_; }

 private:
  void Changed();

  EmfPlusContext* context_;
  imaging::Matrix2D page_;
  mutable std::unique_ptr<imaging::Matrix2D> combined_;  // null: stale
  imaging::Matrix2D world_;
  float pageScale_ = 1.0f;
};

struct EmfPlusClipSnapshot {
  std::unique_ptr<imaging::Region> region;
  ClipPathRef clipPath;
};

class EmfPlusClip final : public ClipPathSource {
 public:
  // The combine modes of the clip records.
  static constexpr std::int32_t kReplace = 0;
  static constexpr std::int32_t kIntersect = 1;
  static constexpr std::int32_t kUnion = 2;
  static constexpr std::int32_t kXor = 3;
  static constexpr std::int32_t kExclude = 4;
  static constexpr std::int32_t kComplement = 5;

  explicit EmfPlusClip(RectangleF frame) : ClipPathSource(frame) {}

  std::unique_ptr<imaging::Region> EffectiveRegion() const override { return CloneRegion(); }
  // A copy of the clip region, or null when nothing clips.
  std::unique_ptr<imaging::Region> CloneRegion() const;

  void Reset();
  // Combines a device-space region into the clip. Without a clip, modes 1..5 start from
  // the whole plane; modes outside 0..5 are an ArgumentOutOfRangeException.
  void Combine(const imaging::Region& region, std::int32_t mode);
  // Moves the clip by a device offset; (0, 0) or no clip changes nothing.
  void Offset(float dx, float dy);
  EmfPlusClipSnapshot Snapshot();
  void RestoreFrom(const EmfPlusClipSnapshot& snapshot);
  void Dispose() { region_.reset(); }

  const imaging::Region* ClipRegion() const { return region_.get(); }

 private:
  void Changed();

  std::unique_ptr<imaging::Region> region_;
};

struct EmfPlusSavedState {
  EmfPlusClipSnapshot clip;
  EmfPlusTransformSnapshot transforms;
  std::int32_t stackIndex = 0;
};

// Last in, first out. A file can push without end, so at the cap the oldest entry
// gives way.
class EmfPlusSaveStack {
 public:
  static constexpr std::size_t kMaxDepth = 1024;

  void Push(EmfPlusSavedState state);
  // Pops until an entry with the index comes off and returns it; without one the stack
  // ends empty and the result is none.
  std::unique_ptr<EmfPlusSavedState> FindAndPop(std::int32_t stackIndex);
  std::size_t Size() const { return entries_.size(); }

 private:
  std::deque<EmfPlusSavedState> entries_;
};

class EmfPlusGraphicsState {
 public:
  // The frame is the metafile's bounds.
  EmfPlusGraphicsState(EmfPlusContext& context, RectangleF frame);

  // Save, BeginContainer and BeginContainerNoParams.
  void Save(std::int32_t stackIndex);
  // Back to the state saved with the index; an unknown index empties the stack and
  // changes nothing else.
  void Restore(std::int32_t stackIndex);
  void EndContainer(std::int32_t stackIndex) { Restore(stackIndex); }

  // The clip records: the shape mapped through the combined transform, then combined.
  void SetClipRect(RectangleF rect, std::int32_t mode);
  // The path or region object of the id; absent: nothing; another kind: an
  // InvalidCastException. The table's object is not changed.
  void SetClipPath(std::int32_t pathId, std::int32_t mode);
  void SetClipRegion(std::int32_t regionId, std::int32_t mode);
  // A world-space offset, mapped by the linear part of the combined transform.
  void OffsetClip(float dx, float dy);
  // Maps a world-space region into device pixels and combines it into the clip.
  void CombineClip(imaging::Region& region, std::int32_t mode);

  EmfPlusTransforms& Transforms() { return transforms_; }
  EmfPlusClip& Clip() { return clip_; }
  EmfPlusSaveStack& SaveStack() { return saveStack_; }
  RectangleF Frame() const { return clip_.FrameRect(); }

  // The builder of the playback's element tree, over this state's clip and combined
  // transform: it starts a new clip or transform group after every change.
  ElementTreeBuilder& TreeBuilder() { return *treeBuilder_; }

 private:
  EmfPlusContext* context_;
  EmfPlusTransforms transforms_;
  EmfPlusSaveStack saveStack_;
  EmfPlusClip clip_;
  // Last, so that it goes first: it listens to the clip and the transforms.
  std::unique_ptr<ElementTreeBuilder> treeBuilder_;
};

}  // namespace torvi::metafile
