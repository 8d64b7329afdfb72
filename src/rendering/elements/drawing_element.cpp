/*
 * Copies, walks and frees the drawing tree, and turns an image element into something a visitor
 * can draw. Ownership runs downwards through unique pointers, while parent is a plain back pointer
 * set by AddChild, so a cloned group or path keeps its source's parent until it is added
 * somewhere. Rendering and deep cloning recurse with one WalkGuard per container, whereas freeing
 * and counting work from an explicit stack. An embedded metafile is expanded when it is resolved:
 * its group comes from the cache, is rendered into the asking visitor and is then dropped.
 */
#include "rendering/elements/drawing_element.h"

#include "foundation/errors.h"
#include "imaging/image/image_formats.h"
#include "rendering/elements/text_run_element.h"
#include "rendering/elements/walk_guard.h"
#include "rendering/picture/picture_cache.h"
#include "rendering/visitors/image_encoding_visitor.h"

namespace torvi::imaging {

ElementContainer::~ElementContainer() {
  // Each container is emptied before it is destroyed, so its own destructor finds no children to
  // descend into. With a root holding A and A holding B, B moves to the stack before A is freed.
  Children pending = std::move(children_);
  while (!pending.empty()) {
    std::unique_ptr<DrawingElement> element = std::move(pending.back());
    pending.pop_back();
    if (auto* container = dynamic_cast<ElementContainer*>(element.get())) {
      for (auto& child : container->children_) pending.push_back(std::move(child));
      container->children_.clear();
    }
  }
}

void ElementContainer::RenderChildren(ElementVisitor& visitor) {
  // One nesting level per container walked; a walk started here (not from a group)
  // starts its own element budget.
  WalkGuard guard;
  // Walks by index because a visitor may append children, which can reallocate the vector and
  // would invalidate iterators.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    WalkGuard::Count();
    children_[i]->Accept(visitor);
  }
}

