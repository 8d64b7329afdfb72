/*
 * Sorts a flat stream of elements into nested groups, with clipGroup_ and transformGroup_ marking
 * the groups still open. Adding an element opens whichever group is missing, while a change notice
 * only clears the marks and leaves finished groups in the tree. Whenever clipGroup_ is cleared or
 * replaced, transformGroup_ must be cleared as well, since it points inside that clip group.
 */
#include "metafile/playback/element_tree_builder.h"

#include "imaging/drawing/brush.h"

namespace torvi::metafile {

using imaging::GroupElement;

// The page transform serves as both notifier and source, and is read anew for each transform
// group.
ElementTreeBuilder::ElementTreeBuilder(RectangleF frame, ClipPathSource& clip, PageTransform& transform)
    : ElementTreeBuilder(frame, clip, transform, [&transform] { return transform.GetTransform(); }) {}

ElementTreeBuilder::ElementTreeBuilder(RectangleF frame, ClipPathSource& clip, ChangeNotifier& notifier,
                                       TransformSource transform)
    : frame_(frame), clip_(&clip), notifier_(&notifier), transform_(std::move(transform)) {
  // Both holders are given this object's address, so the destructor has to take it back.
  clip_->AddListener(this);
  notifier_->AddListener(this);
  root_ = std::make_unique<GroupElement>();
}

ElementTreeBuilder::~ElementTreeBuilder() {
  clip_->RemoveListener(this);
  notifier_->RemoveListener(this);
}

void ElementTreeBuilder::Reset() { ResetWithBackground(imaging::ArgbColor::TransparentWhite()); }

void ElementTreeBuilder::ResetWithBackground(const imaging::ColorRef& color) {
  root_ = std::make_unique<GroupElement>();
  // Both marks point into the tree just freed.
  clipGroup_ = nullptr;
  transformGroup_ = nullptr;
  if (color && color->Value() != imaging::ArgbColor::TransparentWhite()->Value()) {
    auto background = std::make_unique<imaging::PathElement>(imaging::VectorPath::FromRectangle(frame_));
    background->brush = std::make_shared<imaging::SolidBrush>(color);
    // Added straight to the root, so neither clip nor page transform affects the background.
    root_->AddChild(std::move(background));
  }
}

std::unique_ptr<GroupElement> ElementTreeBuilder::TakeRoot() {
  std::unique_ptr<GroupElement> root = std::move(root_);
  // Makes a new root and clears the marks, which would otherwise let later elements land in the
  // tree already handed over.
  Reset();
  return root;
}

GroupElement& ElementTreeBuilder::EnsureClipGroup() {
  if (!clipGroup_) {
    auto group = std::make_unique<GroupElement>();
    // With no clip path the group is still made, but clips nothing.
    if (const ClipPathRef path = clip_->GetClipPath()) {
      // The groups of one clip share one copy of its path: a clip of many pieces
      // restored again and again costs one copy, not one per group.
      if (path != clipSource_) {
        clipCopy_ = std::shared_ptr<imaging::VectorPath>(path->Clone());
        clipSource_ = path;
      }
      group->clip = clipCopy_;
    }
    clipGroup_ = &static_cast<GroupElement&>(root_->AddChild(std::move(group)));
    transformGroup_ = nullptr;
  }
  return *clipGroup_;
}

GroupElement& ElementTreeBuilder::EnsureTransformGroup() {
  // Must run before the test below, because opening a clip group clears transformGroup_.
  GroupElement& clipGroup = EnsureClipGroup();
  if (!transformGroup_) {
    auto group = std::make_unique<GroupElement>();
    if (auto transform = transform_ ? transform_() : nullptr) group->transform = transform->Clone();
    transformGroup_ = &static_cast<GroupElement&>(clipGroup.AddChild(std::move(group)));
  }
  return *transformGroup_;
}

void ElementTreeBuilder::AddElement(std::unique_ptr<imaging::DrawingElement> element) {
  // Nothing shows through an empty clip, so the element is dropped before any group is made for
  // it.
  if (!element || clip_->IsEmpty()) return;
  EnsureTransformGroup().AddChild(std::move(element));
}

void ElementTreeBuilder::AddGroup(std::unique_ptr<GroupElement> group) {
  if (!group || clip_->IsEmpty()) return;
  // The next element opens a new transform group after this one, keeping the order.
  transformGroup_ = nullptr;
  EnsureClipGroup().AddChild(std::move(group));
}

void ElementTreeBuilder::ClipChanged() {
  clipGroup_ = nullptr;
  transformGroup_ = nullptr;
}

// The clip group stays open, so several transforms can share it.
void ElementTreeBuilder::TransformChanged() { transformGroup_ = nullptr; }

}  // namespace torvi::metafile
