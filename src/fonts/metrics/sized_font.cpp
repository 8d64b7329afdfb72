/*
 * Converts a font program's design metrics to one size and hands them to text code. The
 * constructor does the conversion once; line metrics wait in lineMetrics_ until GetNativeFont
 * first needs them. ScaleBy then multiplies the stored values in place, while WithSize starts
 * afresh from the shared program.
 */
#include "fonts/metrics/sized_font.h"

#include "foundation/errors.h"

namespace torvi::fonts {

SizedFont::SizedFont(float size, std::int32_t style, FontProgramPtr font, bool vertical, bool adjustCjk, bool thirdFlag)
    : font_(std::move(font)),
      style_(style),
      size_(size),
      vertical_(vertical),
      adjustCjk_(adjustCjk),
      thirdFlag_(thirdFlag) {
  if (!font_) throw ArgumentNullException("Value cannot be null.", "fontProgram");
  externalLeading_ = DesignToSize(font_->externalLeading);
  strikeoutPosition_ = DesignToSize(font_->strikeoutPosition);
  strikeoutSize_ = DesignToSize(font_->strikeoutSize);
  // Two average widths per em: 500 units in a 1000-unit em give 1. Both terms are design units, so
  // size plays no part and ScaleBy leaves it alone.
  widthRatio_ = static_cast<float>(font_->averageWidth) * 2.0f / static_cast<float>(font_->unitsPerEm);
  const GlyphRecord* space = font_->charMap.GetGlyph(0x20);
  if (!space) space = &font_->charMap.GetDefaultGlyph();
  // A zero-width space would divide by zero: the ratio is then 0.
  spaceRatio_ = space->advanceWidth != 0
                    ? static_cast<float>(font_->averageWidth) * 0.5f / static_cast<float>(space->advanceWidth)
                    : 0.0f;
}

float SizedFont::DesignToSize(std::int32_t designUnits) const {
  // Worked through: 512 units of a 2048-unit em at size 16 are 512 / (2048 / 16) = 4.
  return static_cast<float>(designUnits) / (static_cast<float>(font_->unitsPerEm) / size_);
}

FontLineMetrics& SizedFont::GetNativeFont() const {
  if (!lineMetrics_) {
    const bool useLetterSpacing =
        (style_ & kStyleBold) != 0 && (font_->style & kStyleBold) == 0 && font_->notBoldWeight;
    if (vertical_) {
      lineMetrics_ = std::make_unique<VerticalFontMetrics>(font_, size_, useLetterSpacing, adjustCjk_);
    } else {
      lineMetrics_ = std::make_unique<HorizontalFontMetrics>(font_, size_, useLetterSpacing, adjustCjk_);
    }
  }
  return *lineMetrics_;
}

std::unique_ptr<imaging::TextRunFont> SizedFont::WithSize(float size) const {
  return std::make_unique<SizedFont>(size, style_, font_, vertical_, adjustCjk_, thirdFlag_);
}

float SizedFont::MeasureText(std::u16string_view text) const {
  return font_->MeasureText(text, size_, false, 0, false);
}

void SizedFont::ScaleBy(float factor) {
  // Made before size_ changes: line metrics first made afterwards would already have the new size,
  // and the factor would then count twice.
  FontLineMetrics& metrics = GetNativeFont();
  metrics.SetAscent(metrics.Ascent() * factor);
  metrics.SetDescent(metrics.Descent() * factor);
  metrics.SetHeight(metrics.Height() * factor);
  metrics.SetLineSpacing(metrics.LineSpacing() * factor);
  size_ *= factor;
  externalLeading_ *= factor;
  strikeoutPosition_ *= factor;
  strikeoutSize_ *= factor;
  for (float& value : further_) value *= factor;
  cached_ = {-1, -1, -1, -1};
  scaled_ = true;
}

}  // namespace torvi::fonts
