#pragma once
// The sink whose tree is the playback result. Every element lands under the clip and
// the transform that are current when it arrives: the root holds clip groups, a clip
// group holds transform groups (and groups that carry their own transform), and a
// transform group holds elements in drawing order. Groups are made lazily by the next
// element after a change, so a change with no drawing after it leaves nothing behind.

#include <functional>
#include <memory>

#include "foundation/values/geometry.h"
#include "imaging/drawing/argb_color.h"
#include "imaging/geometry/matrix2d.h"
#include "metafile/playback/clip_state.h"
#include "metafile/playback/element_sink.h"
#include "metafile/playback/page_transform.h"
#include "rendering/elements/drawing_element.h"

namespace torvi::metafile {

class ElementTreeBuilder final : public ElementSink, public DrawingStateListener {
 public:
  // The current transform of the transform holder (device space from logical).
  using TransformSource = std::function<std::unique_ptr<imaging::Matrix2D>()>;

  // Over the clip and page transform of a device context. Both must outlive the
  // builder, which listens to them until it is destroyed.
  ElementTreeBuilder(RectangleF frame, ClipPathSource& clip, PageTransform& transform);
  // Over any clip and transform holder; notifier tells of transform changes.
  ElementTreeBuilder(RectangleF frame, ClipPathSource& clip, ChangeNotifier& notifier, TransformSource transform);
  ~ElementTreeBuilder() override;
  ElementTreeBuilder(const ElementTreeBuilder&) = delete;
  ElementTreeBuilder& operator=(const ElementTreeBuilder&) = delete;

  void Reset() override;
  // A new root; unless the colour is transparent white (0x00FFFFFF), the frame filled
  // with it comes first.
  void ResetWithBackground(const imaging::ColorRef& color);
  void AddElement(std::unique_ptr<imaging::DrawingElement> element) override;
  void AddGroup(std::unique_ptr<imaging::GroupElement> group) override;
  void ClipChanged() override;
  void TransformChanged() override;

  // The clip group of the current clip, made when missing.
  imaging::GroupElement& EnsureClipGroup();
  // The transform group of the current transform inside the clip group, made when
  // missing.
  imaging::GroupElement& EnsureTransformGroup();

  // The result, owned by the builder until the next reset.
  imaging::GroupElement* Root() { return root_.get(); }
  // Hands the result over at the end of a playback, without a copy; the builder starts
  // again from an empty root.
  std::unique_ptr<imaging::GroupElement> TakeRoot();
  RectangleF Frame() const { return frame_; }

 private:
  RectangleF frame_;
  ClipPathSource* clip_;
  ChangeNotifier* notifier_;
  TransformSource transform_;
  std::unique_ptr<imaging::GroupElement> root_;
  imaging::GroupElement* clipGroup_ = nullptr;       // a child of the root
  imaging::GroupElement* transformGroup_ = nullptr;  // a child of the clip group
  ClipPathRef clipSource_;                           // the clip path clipCopy_ was made from
  std::shared_ptr<imaging::VectorPath> clipCopy_;
};

}  // namespace torvi::metafile
