#include "metafile/emfplus/text_layout_context.h"

#include "foundation/errors.h"
#include "foundation/text/code_points.h"
#include "metafile/emfplus/layout_model.h"

namespace torvi::metafile {

double TextScale::MeasuredWidth(const fonts::SizedFont& font, std::u16string_view text) {
  return static_cast<double>(font.Font().MeasureText(text, font.Size(), false, -1, false));
}

double TextScale::ScaledWidth(const fonts::SizedFont& font, std::u16string_view text) const {
  return MeasuredWidth(font, text) * factor_;
}

double TextScale::ScaledWidth(const InlineItem& item) const { return ScaledWidth(*item.Font(), item.Text()); }

double TextScale::SpacingPerChar(const InlineItem& item) const {
  if (item.Text().empty()) return 0.0;
  return (factor_ - 1.0) * MeasuredWidth(*item.Font(), item.Text()) / CodePoints::Count(item.Text());
}

TextLayoutContext::TextLayoutContext(std::u16string text, EmfPlusStringFormat format,
                                     std::shared_ptr<const imaging::Brush> brush,
                                     std::shared_ptr<const fonts::SizedFont> font, bool underline)
    : text_(std::move(text)),
      format_(std::move(format)),
      brush_(std::move(brush)),
      font_(std::move(font)),
      scale_(format_.tracking),
      underline_(underline) {
  if (font_ == nullptr) throw ArgumentNullException("The string has no font.", "font");
}

// The margins are multiplied in single precision, as the format stores them.
double TextLayoutContext::LeadingMargin() const { return static_cast<double>(format_.leadingMargin * font_->Size()); }
double TextLayoutContext::TrailingMargin() const { return static_cast<double>(format_.trailingMargin * font_->Size()); }

imaging::ColorRef TextLayoutContext::TextColor() const {
  if (const auto* solid = dynamic_cast<const imaging::SolidBrush*>(brush_.get())) return solid->GetColor();
  return imaging::ArgbColor::Black();
}

std::int32_t TextLayoutContext::PhysicalAlignment(std::int32_t value) const {
  const bool vertical = (format_.flags & EmfPlusStringFormat::kVertical) != 0;
  switch (value) {
    case 0: return vertical ? 2 : 0;
    case 1: return 1;
    case 2: return vertical ? 0 : 2;
    default: return 0;
  }
}

std::int32_t TextLayoutContext::ClampAlignment(std::int32_t value) { return value == 1 || value == 2 ? value : 0; }

}  // namespace torvi::metafile
