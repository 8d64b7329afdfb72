/*
 * Turns embedded metafiles into element trees and serves them by content. A lookup digests the
 * image bytes, plays the metafile when the digest is new, fits the result into the picture space
 * and, if enabled, shrinks it to the coordinate and font limits. The stored tree stays in that
 * space; each request wraps a clone in a group carrying its own clip and placement.
 */
#include "rendering/picture/picture_cache.h"

#include <algorithm>
#include <cmath>

#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "rendering/visitors/extent_visitor.h"
#include "rendering/visitors/scale_visitor.h"

namespace torvi::imaging {
void ApplyPictureTransform(GroupElement& root, const MetafileHeader& header, float width, float height) {
  if (!root.transform) root.transform = std::make_unique<Matrix2D>();
  const RectangleF bounds{static_cast<float>(header.x), static_cast<float>(header.y), static_cast<float>(header.width),
                          static_cast<float>(header.height)};
  // Appended, so it acts after any transform the root already has. Bounds (10, 20, 200, 100)
  // mapped onto 1000 x 1000 scale by 5 and 10, taking (110, 70) to (500, 500).
  root.transform->Multiply(*Matrix2D::FromRectToRect(bounds, RectangleF{0, 0, width, height}), Matrix2D::kAppend);
}

std::unique_ptr<GroupElement> PictureCache::Parse(const ByteArrayRef& bytes, const MetafileRenderContext& context) {
  ++parseCount_;
  auto stream = std::make_shared<MemoryStream>(*bytes, false);
  MetafileServices& services = MetafileServices::Get();
  MetafileHeader header = services.ReadHeader(*stream);
  if (header.kind < 1 || header.kind > 5) {
    throw InvalidOperationException("The picture is not a Windows metafile.");
  }
  // An entirely zero frame becomes 1 x 1, because a mapping from an empty rectangle would divide
  // by zero.
  if (header.width == 0 && header.height == 0 && header.x == 0 && header.y == 0) {
    header.width = 1;
    header.height = 1;
  }
  // Reading the header moved the stream, and the renderer is to start from the beginning.
  stream->SetPosition(0);
  std::unique_ptr<MetafileRenderer> renderer = services.CreateRenderer(stream, header, context);
  if (!renderer) return nullptr;
  std::unique_ptr<GroupElement> group = renderer->Render(settings_);
  if (group) {
    ApplyPictureTransform(*group, header, kPictureSpace, kPictureSpace);
    ScaleDown(group.get());
  }
  return group;
}

std::unique_ptr<GroupElement> PictureCache::GetGroup(const ImageElement& element,
                                                     const MetafileRenderContext& context) {
  if (!element.imageData) throw ArgumentNullException("Value cannot be null.", "imageData");
  const PictureCacheStore::Digest key = store_.ContentDigest(element.imageData);
  auto it = pictures_.find(key);
  if (it == pictures_.end()) {
    // The entry is stored after Parse returns, so an exception leaves the map unchanged, while a
    // null result is remembered.
    std::unique_ptr<GroupElement> parsed = Parse(element.imageData, context);
    it = pictures_.insert_or_assign(key, std::move(parsed)).first;
  }
  if (!it->second) return nullptr;

  auto wrapper = std::make_unique<GroupElement>();
  // A deep copy keeps changes made by the caller out of the cached tree.
  wrapper->AddChild(it->second->CloneGroup(true));
  RectangleF r{0, 0, kPictureSpace, kPictureSpace};
  if (element.source && !element.source->ShowsWholePicture()) r = element.source->MapRectangle(r);
  wrapper->clip = VectorPath::FromRectangle(r);
  wrapper->transform = std::make_unique<Matrix2D>();
  const RectangleF& d = element.destination;
  // Each step is prepended, so points meet them in reverse: shift the selected part to the origin,
  // scale it, move it to the destination. With r (250, 0, 500, 1000) and destination (50, 20, 200,
  // 100), the point (500, 500) becomes (250, 500), then (100, 50), then (150, 70).
  wrapper->transform->Translate(d.x, d.y, Matrix2D::kPrepend);
  wrapper->transform->Scale(d.width / r.width, d.height / r.height, Matrix2D::kPrepend);
  wrapper->transform->Translate(-r.x, -r.y, Matrix2D::kPrepend);
  return wrapper;
}

float PictureCache::ComputeScale(GroupElement& group) const {
  ExtentVisitor extent;
  extent.BeginGroup(group);
  group.RenderChildren(extent);
  // The stricter limit wins. With a coordinate limit of 1001, a largest coordinate of 4000 gives
  // 0.25 and a font size of 2592 gives 0.5, so the result is 0.25.
  const float f1 = extent.largestCoordinate >= coordinateLimit_ ? (coordinateLimit_ - 1) / extent.largestCoordinate : 1;
  const float f2 = extent.largestFontSize >= kFontSizeLimit ? kFontSizeLimit / extent.largestFontSize : 1;
  // Checked explicitly because std::min with NaN depends on argument order; ScaleDown then leaves
  // the tree alone.
  if (std::isnan(f1) || std::isnan(f2)) return NAN;
  return std::min(f1, f2);
}

void PictureCache::ScaleDown(GroupElement* group) const {
  if (!scaleDown_ || group == nullptr) return;
  const float f = ComputeScale(*group);
  if (!(f < 1)) return;
  // The root's frame, clip and children live in its own coordinates and shrink by f;
  // its transform maps them onto the page, so it keeps its value and takes the
  // inverse scale first. (Scaling it as well would move the picture by (f - 1) times
  // its translation.)
  std::unique_ptr<Matrix2D> pageTransform = group->transform ? group->transform->Clone() : nullptr;
  ScaleVisitor scaler(f, true);
  scaler.BeginGroup(*group);
  group->RenderChildren(scaler);
  group->transform = pageTransform ? std::move(pageTransform) : std::make_unique<Matrix2D>();
  // Prepended so it undoes the shrinking before the page transform acts: at f = 0.25 a coordinate
  // of 800 is stored as 200 and returns to 800 here.
  group->transform->Scale(1 / f, 1 / f, Matrix2D::kPrepend);
}

}  // namespace torvi::imaging
