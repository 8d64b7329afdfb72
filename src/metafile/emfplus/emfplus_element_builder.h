#pragma once
// Turns the EMF+ drawing records that are more than one shape (rectangle lists, regions,
// curves, images, strings and driver strings) into drawing elements in world
// coordinates, and gives the pen and line-cap steps of the shapes the player builds
// itself.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fonts/metrics/sized_font.h"
#include "foundation/values/geometry.h"
#include "imaging/geometry/matrix2d.h"
#include "metafile/emfplus/emfplus_object_table.h"
#include "metafile/emfplus/emfplus_objects.h"
#include "rendering/elements/drawing_element.h"

namespace torvi::metafile {

class EmfPlusContext;

class EmfPlusElementBuilder {
 public:
  // The pen id of fill records: no outline.
  static constexpr std::int32_t kNoPen = 0x7FFFFFFF;
  // Driver-string options.
  static constexpr std::int32_t kCmapLookup = 0x1;
  static constexpr std::int32_t kVertical = 0x2;
  static constexpr std::int32_t kRealizedAdvance = 0x4;
  // Elements that images may add to one playback, counted once per drawing of an
  // image: every drawing holds its own copy of the image's element, so without a total
  // a small file drawing a large nested picture again and again could build an
  // unbounded tree.
  static constexpr std::int64_t kMaxImageElements = 1 << 20;

  explicit EmfPlusElementBuilder(EmfPlusContext& context) : context_(&context) {}

  // One path of closed rectangles; brush may be null (no fill).
  std::unique_ptr<imaging::PathElement> BuildRects(std::span<const RectangleF> rects, std::int32_t penId,
                                                   const EmfPlusBrushRef* brush);
  std::unique_ptr<imaging::PathElement> BuildRegionFill(std::int32_t regionId, const EmfPlusBrushRef& brush);
  std::unique_ptr<imaging::DrawingElement> BuildCurve(std::span<const PointF> points, std::int64_t offset,
                                                      std::int64_t segments, float tension, std::int32_t penId);
  std::unique_ptr<imaging::GroupElement> BuildImage(EmfPlusImage& image, RectangleF source, std::int32_t sourceUnit,
                                                    RectangleF destination);
  // Exactly three points (upper-left, upper-right, lower-left), else an
  // ArgumentException.
  std::unique_ptr<imaging::GroupElement> BuildImageOnPoints(EmfPlusImage& image, RectangleF source,
                                                            std::int32_t sourceUnit, std::span<const PointF> points);
  std::unique_ptr<imaging::DrawingElement> BuildString(const std::u16string& text, RectangleF layout,
                                                       std::int32_t formatId, const EmfPlusBrushRef& brush,
                                                       std::int32_t fontId);
  // Positions are indexed by UTF-16 unit (a surrogate pair uses the first of its two);
  // with realized advance only the first is used. Runs stop at the last position.
  std::unique_ptr<imaging::GroupElement> BuildDriverString(const std::u16string& text,
                                                           const std::shared_ptr<fonts::SizedFont>& font,
                                                           std::vector<PointF> positions, const EmfPlusBrushRef& brush,
                                                           std::int32_t options, imaging::Matrix2D matrix);

  void ApplyPen(imaging::PathElement& element, std::int32_t penId);
  // The element, or a group of the element (cut back for its caps) and the cap shapes.
  std::unique_ptr<imaging::DrawingElement> AddLineCaps(std::unique_ptr<imaging::PathElement> element);

  std::int64_t ImageElementsUsed() const { return imageElements_; }
  // The total of image elements this playback may hold.
  std::int64_t maxImageElements = kMaxImageElements;

 private:
  std::unique_ptr<imaging::GroupElement> PlaceImage(EmfPlusImage& image, RectangleF pixels);

  EmfPlusContext* context_;
  std::int64_t imageElements_ = 0;
};

}  // namespace torvi::metafile
