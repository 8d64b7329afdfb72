/*
 * Sets up, changes and copies pens whose immutable pattern lists are shared rather than
 * duplicated. A standard dash style looks its list up in one process-wide table, while a caller's
 * own list switches the style to custom.
 */
#include "imaging/drawing/pen.h"

#include <array>

#include "foundation/errors.h"
#include "foundation/text/utf.h"

namespace torvi::imaging {

const DashPattern& SharedDashPattern(std::int32_t style) {
  static const std::array<DashPattern, 5> patterns = {
      std::make_shared<const FloatList>(),
      std::make_shared<const FloatList>(FloatList{3, 1}),
      std::make_shared<const FloatList>(FloatList{1, 1}),
      std::make_shared<const FloatList>(FloatList{3, 1, 1, 1}),
      std::make_shared<const FloatList>(FloatList{3, 1, 1, 1, 1, 1}),
  };
  // kDashCustom (5) is refused too, since the table ends at 4.
  if (style < 0 || style >= static_cast<std::int32_t>(patterns.size())) {
    throw ArgumentOutOfRangeException("Not a standard dash style.", "style");
  }
  return patterns[static_cast<std::size_t>(style)];
}

std::u16string LineEndPart::ToString() const {
  return text::Utf8ToUtf16("LineEnd kind " + std::to_string(kind) + ", length " + std::to_string(lengthSize) +
                           ", width " + std::to_string(widthSize));
}

// The empty list of the solid style also serves as the first compound array, so neither pointer
// starts out null.
Pen::Pen()
    : compoundArray_(SharedDashPattern(kDashSolid)),
      dashPattern_(SharedDashPattern(kDashSolid)),
      dashInfo_(std::make_shared<PenDashInfo>()) {}

Pen::Pen(std::shared_ptr<Brush> brush, float penWidth) : Pen() {
  if (!brush) throw ArgumentNullException("Value cannot be null.", "brush");
  brush_ = std::move(brush);
  width = penWidth;
}

std::unique_ptr<Pen> Pen::Clone() const {
  auto copy = std::make_unique<Pen>(*this);
  // The member-wise copy above still shares the brush; replacing it here keeps changes to one
  // pen's brush away from the other.
  if (brush_) copy->brush_ = brush_->Clone();
  return copy;
}

void Pen::SetDashStyle(std::int32_t style) {
  dashStyle_ = style;
  // Custom passes with the pattern untouched: going from style 1 to 5 leaves 3, 1 in place.
  if (style >= kDashSolid && style <= kDashDashDotDot) {
    dashPattern_ = SharedDashPattern(style);
  } else if (style != kDashCustom) {
    throw ArgumentException("The dash style must be 0 to 5.", "value");
  }
}

void Pen::SetDashPattern(DashPattern pattern) {
  if (!pattern) throw ArgumentNullException("Value cannot be null.", "value");
  dashPattern_ = std::move(pattern);
  dashStyle_ = kDashCustom;
}

void Pen::SetCompoundArray(DashPattern array) {
  if (!array) throw ArgumentNullException("Value cannot be null.", "value");
  compoundArray_ = std::move(array);
}

}  // namespace torvi::imaging
