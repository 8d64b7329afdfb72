#pragma once
// The drawing element tree: a picture is a tree of groups (with a transform and a clip)
// holding paths, text runs and images. Renderers and measuring passes walk it through
// an ElementVisitor. A tree belongs to one thread.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/object.h"
#include "foundation/values/geometry.h"
#include "imaging/drawing/brush.h"
#include "imaging/drawing/pen.h"
#include "imaging/drawing/vector_path.h"
#include "imaging/geometry/matrix2d.h"
#include "imaging/image/picture_cache_store.h"

namespace torvi::imaging {

class ElementContainer;
class GroupElement;
class TextRunElement;
class PathElement;
class ImageElement;
class PictureCache;

class ElementVisitor : public Object {
 public:
  virtual void BeginGroup(GroupElement&) {}
  virtual void EndGroup(GroupElement&) {}
  virtual void VisitText(TextRunElement&) {}
  virtual void VisitPath(PathElement&) {}
  virtual void VisitImage(ImageElement&) {}
};

class DrawingElement : public Object {
 public:
  // Renders the element into the visitor.
  virtual void Accept(ElementVisitor& visitor) = 0;
  virtual std::unique_ptr<DrawingElement> Clone() const = 0;

  // The container holding the element; borrowed, may be null.
  ElementContainer* parent = nullptr;

 protected:
  DrawingElement() = default;
  DrawingElement(const DrawingElement&) = default;
  DrawingElement& operator=(const DrawingElement&) = default;
};

class ElementContainer : public DrawingElement {
 public:
  using Children = std::vector<std::unique_ptr<DrawingElement>>;

  // Takes the tree apart without recursion, so however deeply data nested its groups,
  // freeing it cannot exhaust the stack.
  ~ElementContainer() override;

  void Accept(ElementVisitor& visitor) override { RenderChildren(visitor); }
  std::unique_ptr<DrawingElement> Clone() const override { return CloneContainer(true); }
  // With deep, the copy holds a clone of every child (whose parent is the copy);
  // without, it has no children.
  virtual std::unique_ptr<ElementContainer> CloneContainer(bool deep) const = 0;

  // Accept on every child in order; the count is read again after each child, so
  // children appended during the walk are rendered too.
  void RenderChildren(ElementVisitor& visitor);

  const Children& GetChildren() const { return children_; }
  // Takes the child over and makes this its parent; returns it.
  DrawingElement& AddChild(std::unique_ptr<DrawingElement> child);
  std::int32_t ChildCount() const { return static_cast<std::int32_t>(children_.size()); }

 protected:
  ElementContainer() = default;
  // Copies nothing of the children: CopyChildrenFrom does that for a deep clone.
  ElementContainer(const ElementContainer& other) : DrawingElement(other) {}
  void CopyChildrenFrom(const ElementContainer& other);

 private:
  Children children_;
};

// Sixteen group modes, each a name and its value 0..15. Groups are made with mode 0
// and nothing here reads it.
struct GroupMode {
  std::string_view name;
  std::int32_t value;

  static const std::array<GroupMode, 16>& All();
  static const GroupMode& Of(std::int32_t value);
};

// The rectangle a group was framed with; it can be read, replaced and cloned.
class GroupFrame : public Object {
 public:
  explicit GroupFrame(RectangleF rect) : rect_(rect) {}
  virtual RectangleF GetRect() const { return rect_; }
  virtual void SetRect(RectangleF rect) { rect_ = rect; }
  virtual std::unique_ptr<GroupFrame> Clone() const { return std::make_unique<GroupFrame>(*this); }

 private:
  RectangleF rect_;
};

class GroupElement final : public ElementContainer {
 public:
  GroupElement() = default;

  // BeginGroup, the children, EndGroup.
  void Accept(ElementVisitor& visitor) override { Render(visitor); }
  void Render(ElementVisitor& visitor);
  // Also clones the transform and the clip.
  std::unique_ptr<ElementContainer> CloneContainer(bool deep) const override;
  std::unique_ptr<GroupElement> CloneGroup(bool deep = true) const;

  std::unique_ptr<Matrix2D> transform;  // may be absent
  // May be absent. Groups a playback makes under one clip share its path; a clone has
  // its own.
  std::shared_ptr<VectorPath> clip;
  std::unique_ptr<GroupFrame> frame;  // may be absent
  std::int32_t groupMode = 0;

 private:
  GroupElement(const GroupElement& other);
};

class PathElement final : public DrawingElement {
 public:
  PathElement() : path(std::make_unique<VectorPath>()) {}
  explicit PathElement(std::unique_ptr<VectorPath> p) : path(std::move(p)) {}

