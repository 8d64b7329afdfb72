/*
 * Converts a font's integer design units to lengths at a given size. The constructor fixes ascent,
 * descent, height and line spacing for its own size, either scaled directly or reworked for CJK
 * fonts, while the width functions take a size on each call. The shared font pointer is kept, so
 * the glyph records handed out stay alive with this object.
 */
#include "fonts/metrics/font_line_metrics.h"

#include <array>
#include <utility>

#include "foundation/errors.h"

namespace torvi::fonts {

namespace {

// Families drawn with synthetic bold get a little extra room per character.
const std::array<std::pair<std::u16string, double>, 12> kLetterSpacing = {{
    {u"Liberation Sans", 0.004},
    {u"Liberation Serif", 0.004},
    {u"Liberation Mono", 0.004},
    {u"DejaVu Sans", 0.004},
    {u"DejaVu Serif", 0.004},
    {u"DejaVu Sans Mono", 0.004},
    {u"FreeSans", 0.004},
    {u"FreeSerif", 0.004},
    {u"FreeMono", 0.004},
    {u"Noto Sans", 0.004},
    {u"Noto Serif", 0.004},
    {u"WenQuanYi Micro Hei", 0.0008},
}};

}  // namespace

double FontLineMetrics::LetterSpacingOf(const std::u16string& family) {
  for (const auto& [name, factor] : kLetterSpacing)
    if (name == family) return factor;
  return 0;
}

FontLineMetrics::FontLineMetrics(FontProgramPtr font, float size, bool useLetterSpacing, bool adjustCjk)
    : font_(std::move(font)) {
  if (!font_) throw ArgumentNullException("Value cannot be null.", "font");
  // The factor is a fraction of the font size, and GetWidth multiplies it by the size it is given;
  // 0 means no extra room.
  const double factor = useLetterSpacing ? LetterSpacingOf(font_->familyName) : 0;
  if (factor != 0) {
    hasLetterSpacing_ = true;
    letterSpacing_ = static_cast<float>(factor);
  }
  const LineMetrics& metrics = font_->lineMetrics;
  if (adjustCjk && font_->cjk) {
    SetAdjusted(metrics.ascent, metrics.descent, size);
  } else {
    SetScaled(metrics.ascent, metrics.descent, metrics.lineSpacing, size);
  }
}

void FontLineMetrics::SetScaled(std::int32_t ascent, std::int32_t descent, std::int32_t lineSpacing, float size) {
  // k is the number of design units per unit of size: 2048 units per em at size 16 give 128, so an
  // ascent of 1856 becomes 14.5.
  const float k = static_cast<float>(font_->unitsPerEm) / size;
  ascent_ = static_cast<float>(ascent) / k;
  descent_ = static_cast<float>(descent) / k;
  height_ = static_cast<float>(std::int64_t{ascent} + descent) / k;
  lineSpacing_ = static_cast<float>(lineSpacing) / k;
}

// The font's own line spacing is not used. With 1000 units per em, ascent 880 and descent 120, the
// excess is 0, extra is 300 and the total 1300; 880 + 240 fits, so the descent doubles to 240. At
// size 10 that gives 8.8, 2.4, height 11.2 and line spacing 13.
void FontLineMetrics::SetAdjusted(std::int32_t ascent, std::int32_t descent, float size) {
  // 64-bit: the metrics are font data, and their sums must not overflow.
  const std::int64_t a = ascent, d = descent;
  const std::int64_t excess = a + d - font_->unitsPerEm;
  const std::int64_t half = excess / 2;
  const std::int64_t adjustedAscent = a + half;
  // The descent takes what the halving leaves over, so an excess of 5 is shared as 2 and 3 and no
  // unit is lost.
  std::int64_t adjustedDescent = d + (excess - half);
  std::int64_t extra = static_cast<std::int64_t>(static_cast<double>(a + d) * 0.3) - excess;
  if (extra < 0) extra = 0;
  const std::int64_t total = adjustedAscent + adjustedDescent + extra;
  if (adjustedAscent + 2 * adjustedDescent <= total) adjustedDescent *= 2;
  const float k = static_cast<float>(font_->unitsPerEm) / size;
  ascent_ = static_cast<float>(adjustedAscent) / k;
  descent_ = static_cast<float>(adjustedDescent) / k;
  height_ = static_cast<float>(adjustedAscent + adjustedDescent) / k;
  lineSpacing_ = static_cast<float>(total) / k;
}

const GlyphRecord& FontLineMetrics::GlyphOf(std::int32_t code) const {
  if (const GlyphRecord* glyph = font_->charMap.GetGlyph(code)) return *glyph;
  return font_->charMap.GetDefaultGlyph();
}

float FontLineMetrics::ToSize(std::int32_t designUnits, float size) const {
  return static_cast<float>(designUnits) / (static_cast<float>(font_->unitsPerEm) / size);
}

float FontLineMetrics::GetWidth(std::int32_t code, float size) const {
  float width = Width(code, size);
  if (hasLetterSpacing_) width += size * letterSpacing_;
  return width;
}

}  // namespace torvi::fonts
