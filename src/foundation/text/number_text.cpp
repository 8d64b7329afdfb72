/*
 * Reads doubles from invariant text and writes integers. ParseDoubleOrNaN trims the text, tries
 * the words for infinity and NaN and then leaves the rest to the number scanner; ParseDoubleOrZero
 * builds on its result.
 */
#include "foundation/text/number_text.h"

#include <cmath>
#include <limits>

#include "foundation/text/invariant_text.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_scanner.h"
#include "foundation/text/text_case.h"

namespace torvi {

double NumberText::ParseDoubleOrNaN(const std::optional<std::u16string_view>& maybeText) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (!maybeText) return kNaN;
  const std::u16string_view text = text::TrimNumberWhite(*maybeText);
  // This split serves only the word tests. ScanNumber gets the text with its sign still on and
  // splits it again.
  const text::SignedText sign = text::SplitSign(text, text::kFloatGrammar);
  if (TextCase::EqualsIgnoreCase(sign.rest, u"Infinity", false)) {
    return sign.negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  if (TextCase::EqualsIgnoreCase(sign.rest, u"NaN", false)) return kNaN;
  // Out of range gives infinity or zero, as the general float parse does.
  const auto number = text::ScanNumber(text, text::kFloatGrammar);
  return number ? number->ToDouble() : kNaN;
}

double NumberText::ParseDoubleOrZero(const std::optional<std::u16string_view>& text) {
  const double value = ParseDoubleOrNaN(text);
  // The word "NaN" becomes 0 here just like unreadable text, while infinities pass through.
  return std::isnan(value) ? 0.0 : value;
}

std::u16string NumberText::FormatInt(std::int32_t value) { return text::FormatInt32(value); }

}  // namespace torvi
