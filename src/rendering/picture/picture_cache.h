#pragma once
// Embedded pictures (WMF and EMF images inside a drawing) parsed once each into a tree
// in a 1000 x 1000 picture space, kept under the MD4 digest of their bytes, and handed
// out as fresh copies placed and clipped for each image element. One cache belongs to
// one drawing surface and is used by one thread at a time.

#include <map>
#include <memory>

#include "imaging/image/metafile_services.h"
#include "imaging/image/picture_cache_store.h"
#include "rendering/elements/drawing_element.h"

namespace torvi::imaging {

// Gives the root of a played picture an identity transform when it has none, then
// appends the mapping of the picture's bounds onto (0, 0, width, height), so the tree
// fills that size.
void ApplyPictureTransform(GroupElement& root, const MetafileHeader& header, float width, float height);

class PictureCache {
 public:
  static constexpr float kPictureSpace = 1000;
  static constexpr float kFontSizeLimit = 1296;

  // settings are borrowed and must outlive the cache. coordinateLimit and scaleDown:
  // pictures whose coordinates or font sizes exceed the limits are scaled into range.
  explicit PictureCache(const RenderSettings& settings, float coordinateLimit = 0, bool scaleDown = false)
      : settings_(settings), coordinateLimit_(coordinateLimit), scaleDown_(scaleDown) {}

  // A new group showing the element's picture at its destination, clipped to the
  // part its source selects; null when the picture gave no tree. Metafiles are played
  // through the registered metafile services.
  std::unique_ptr<GroupElement> GetGroup(const ImageElement& element, const MetafileRenderContext& context);

  float ComputeScale(GroupElement& group) const;
  void ScaleDown(GroupElement* group) const;

  const RenderSettings& Settings() const { return settings_; }
  PictureCacheStore& Store() { return store_; }
  // How many pictures were played (successfully or not).
  std::int64_t ParseCount() const { return parseCount_; }

 private:
  std::unique_ptr<GroupElement> Parse(const ByteArrayRef& bytes, const MetafileRenderContext& context);

  PictureCacheStore store_;
  const RenderSettings& settings_;
  float coordinateLimit_;
  bool scaleDown_;
  // A failed parse is kept as null so the same bytes are not played again.
  std::map<PictureCacheStore::Digest, std::unique_ptr<GroupElement>> pictures_;
  std::int64_t parseCount_ = 0;
};

}  // namespace torvi::imaging
