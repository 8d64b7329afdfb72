/*
 * Builds brushes and keeps their colours and transforms valid. Constructors and setters pass
 * colours through RequireColor, so a null one throws before it is stored. Transforms are made on
 * demand by GetTransform, which copying also calls, so cloning a brush can write to its source.
 */
#include "imaging/drawing/brush.h"

#include <cstdio>

#include "foundation/errors.h"

namespace torvi::imaging {

ColorRef Brush::RequireColor(ColorRef color, const char* paramName) {
  if (!color) throw ArgumentNullException("Value cannot be null.", paramName);
  return color;
}

SolidBrush::SolidBrush(ColorRef color) : Brush(kSolidBrush) { SetColor(std::move(color)); }

// RequireColor runs before the assignment, so a failed call leaves the previous colour in place.
void SolidBrush::SetColor(ColorRef color) { color_ = RequireColor(std::move(color), "color"); }

HatchBrush::HatchBrush(std::int32_t hatchStyle, ColorRef foreground, ColorRef background)
    : Brush(kHatchBrush), hatchStyle_(hatchStyle) {
  // Going through the setters means a null colour is reported here as foreColor or backColor too.
  SetForegroundColor(std::move(foreground));
  SetBackgroundColor(std::move(background));
}

void HatchBrush::SetForegroundColor(ColorRef color) { foreground_ = RequireColor(std::move(color), "foreColor"); }

void HatchBrush::SetBackgroundColor(ColorRef color) { background_ = RequireColor(std::move(color), "backColor"); }

Matrix2D& TransformedBrush::GetTransform() const {
  // The member is mutable, so this const call may allocate; PeekTransform looks without creating
  // anything.
  if (!transform_) transform_ = std::make_unique<Matrix2D>();
  return *transform_;
}

TransformedBrush::TransformedBrush(const TransformedBrush& other)
    : Brush(other), transform_(other.GetTransform().Clone()) {}

TextureBrush::TextureBrush(std::shared_ptr<const Bytes> imageBytes, std::int32_t wrapMode)
    : TransformedBrush(kTextureBrush), wrapMode_(wrapMode), imageBytes_(std::move(imageBytes)) {
  // Creates the identity at once, so PeekTransform is already non-null on a new texture brush.
  GetTransform();
}

// Black only fills the two colours until the setters in the body replace them or throw.
GradientBrush::GradientBrush(RectangleF rect, ColorRef startColor, ColorRef endColor)
    : TransformedBrush(kLinearGradientBrush), endColor_(ArgbColor::Black()), startColor_(ArgbColor::Black()) {
  // Only an exact zero is refused: a width of -5 passes, and the sign is kept in the stored
  // rectangle.
  if (rect.width == 0 || rect.height == 0) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "A gradient needs a rectangle of non-zero width and height, not "
                  "{X=%g,Y=%g,Width=%g,Height=%g}.",
                  static_cast<double>(rect.x), static_cast<double>(rect.y), static_cast<double>(rect.width),
                  static_cast<double>(rect.height));
    throw ArgumentException(text, "rect");
  }
  rect_ = rect;
  SetStartColor(std::move(startColor));
  SetEndColor(std::move(endColor));
}

void GradientBrush::SetStartColor(ColorRef color) { startColor_ = RequireColor(std::move(color), "startColor"); }

void GradientBrush::SetEndColor(ColorRef color) { endColor_ = RequireColor(std::move(color), "endColor"); }

}  // namespace torvi::imaging
