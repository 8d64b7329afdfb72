#pragma once
// A positioned run of text: font, colours, origin on the baseline, decorations
// (underline and strikeout lines, drawn as path elements after the text), the synthetic
// italic shear, and where the code points stand when their advances are not the font's.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "imaging/drawing/argb_color.h"
#include "imaging/drawing/text_run_font.h"
#include "rendering/elements/drawing_element.h"

namespace torvi::imaging {

class TextRunElement final : public DrawingElement {
 public:
  // Measures the text with the font (no font: the empty size), then Init with both
  // flags off and no extra object.
  TextRunElement(std::unique_ptr<TextRunFont> font, ColorRef fillColor, ColorRef outlineColor, PointF origin,
                 std::u16string text, std::int32_t value);

  // Throws ArgumentNullException for a missing colour or text. With a font only the
  // mapped text is kept; without one the text is kept for mapping later.
  void Init(std::unique_ptr<TextRunFont> font, ColorRef fillColor, ColorRef outlineColor, PointF origin,
            const std::u16string* text, SizeF size, std::int32_t value, bool rightToLeft, std::shared_ptr<Object> extra,
            bool secondFlag);

  // VisitText, then the decoration lines through VisitPath.
  void Accept(ElementVisitor& visitor) override { Render(visitor); }
  void Render(ElementVisitor& visitor);
  // Clones transform and clip; the font becomes a new one of the same size, style and
  // program.
  std::unique_ptr<DrawingElement> Clone() const override;

  TextRunFont* GetFont() const { return font_.get(); }
  // Mapped once through the font's character mapping and kept.
  const std::u16string& GetMappedText();
  // The mapped text in visual order: a right-to-left run starting with a Hebrew or
  // Arabic character is reversed by code point (and decomposed when it carries Arabic
  // marks); any other text comes back as it is.
  std::u16string GetVisualText();
  // Measured on first use when the text is not empty.
  SizeF MeasureSize();
  // The synthetic italic shear about the origin.
  Matrix2D GetTransform() const;

  const ColorRef& FillColor() const { return fillColor_; }
  const ColorRef& OutlineColor() const { return outlineColor_; }
  const std::u16string& Text() const { return text_; }
  bool RightToLeft() const { return rightToLeft_; }

  // The decoration lines, in drawing order.
  std::vector<std::unique_ptr<PathElement>> DecorationLines();

  std::unique_ptr<Matrix2D> transform;  // may be absent
  std::unique_ptr<VectorPath> clip;     // may be absent
  std::shared_ptr<Object> extra;        // passed through by the creator
  std::int32_t underlineStyle = 0;      // 0 none
  float horizontalScale = 1.0f;
  float characterSpacing = 0;  // added after each code point's advance, in run units
  std::int32_t value = 0;      // passed through by the creator
  bool secondFlag = false;
  float outlineWidth = 0;
  bool doubleStrikeout = false;
  bool decorationFont = false;
  PointF origin{};
  SizeF measured{};
  // Where each code point of the text starts, from the origin, in run units: text whose
  // advances a record gives draws as one run. Empty: each code point follows the last by
  // its font advance (and the spacing).
  std::vector<PointF> positions;

  // Shear factor of the synthetic italic: 20 degrees in radians, used as the factor.
  static constexpr float kItalicShear = -0.34906584f;

 private:
  TextRunElement(const TextRunElement& other);
  SizeF Measure(std::u16string_view text) const;

  std::unique_ptr<TextRunFont> font_;
  ColorRef fillColor_;
  ColorRef outlineColor_;
  std::u16string mappedText_;
  std::u16string text_;
  bool rightToLeft_ = false;
};

}  // namespace torvi::imaging
