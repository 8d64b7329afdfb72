/*
 * Turns EMF+ drawing calls into drawing elements for the caller to place. Pens, regions, fonts and
 * string formats are looked up by id in the context's object table, while brushes and images are
 * handed in. A missing region or font gives a null result, a missing pen merely no outline, and a
 * missing format the default one. Both image builders go through PlaceImage, which keeps a running
 * element count for the whole life of the builder.
 */
#include "metafile/emfplus/emfplus_element_builder.h"

#include <limits>
#include <optional>

#include "fonts/lookup/font_provider.h"
#include "fonts/lookup/script_fallback_fonts.h"
#include "foundation/collections/lists.h"
#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "imaging/drawing/brush.h"
#include "imaging/drawing/region.h"
#include "imaging/drawing/region_path.h"
#include "imaging/drawing/vector_path.h"
#include "imaging/image/render_budget.h"
#include "metafile/emfplus/block_layouter.h"
#include "metafile/emfplus/emfplus_context.h"
#include "metafile/emfplus/text_layout.h"
#include "metafile/emfplus/text_layout_context.h"
#include "metafile/gdi/font_resolver.h"
#include "metafile/gdi/shape_paths.h"
#include "rendering/caps/line_caps.h"
#include "rendering/elements/text_run_element.h"

