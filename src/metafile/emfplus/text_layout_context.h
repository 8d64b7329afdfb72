#pragma once
// What one EMF+ string brings to the text layout: its text, string format, brush,
// font and underline flag, and the horizontal scale the format's tracking puts on
// measured text.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fonts/metrics/sized_font.h"
#include "imaging/drawing/argb_color.h"
#include "imaging/drawing/brush.h"
#include "metafile/emfplus/emfplus_objects.h"

namespace torvi::metafile {

class InlineItem;

class TextScale {
 public:
  explicit TextScale(float tracking) : factor_(static_cast<double>(tracking)) {}

  // The text's advance in the item's font at its size (no kerning, nothing after the
  // text), times the factor.
  double ScaledWidth(const InlineItem& item) const;
  double ScaledWidth(const fonts::SizedFont& font, std::u16string_view text) const;
  // The spacing the factor adds after each code point: (factor - 1) x the measured
  // width / the code points; 0 for an empty text.
  double SpacingPerChar(const InlineItem& item) const;
  double Factor() const { return factor_; }

  static double MeasuredWidth(const fonts::SizedFont& font, std::u16string_view text);

 private:
  double factor_;
};

class TextLayoutContext {
 public:
  // A null brush draws black; a null font is an ArgumentNullException.
  TextLayoutContext(std::u16string text, EmfPlusStringFormat format, std::shared_ptr<const imaging::Brush> brush,
                    std::shared_ptr<const fonts::SizedFont> font, bool underline);

  // Vertical alignment of the block, horizontal alignment of the lines.
  std::int32_t VerticalAlignment() const { return PhysicalAlignment(format_.lineAlignment); }
  std::int32_t HorizontalAlignment() const { return ClampAlignment(format_.alignment); }
  double FirstLineIndent() const { return 0.0; }
  // The format's margins are fractions of the font size.
  double LeadingMargin() const;
  double TrailingMargin() const;

  const std::u16string& Text() const { return text_; }
  const TextScale& Scale() const { return scale_; }
  const EmfPlusStringFormat& Format() const { return format_; }
  // The brush's colour when it is a solid brush, else opaque black.
  imaging::ColorRef TextColor() const;
  const std::shared_ptr<const fonts::SizedFont>& Font() const { return font_; }
  bool Underline() const { return underline_; }

  // 0 near, 1 centre, 2 far; a vertical format swaps near and far; other values are near.
  std::int32_t PhysicalAlignment(std::int32_t value) const;
  static std::int32_t ClampAlignment(std::int32_t value);

 private:
  std::u16string text_;
  EmfPlusStringFormat format_;
  std::shared_ptr<const imaging::Brush> brush_;
  std::shared_ptr<const fonts::SizedFont> font_;
  TextScale scale_;
  bool underline_;
};

}  // namespace torvi::metafile