DrawingElement& ElementContainer::AddChild(std::unique_ptr<DrawingElement> child) {
  if (!child) throw ArgumentNullException("Value cannot be null.", "child");
  // Must come before the move, which leaves child null. The returned reference outlives later
  // growth of the vector, since only the pointers move.
  child->parent = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

void ElementContainer::CopyChildrenFrom(const ElementContainer& other) {
  // Cloning a child group comes back here for that group's children, so the guards nest as deeply
  // as the groups do.
  WalkGuard guard;
  children_.reserve(other.children_.size());
  for (const auto& child : other.children_) {
    WalkGuard::Count();
    AddChild(child->Clone());
  }
}

// Each entry's position equals its value, and Of relies on that to index directly: Of(9) gives
// SoftLight.
const std::array<GroupMode, 16>& GroupMode::All() {
  static const std::array<GroupMode, 16> modes{{
      {"Normal", 0},
      {"Multiply", 1},
      {"Screen", 2},
      {"Overlay", 3},
      {"Darken", 4},
      {"Lighten", 5},
      {"ColorDodge", 6},
      {"ColorBurn", 7},
      {"HardLight", 8},
      {"SoftLight", 9},
      {"Difference", 10},
      {"Exclusion", 11},
      {"Hue", 12},
      {"Saturation", 13},
      {"Color", 14},
      {"Luminosity", 15},
  }};
  return modes;
}

const GroupMode& GroupMode::Of(std::int32_t value) {
  if (value < 0 || value >= 16) throw ArgumentOutOfRangeException("The group mode must lie in 0..15.", "value");
  return All()[static_cast<std::size_t>(value)];
}

GroupElement::GroupElement(const GroupElement& other)
    : ElementContainer(other),
      transform(other.transform ? other.transform->Clone() : nullptr),
      clip(other.clip ? other.clip->Clone() : nullptr),
      frame(other.frame ? other.frame->Clone() : nullptr),
      groupMode(other.groupMode) {}

void GroupElement::Render(ElementVisitor& visitor) {
  visitor.BeginGroup(*this);
  RenderChildren(visitor);
  visitor.EndGroup(*this);
}

std::unique_ptr<ElementContainer> GroupElement::CloneContainer(bool deep) const { return CloneGroup(deep); }

std::unique_ptr<GroupElement> GroupElement::CloneGroup(bool deep) const {
  // The copy constructor is private, so std::make_unique cannot reach it. It brings no children,
  // which is why a shallow clone is complete at this point.
  auto copy = std::unique_ptr<GroupElement>(new GroupElement(*this));
  copy->parent = parent;
  if (deep) copy->CopyChildrenFrom(*this);
  return copy;
}

std::unique_ptr<PathElement> PathElement::ClonePath() const { return CloneWithPath(path->Clone()); }

std::unique_ptr<PathElement> PathElement::CloneWithPath(std::unique_ptr<VectorPath> newPath) const {
  // A null newPath becomes an empty path, which keeps the rule that path is never null.
  auto copy = std::make_unique<PathElement>(newPath ? std::move(newPath) : std::make_unique<VectorPath>());
  copy->parent = parent;
  if (pen) copy->pen = pen->Clone();
  if (brush) copy->brush = brush->Clone();
  if (clip) copy->clip = clip->Clone();
  if (transform) copy->transform = transform->Clone();
  return copy;
}

std::unique_ptr<PathElement> PathElement::Flattened(bool precise) const {
  auto copy = std::make_unique<PathElement>(path->Flatten(precise));
  // Shared, unlike in CloneWithPath: a change made through the copy's pen or brush shows in this
  // element too. The copy's parent stays null.
  copy->pen = pen;
  copy->brush = brush;
  return copy;
}

std::unique_ptr<PathElement> PathElement::WithCurves() const {
  auto copy = std::make_unique<PathElement>(path->ToCurves());
  copy->pen = pen;
  copy->brush = brush;
  return copy;
}

std::unique_ptr<ImageElement> ImageElement::CloneEmpty() const {
  auto copy = std::make_unique<ImageElement>(*this);
  // Assigns a new buffer, so other elements holding the former data are unaffected. The
  // destination and the processors carry over from this element.
  copy->imageData = std::make_shared<const std::vector<std::uint8_t>>(ImageFormats::CopyBuiltInBytes());
  copy->source.reset();
  return copy;
}

ImageElement::Resolution ImageElement::Resolve(PictureCache& cache, ElementVisitor& owner) {
  Resolution result;
  const std::int32_t code = imageData ? ImageFormats::DetectImageFormat(*imageData) : 0;
  switch (static_cast<ImageFormatCode>(code)) {
    case ImageFormatCode::Unknown:
    case ImageFormatCode::Jpeg:
    case ImageFormatCode::Png:
    case ImageFormatCode::Bmp:
    case ImageFormatCode::Tiff:
    case ImageFormatCode::Gif: result.element = this; return result;
    case ImageFormatCode::Emf:
    case ImageFormatCode::Wmf: {
      // Held until the group has been rendered, so it also covers pictures the owner resolves
      // while walking this one.
      PictureNestingGuard nesting;
      MetafileRenderContext context;
      context.mode = cache.Settings().mode;
      std::unique_ptr<GroupElement> group = cache.GetGroup(*this, context);
      if (group) {
        // The processors go over the group's children first, so the owner then renders the
        // processed tree. Without a group nothing is drawn, and the result is null just as after a
        // rendering.
        if (processors && !processors->empty()) {
          ImageEncodingVisitor encoder(processors.get());
          group->RenderChildren(encoder);
        }
        group->Render(owner);
      }
      return result;
    }
    default:
      result.owned = CloneEmpty();
      // Points into owned, so the caller must keep the Resolution's owned pointer alive while it
      // uses element.
      result.element = result.owned.get();
      return result;
  }
}

SharedElement::SharedElement(std::shared_ptr<DrawingElement> element) : element_(std::move(element)) {
  if (!element_) throw ArgumentNullException("Value cannot be null.", "element");
}

bool HasNonIdentityTransform(const DrawingElement& element) {
  // Looks at the element itself only: an image or a SharedElement gives false, whatever the shared
  // element carries.
  const Matrix2D* m = nullptr;
  if (auto* group = dynamic_cast<const GroupElement*>(&element)) m = group->transform.get();
  if (auto* path = dynamic_cast<const PathElement*>(&element)) m = path->transform.get();
  if (auto* run = dynamic_cast<const TextRunElement*>(&element)) m = run->transform.get();
  return m != nullptr && !m->IsIdentity();
}

GroupElement& AsGroup(DrawingElement& element) {
  if (auto* group = dynamic_cast<GroupElement*>(&element)) return *group;
  throw InvalidCastException("The element is not a group.");
}

PathElement& AsPath(DrawingElement& element) {
  if (auto* path = dynamic_cast<PathElement*>(&element)) return *path;
  throw InvalidCastException("The element is not a path element.");
}

std::string EmptyHook::RecordFailedMessage(std::string_view failure) {
  return "Drawing a record failed: " + std::string(failure);
}

std::int64_t CountElements(const DrawingElement& root, std::int64_t limit) {
  std::int64_t count = 0;
  std::vector<const DrawingElement*> pending{&root};
  // For a limit of 0 or more the result is at most limit + 1, enough to tell that the limit was
  // passed. A SharedElement adds nothing itself: a root using one group of three paths twice
  // counts 1 + 2 * (1 + 3) = 9.
  while (!pending.empty() && count <= limit) {
    const DrawingElement* element = pending.back();
    pending.pop_back();
    if (const auto* shared = dynamic_cast<const SharedElement*>(element)) {
      pending.push_back(&shared->Element());
      continue;
    }
    ++count;
    if (const auto* container = dynamic_cast<const ElementContainer*>(element)) {
      for (const auto& child : container->GetChildren()) pending.push_back(child.get());
    }
  }
  return count;
}

}  // namespace torvi::imaging