  void Accept(ElementVisitor& visitor) override { visitor.VisitPath(*this); }
  std::unique_ptr<DrawingElement> Clone() const override { return ClonePath(); }
  std::unique_ptr<PathElement> ClonePath() const;
  // A new element with the given path and clones of the pen, brush, clip and transform.
  std::unique_ptr<PathElement> CloneWithPath(std::unique_ptr<VectorPath> newPath) const;
  // Transforms the path in place; nothing for an absent or identity matrix.
  void Transform(const Matrix2D* m) { path->Transform(m); }

  // A new element with the path flattened (fine tolerances when precise) and the same
  // pen and brush objects; no clip or transform.
  std::unique_ptr<PathElement> Flattened(bool precise) const;
  // As Flattened, with the path made of cubics only.
  std::unique_ptr<PathElement> WithCurves() const;

  std::unique_ptr<VectorPath> path;  // never null
  std::shared_ptr<Pen> pen;          // may be absent: no outline
  std::shared_ptr<Brush> brush;      // may be absent: no fill
  std::unique_ptr<VectorPath> clip;  // may be absent
  std::unique_ptr<Matrix2D> transform;
};

// What part of an embedded picture an image element shows.
class ImageSourceSelector : public Object {
 public:
  // True when the whole picture is shown.
  virtual bool ShowsWholePicture() const = 0;
  // The part of the picture space (given as the whole of it) to show.
  virtual RectangleF MapRectangle(RectangleF pictureSpace) const = 0;
};

class ImageRenderTarget;

// Draws onto the images of a tree (ImageEncodingVisitor).
class ImageProcessor : public Object {
 public:
  virtual void ProcessPath(PathElement&) {}
  virtual void ProcessText(TextRunElement&) {}
  virtual void ProcessImage(ImageRenderTarget&) {}
};
using ImageProcessors = std::vector<std::shared_ptr<ImageProcessor>>;

class ImageElement final : public DrawingElement {
 public:
  ImageElement() = default;
  ImageElement(ByteArrayRef data, RectangleF where) : imageData(std::move(data)), destination(where) {}

  void Accept(ElementVisitor& visitor) override { visitor.VisitImage(*this); }
  std::unique_ptr<DrawingElement> Clone() const override { return std::make_unique<ImageElement>(*this); }
  // A copy holding the built-in placeholder image and no source.
  std::unique_ptr<ImageElement> CloneEmpty() const;

  // By the format of the image data: raster formats (and unknown data) give this
  // element; a WMF or EMF picture is expanded through the cache and rendered into the
  // owner in its place, giving null; any other format gives a placeholder copy, which
  // the caller owns.
  struct Resolution {
    ImageElement* element = nullptr;      // this element, the placeholder copy, or null
    std::unique_ptr<ImageElement> owned;  // the placeholder copy when there is one
  };
  Resolution Resolve(PictureCache& cache, ElementVisitor& owner);

  ByteArrayRef imageData;
  std::shared_ptr<ImageSourceSelector> source;  // may be absent
  std::shared_ptr<ImageProcessors> processors;  // may be absent
  RectangleF destination{};
};

// One element drawn at several places of a tree: every use holds the same element, so
// a picture drawn a thousand times is kept once. The element is not changed once it is
// shared, and a clone shares it too; walks, counts and dumps go through it as if each
// use held a copy of its own.
class SharedElement final : public DrawingElement {
 public:
  // Throws ArgumentNullException for a null element.
  explicit SharedElement(std::shared_ptr<DrawingElement> element);

  void Accept(ElementVisitor& visitor) override { element_->Accept(visitor); }
  std::unique_ptr<DrawingElement> Clone() const override { return std::make_unique<SharedElement>(element_); }
  const DrawingElement& Element() const { return *element_; }

 private:
  std::shared_ptr<DrawingElement> element_;
};

// True when the element kind carries a transform and it is present and not the identity.
bool HasNonIdentityTransform(const DrawingElement& element);

// The checked casts of the tree: InvalidCastException when the element is another kind.
GroupElement& AsGroup(DrawingElement& element);
PathElement& AsPath(DrawingElement& element);

// A diagnostic sink that ignores everything it is told. Drawing code reports a failed
// record to it with severity 2 and code 5.
class EmptyHook : public Object {
 public:
  static constexpr std::int32_t kRecordFailedSeverity = 2;
  static constexpr std::int32_t kRecordFailedCode = 5;
  virtual void Report(std::int32_t, std::int32_t, std::string_view) {}
  virtual void Trace(std::string_view) {}
  // The message for a failed record.
  static std::string RecordFailedMessage(std::string_view failure);
};

// Elements in a tree, the root included, counted without recursion and with a shared
// element's tree counted at each of its uses; the count stops once it passes the limit.
std::int64_t CountElements(const DrawingElement& root, std::int64_t limit);

}  // namespace torvi::imaging
