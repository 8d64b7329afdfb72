#include "foundation/text/number_text.h"

#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "foundation/text/number_format.h"
#include "foundation/text/text_case.h"

namespace torvi {

namespace {

bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// strtod in the C locale, so the decimal point never depends on the process locale.
double StrtodC(const std::string& text) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(text.c_str(), nullptr, cLocale);
}

}  // namespace

double NumberText::ParseDoubleOrNaN(const std::optional<std::u16string_view>& maybeText) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (!maybeText) return kNaN;
  std::u16string_view text = *maybeText;
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);

  std::string ascii;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ascii.push_back(static_cast<char>(text[i++]));
  const std::u16string_view rest = text.substr(i);
  if (TextCase::EqualsIgnoreCase(rest, u"Infinity", false)) {
    return ascii == "-" ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  if (TextCase::EqualsIgnoreCase(rest, u"NaN", false)) return kNaN;

  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) {
    ascii.push_back(static_cast<char>(text[i++]));
    ++digits;
  }
  if (i < text.size() && text[i] == u'.') {
    ascii.push_back('.');
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      ascii.push_back(static_cast<char>(text[i++]));
      ++digits;
    }
  }
  if (digits == 0) return kNaN;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    ascii.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ascii.push_back(static_cast<char>(text[i++]));
    std::size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
      ascii.push_back(static_cast<char>(text[i++]));
      ++exponentDigits;
    }
    if (exponentDigits == 0) return kNaN;
  }
  if (i != text.size()) return kNaN;
  // Out of range gives infinity or zero, as the general float parse does.
  return StrtodC(ascii);
}

double NumberText::ParseDoubleOrZero(const std::optional<std::u16string_view>& text) {
  const double value = ParseDoubleOrNaN(text);
  return std::isnan(value) ? 0.0 : value;
}

std::u16string NumberText::FormatInt(std::int32_t value) { return text::FormatInt32(value); }

}  // namespace torvi
