/*
 * Holds one run of text with its font and colours, and derives from it the visual character order,
 * the size, a slant matrix and the underline and strikeout lines. Init stores the text mapped when
 * there is a font and raw when there is none, so readers must look at both strings. Render sends
 * the run to the visitor first and then the lines, which are built afresh on each call from the
 * origin, the measured width and the font's metrics.
 */
#include "rendering/elements/text_run_element.h"

#include <algorithm>
#include <cmath>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "foundation/collections/lists.h"
#include "foundation/errors.h"
#include "foundation/text/code_points.h"
#include "foundation/text/unicode_properties.h"
#include "imaging/drawing/brush.h"

namespace torvi::imaging {
namespace {

// Rounds to the given number of decimals, halves to even.
double RoundHalfEven(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(value * scale) / scale;
}

std::u16string Nfkd(const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
  // An ICU failure gives the text back unchanged, so the run is still drawn. The normalizer
  // instance belongs to ICU and is not deleted here.
  if (U_FAILURE(status)) return text;
  const icu::UnicodeString source(text.data(), static_cast<std::int32_t>(text.size()));
  const icu::UnicodeString result = nfkd->normalize(source, status);
  if (U_FAILURE(status)) return text;
  return std::u16string(result.getBuffer(), static_cast<std::size_t>(result.length()));
}

}  // namespace

TextRunElement::TextRunElement(std::unique_ptr<TextRunFont> font, ColorRef fillColor, ColorRef outlineColor,
                               PointF where, std::u16string text, std::int32_t passed) {
  // Measured before the font is moved into Init, and on the text as passed in, not on its mapped
  // form.
  const SizeF size = font ? SizeF{font->MeasureText(text), font->Height()} : SizeF{};
  Init(std::move(font), std::move(fillColor), std::move(outlineColor), where, &text, size, passed, false, nullptr,
       false);
}

void TextRunElement::Init(std::unique_ptr<TextRunFont> font, ColorRef fillColor, ColorRef outlineColor, PointF origin_,
                          const std::u16string* text, SizeF size, std::int32_t value_, bool rightToLeft,
                          std::shared_ptr<Object> extra_, bool secondFlag_) {
  horizontalScale = 1.0f;
  if (!fillColor) throw ArgumentNullException("Value cannot be null.", "fillColor");
  if (!outlineColor) throw ArgumentNullException("Value cannot be null.", "outlineColor");
  if (text == nullptr) throw ArgumentNullException("Value cannot be null.", "text");
  font_ = std::move(font);
  fillColor_ = std::move(fillColor);
  outlineColor_ = std::move(outlineColor);
  origin = origin_;
  measured = size;
  value = value_;
  rightToLeft_ = rightToLeft;
  extra = std::move(extra_);
  secondFlag = secondFlag_;
  // Exactly one of the two strings is filled here, and the other is cleared.
  if (font_) {
    mappedText_ = font_->MapText(*text);
    text_.clear();
  } else {
    text_ = *text;
    mappedText_.clear();
  }
}

TextRunElement::TextRunElement(const TextRunElement& other)
    : DrawingElement(other),
      transform(other.transform ? other.transform->Clone() : nullptr),
      clip(other.clip ? other.clip->Clone() : nullptr),
      extra(other.extra),
      underlineStyle(other.underlineStyle),
      horizontalScale(other.horizontalScale),
      characterSpacing(other.characterSpacing),
      value(other.value),
      secondFlag(other.secondFlag),
      outlineWidth(other.outlineWidth),
      doubleStrikeout(other.doubleStrikeout),
      decorationFont(other.decorationFont),
      origin(other.origin),
      measured(other.measured),
      positions(other.positions),
      font_(other.font_ ? other.font_->WithSize(other.font_->Size()) : nullptr),
      fillColor_(other.fillColor_),
      outlineColor_(other.outlineColor_),
      mappedText_(other.mappedText_),
      text_(other.text_),
      rightToLeft_(other.rightToLeft_) {}

std::unique_ptr<DrawingElement> TextRunElement::Clone() const {
  return std::unique_ptr<TextRunElement>(new TextRunElement(*this));
}

const std::u16string& TextRunElement::GetMappedText() {
  if (mappedText_.empty() && !text_.empty() && font_) mappedText_ = font_->MapText(text_);
  return mappedText_;
}

std::u16string TextRunElement::GetVisualText() {
  // Falls back to the raw text of a run without a font, whose mapped text stays empty.
  const std::u16string mapped = GetMappedText().empty() ? text_ : GetMappedText();
  // Only a right-to-left run that starts with a Hebrew or Arabic character is reordered.
  const bool rtlStart = !mapped.empty() && (UnicodeRanges::IsHebrew(mapped[0]) || UnicodeRanges::IsArabic(mapped[0]));
  if (!rightToLeft_ || !rtlStart) return mapped;
  IntList codePoints;
  bool arabicMark = false;
  CodePointEnumerator walk(mapped);
  while (walk.MoveNext()) {
    const std::int32_t cp = walk.CurrentOrThrow();
    codePoints.Add(cp);
    if (UnicodeRanges::IsArabic(cp) && cp <= 0xFFFF &&
        UnicodeProperties::GetBidiClass(static_cast<char16_t>(cp)) == UnicodeProperties::kNSM) {
      arabicMark = true;
    }
  }
  std::u16string reversed;
  // Reverses whole code points, not UTF-16 units, so that surrogate pairs stay in order.
  for (std::int32_t i = codePoints.Count() - 1; i >= 0; --i) reversed += CodePoints::ToString(codePoints.Get(i));
  const bool nonAscii = std::any_of(reversed.begin(), reversed.end(), [](char16_t c) { return c > 0x7F; });
  // Decomposing after the reversal leaves the marks split from a letter behind that letter; done
  // earlier, the reversal would put them in front of it.
  return arabicMark && nonAscii ? Nfkd(reversed) : reversed;
}

SizeF TextRunElement::Measure(std::u16string_view text) const {
  if (!font_) return SizeF{};
  return SizeF{font_->MeasureText(text), font_->Height()};
}

SizeF TextRunElement::MeasureSize() {
  const std::u16string& text = text_.empty() ? mappedText_ : text_;
  // A size of 0 by 0 counts as not yet measured. The result is kept, so a later call returns it
  // without asking the font.
  if (measured.width == 0 && measured.height == 0 && !text.empty()) measured = Measure(text);
  return measured;
}

Matrix2D TextRunElement::GetTransform() const {
  Matrix2D m;
  // With prepending, the last matrix acts first: a point is moved so that the origin lies at zero,
  // slanted, and moved back. The origin therefore stays in place. The transform member plays no
  // part.
  m.Translate(origin.x, origin.y, Matrix2D::kPrepend);
  m.Multiply(Matrix2D(1, 0, kItalicShear, 1, 0, 0), Matrix2D::kPrepend);
  m.Translate(-origin.x, -origin.y, Matrix2D::kPrepend);
  return m;
}

std::vector<std::unique_ptr<PathElement>> TextRunElement::DecorationLines() {
  std::vector<std::unique_ptr<PathElement>> lines;
  if (!font_) return lines;
  const bool strikeoutBit = (font_->Style() & kFontStrikeout) != 0;
  if (underlineStyle <= 0 && !doubleStrikeout && !strikeoutBit) return lines;

  std::unique_ptr<TextRunFont> ownFont;
  if (decorationFont) {
    // The larger font sets only the line thickness and the strikeout position; the descent and the
    // CJK test still come from font_. Size 12 gives 12 / 0.8 = 15, and so a thickness of 0.75
    // instead of 0.6.
    ownFont = font_->WithSize(static_cast<float>(RoundHalfEven(font_->Size() / 0.8, 1)));
  }
  const TextRunFont& f = ownFont ? *ownFont : *font_;
  const float t = f.Size() / 20;
  auto pen = std::make_shared<Pen>(std::make_shared<SolidBrush>(fillColor_), t);
  // Uses measured as it stands, without measuring. A width of 100 at scale 1.5 gives 66.67.
  const float w =
      horizontalScale == 1.0f ? measured.width : static_cast<float>(RoundHalfEven(measured.width / horizontalScale, 2));
  const float d = font_->Descent();
  const bool cjk = font_->IsCjk();
  const float x = origin.x;
  const float y = origin.y;

  auto addLine = [&](float lineY) {
    auto line = std::make_unique<PathElement>(VectorPath::FromPoints(PointF{x, lineY}, PointF{x + w, lineY}));
    // All lines of one call share the pen, but each gets its own copy of the transform.
    line->pen = pen;
    if (transform) line->transform = transform->Clone();
    lines.push_back(std::move(line));
  };

  // For thickness 1, y 100 and descent 4, a single line lies at 101.5 and a double one at 101 and
  // 103; for a CJK font they lie at 104.5, and at 104 and 106. Other styles draw no underline.
  switch (underlineStyle) {
    case 1:
    case 3:
    case 99: addLine(cjk ? y + d + t / 2 : y + 1.5f * t); break;
    case 2:
    case 4:
      if (cjk) {
        addLine(y + d);
        addLine(y + d + t + 1);
      } else {
        addLine(y + t);
        addLine(y + 2 * t + 1);
      }
      break;
    default: break;
  }

  const float s = f.StrikeoutPosition();
  // The double strikeout takes precedence over the font's strikeout bit, so the two never add up.
  // With y 100, position 6 and thickness 1, a font that is not CJK gets lines at 94.5 and 92.
  if (doubleStrikeout) {
    addLine(cjk ? y - s + 1.5f * t : y - s + 0.5f * t);
    addLine(y - s - 2 * t);
  } else if (strikeoutBit) {
    addLine(cjk ? y - s + 1.5f * t : y - s + 0.5f * t);
  }
  return lines;
}

void TextRunElement::Render(ElementVisitor& visitor) {
  visitor.VisitText(*this);
  // The lines exist only until this loop ends, so a visitor must not keep a reference to them.
  for (auto& line : DecorationLines()) visitor.VisitPath(*line);
}

}  // namespace torvi::imaging