namespace torvi::metafile {

using imaging::DrawingElement;
using imaging::GroupElement;
using imaging::Matrix2D;
using imaging::PathElement;
using imaging::VectorPath;

// Any pen already on the element is dropped first, so both kNoPen and an id that finds no pen
// leave it without an outline.
void EmfPlusElementBuilder::ApplyPen(PathElement& element, std::int32_t penId) {
  element.pen.reset();
  if (penId == kNoPen) return;
  std::shared_ptr<EmfPlusPenEntry> entry = context_->Objects().FindAs<EmfPlusPenEntry>(penId);
  if (!entry) return;
  element.pen = entry->pen;
  // The flag lives on the table entry, so a pen used for a thousand lines is reported once.
  if (entry->unsupportedCap && !entry->reported) {
    context_->MarkUnsupported("pen with an adjustable arrow cap");
    entry->reported = true;
  }
}

// Takes the element over and returns either the same element or a group holding it with its caps.
// Without a pen, or when no caps come out, nothing is wrapped.
std::unique_ptr<DrawingElement> EmfPlusElementBuilder::AddLineCaps(std::unique_ptr<PathElement> element) {
  if (!element) return nullptr;
  if (!element->pen) return element;
  const std::shared_ptr<imaging::PenCapInfo>& caps = element->pen->GetDashInfo();
  imaging::ElementList list;
  if (caps) imaging::LineCapRenderer::Draw(list, *element, caps.get());
  if (list.empty()) return element;
  auto group = std::make_unique<GroupElement>();
  // The caps were drawn from the element above, because it is moved away here. The line goes in
  // first and its caps follow it in the group.
  group->AddChild(imaging::BorderDecorator::Wrap(std::move(element), caps.get()));
  for (auto& cap : list) group->AddChild(std::move(cap));
  return group;
}

// All rectangles become closed figures of a single path, so they share one brush and one pen. A
// null brush leaves the path unfilled.
std::unique_ptr<PathElement> EmfPlusElementBuilder::BuildRects(std::span<const RectangleF> rects, std::int32_t penId,
                                                               const EmfPlusBrushRef* brush) {
  auto path = std::make_unique<VectorPath>();
  for (const RectangleF& r : rects) {
    auto figure = std::make_shared<imaging::PathFigure>();
    figure->AddRectangle(r);
    figure->SetClosed(true);
    path->AddFigure(std::move(figure));
  }
  auto element = std::make_unique<PathElement>(std::move(path));
  if (brush) element->brush = brush->GetBrush();
  ApplyPen(*element, penId);
  return element;
}

std::unique_ptr<PathElement> EmfPlusElementBuilder::BuildRegionFill(std::int32_t regionId,
                                                                    const EmfPlusBrushRef& brush) {
  std::shared_ptr<imaging::Region> region = context_->Objects().FindAs<imaging::Region>(regionId);
  if (!region) return nullptr;
  auto element = std::make_unique<PathElement>(imaging::RegionToPath(*region));
  element->brush = brush.GetBrush();
  return element;
}

std::unique_ptr<DrawingElement> EmfPlusElementBuilder::BuildCurve(std::span<const PointF> points, std::int64_t offset,
                                                                  std::int64_t segments, float tension,
                                                                  std::int32_t penId) {
  auto element = std::make_unique<PathElement>(ShapePaths::CardinalSpline(points, offset, segments, tension));
  ApplyPen(*element, penId);
  return AddLineCaps(std::move(element));
}

// Makes the clipped group for one use of an image, without a transform, which the callers set.
// Null means that the image has no element or no longer fits.
std::unique_ptr<GroupElement> EmfPlusElementBuilder::PlaceImage(EmfPlusImage& image, RectangleF pixels) {
  if (!image.elementMade) {
    image.cachedElement = image.CreateElement();
    // Set even when CreateElement returned null, so a failed image is not tried again at every
    // use.
    image.elementMade = true;
  }
  if (!image.cachedElement) return nullptr;
  // Every drawing of the image shares its one element, but draws all of it, so every
  // use counts. An image that no longer fits is dropped for good, so a file cannot have
  // it counted again and again.
  const std::int64_t room = maxImageElements - imageElements_;
  // A negative count means not counted yet; the result is kept on the image for later uses.
  if (image.elementCount < 0) image.elementCount = imaging::CountElements(*image.cachedElement, maxImageElements);
  const std::int64_t size = image.elementCount;
  // The room is tested first, so an image too large for it takes nothing from the render budget.
  // With a maximum of 1000 and 900 used, an image of 150 elements is refused. As elementMade stays
  // set after the reset, later uses stop at the null test above.
  if (size > room || !imaging::TakeFromRenderBudget(imaging::BudgetKind::kElements, static_cast<std::uint64_t>(size))) {
    image.cachedElement.reset();
    context_->MarkUnsupported("images drawn more often than a playback can hold");
    return nullptr;
  }
  imageElements_ += size;
  auto group = std::make_unique<GroupElement>();
  group->AddChild(std::make_unique<imaging::SharedElement>(image.cachedElement));
  // The clip is the source rectangle in image pixels, the same rectangle from which the callers'
  // transforms start, so just that part of the image shows.
  group->clip = VectorPath::FromRectangle(pixels);
  return group;
}

std::unique_ptr<GroupElement> EmfPlusElementBuilder::BuildImage(EmfPlusImage& image, RectangleF source,
                                                                std::int32_t sourceUnit, RectangleF destination) {
  const RectangleF pixels = context_->UnitConverter().RectToPixels(source, sourceUnit);
  std::unique_ptr<GroupElement> group = PlaceImage(image, pixels);
  if (group) group->transform = Matrix2D::FromRectToRect(pixels, destination);
  return group;
}

std::unique_ptr<GroupElement> EmfPlusElementBuilder::BuildImageOnPoints(EmfPlusImage& image, RectangleF source,
                                                                        std::int32_t sourceUnit,
                                                                        std::span<const PointF> points) {
  if (points.size() != 3) throw ArgumentException("An image is placed on exactly three points.", "points");
  const RectangleF pixels = context_->UnitConverter().RectToPixels(source, sourceUnit);
  const PointList corners(std::vector<PointF>(points.begin(), points.end()));
  // Worked out before PlaceImage, so a failure here happens before the image is counted.
  std::unique_ptr<Matrix2D> transform = Matrix2D::FromRectToParallelogram(pixels, &corners);
  std::unique_ptr<GroupElement> group = PlaceImage(image, pixels);
  if (group) group->transform = std::move(transform);
  return group;
}

// Lays the text out in an upright block, then turns the result for vertical formats and clips it
// to the layout rectangle unless the format or an empty extent rules that out.
std::unique_ptr<DrawingElement> EmfPlusElementBuilder::BuildString(const std::u16string& text, RectangleF layout,
                                                                   std::int32_t formatId, const EmfPlusBrushRef& brush,
                                                                   std::int32_t fontId) {
  std::shared_ptr<EmfPlusFont> font = context_->Objects().FindAs<EmfPlusFont>(fontId);
  if (!font) return nullptr;
  std::shared_ptr<fonts::SizedFont> sized = font->GetSizedFont(*context_);
  std::shared_ptr<EmfPlusStringFormat> found = context_->Objects().FindAs<EmfPlusStringFormat>(formatId);
  const EmfPlusStringFormat format = found ? *found : EmfPlusStringFormat();
  std::shared_ptr<imaging::Brush> paint = brush.GetBrush();
  if ((format.flags & EmfPlusStringFormat::kRightToLeft) != 0) {
    context_->MarkUnsupported("right-to-left string format");
  }
  const TextLayoutContext layoutContext(text, format, paint, sized, font->Underline());
  constexpr float kLargest = std::numeric_limits<float>::max();
  // A width or height of 0 means no limit in that direction, and a format without wrapping lifts
  // both limits. The rectangle itself keeps its real size for alignment.
  float maxWidth = format.NoWrap() || layout.width == 0 ? kLargest : layout.width;
  float maxHeight = format.NoWrap() || layout.height == 0 ? kLargest : layout.height;
  RectangleF block = layout;
  const bool vertical = (format.flags & EmfPlusStringFormat::kVertical) != 0;
  if (vertical) {
    // Vertical text is laid out as horizontal lines in a box with its sides exchanged: a layout
    // 100 wide and 300 high gives lines up to 300 long, stacked within 100.
    std::swap(block.width, block.height);
    std::swap(maxWidth, maxHeight);
  }
  BlockLayouter layouter(SizeF{maxWidth, maxHeight}, block, format);
  // Characters the string's font lacks are drawn in a font of their script from the
  // render's font source, the installed fonts when it names none.
  const std::shared_ptr<FontResolver>& source = context_->Options().FontSource;
  std::optional<ResolverFontProvider> provider;
  if (source) provider.emplace(*source);
  fonts::ScriptFallbackFonts fallbacks(provider ? static_cast<fonts::FontProvider&>(*provider)
                                                : fonts::FontProvider::Shared());
  TextLayout textLayout(&fallbacks);
  textLayout.Layout(layoutContext, layouter);
  std::unique_ptr<GroupElement> result = textLayout.BuildResult();
  if (!result) return nullptr;
  if (vertical) {
    if (!result->transform) result->transform = std::make_unique<Matrix2D>();
    // The quarter turn about the upper-left corner swings the block to the left of the layout, and
    // the shift by the width brings it back. In the 100 by 300 case the block's corner offsets (0,
    // 0) and (300, 0) land on (100, 0) and (100, 300), so the first line runs down the right edge.
    result->transform->RotateAt(90.0, PointF{layout.x, layout.y});
    result->transform->Translate(layout.width, 0.0f, Matrix2D::kAppend);
  }
  // An extent of 0 stands for no limit, so clipping to it would hide all the text. The clip goes
  // on an outer group because the layout rectangle is not turned, while the inner group may be.
  if (format.NoClip() || layout.width <= 0 || layout.height <= 0) return result;
  auto group = std::make_unique<GroupElement>();
  group->clip = VectorPath::FromRectangle(layout);
  group->AddChild(std::move(result));
  return group;
}

// Places the text code point by code point at given positions. The matrix shapes the glyphs but
// does not move their origins, since the positions are first taken through its inverse and the
// group then applies it again.
std::unique_ptr<GroupElement> EmfPlusElementBuilder::BuildDriverString(const std::u16string& text,
                                                                       const std::shared_ptr<fonts::SizedFont>& font,
                                                                       std::vector<PointF> positions,
                                                                       const EmfPlusBrushRef& brush,
                                                                       std::int32_t options, Matrix2D matrix) {
  if (matrix.Determinant() == 0.0 || text.empty() || !font) return nullptr;
  std::shared_ptr<imaging::Brush> paint = brush.GetBrush();
  if ((options & kVertical) != 0) {
    matrix.RotatePrepend(90.0);
    // The shift is made before the inverse is applied, so it is measured in the space of the given
    // positions and not in the turned one.
    const float descent = font->Descent();
    for (PointF& p : positions) p.x -= descent;
  }
  std::unique_ptr<Matrix2D> inverse = matrix.Invert();
  if (!inverse) return nullptr;
  // With a matrix that scales by 2, position (100, 50) becomes (50, 25), and the group's transform
  // brings it back to (100, 50) with glyphs twice as large.
  inverse->TransformPoints(std::span<PointF>(positions));

  // Text runs take a plain colour, so a brush that is not solid, or none at all, gives black text.
  imaging::ColorRef color = imaging::ArgbColor::Black();
  if (const auto* solid = dynamic_cast<const imaging::SolidBrush*>(paint.get())) color = solid->GetColor();

  auto group = std::make_unique<GroupElement>();
  group->transform = matrix.Clone();
  // Positions are indexed by UTF-16 unit; a surrogate pair moves the index by 2. The
  // player gives one position per unit, so the index never passes the last one.
  std::size_t unit = 0;
  PointF origin{};
  bool first = true;
  std::u16string previous;
  while (unit < text.size()) {
    // An unpaired surrogate counts as one unit. For a letter, a pair and another letter the units
    // are 0, 1 and 3, so position 2 is passed over.
    const std::size_t width =
        unit + 1 < text.size() && text::IsHighSurrogate(text[unit]) && text::IsLowSurrogate(text[unit + 1]) ? 2 : 1;
    std::u16string codePoint = text.substr(unit, width);
    if ((options & kRealizedAdvance) != 0) {
      if (first) {
        if (positions.empty()) break;
        origin = positions.front();
      } else {
        // With realized advances just the first position counts: a start at 10 and a first
        // character 7 wide put the second at 17. The sum is in the inverted space, so the matrix
        // scales the advances along with the glyphs.
        origin.x += font->MeasureText(previous);
      }
    } else {
      if (unit >= positions.size()) break;
      origin = positions[unit];
    }
    first = false;
    group->AddChild(std::make_unique<imaging::TextRunElement>(font->WithSize(font->Size()), color,
                                                              imaging::ArgbColor::Empty(), origin, codePoint, 0));
    previous = std::move(codePoint);
    unit += width;
  }
  if (group->ChildCount() == 0) return nullptr;
  return group;
}

}  // namespace torvi::metafile
