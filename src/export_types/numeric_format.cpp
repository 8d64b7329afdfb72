// Numeric format strings applied to integers and doubles: the standard one-letter
// forms and the custom placeholder forms, built on a number's decimal digits so that
// rounding is exact and done once. A double enters as the exact decimal expansion of
// its binary value (or its shortest round-trip digits), so "F2" of 0.125 is 0.13 and
// of 1.005 (really 1.00499999999999989...) is 1.00.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "export_types/formatting.h"
#include "foundation/errors.h"
#include "foundation/text/utf.h"

namespace torvi::types {
namespace {

// Precision beyond three digits is refused: it would only ask for long runs of zeros.
constexpr int kMaxPrecision = 999;
// A custom pattern longer than this is refused: every '%' in it multiplies the value by
// a hundred, so a long pattern would ask for a long run of digits.
constexpr std::size_t kMaxCustomLength = 1000;
// Custom patterns see a double rounded to this many significant digits first.
constexpr int kCustomDoubleDigits = 15;

constexpr const char* kIntegerBadFormat = "Format_BadFormatSpecifier";
constexpr const char* kDoubleBadFormat = "Argument_BadFormatSpecifier";

[[noreturn]] void BadFormat(std::u16string_view formatText, const char* identifier = kIntegerBadFormat) {
  throw FormatException(identifier + (", " + text::Utf16ToUtf8(formatText)));
}

// A number as its significant digits: value = 0.d1d2d3... x 10^exponent.
struct Digits {
  bool negative = false;
  std::string digits;  // no leading or trailing zeros; empty for zero
  std::int64_t exponent = 0;

  bool IsZero() const { return digits.empty(); }
  // The digit at an index counted from the first significant digit; zeros around.
  char At(std::int64_t index) const {
    return index >= 0 && index < static_cast<std::int64_t>(digits.size()) ? digits[static_cast<std::size_t>(index)]
                                                                          : '0';
  }
  std::string Run(std::int64_t from, std::int64_t count) const {
    std::string out;
    for (std::int64_t i = 0; i < count; ++i) out += At(from + i);
    return out;
  }
  // The digits left of the decimal point ("" for a value below 1).
  std::string Whole() const { return Run(0, exponent); }
  // The same, with a single 0 for a value below 1.
  std::string WholeOrZero() const { return exponent > 0 ? Whole() : std::string(1, '0'); }
  // The first count digits right of the decimal point.
  std::string Fraction(std::int64_t count) const { return Run(exponent, count); }
  void Trim() {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) exponent = 0;
  }
  void Scale(std::int64_t powerOfTen) {
    if (!IsZero()) exponent += powerOfTen;
  }
  // Keeps count significant digits, rounding half away from zero.
  void KeepDigits(std::int64_t count) {
    if (static_cast<std::int64_t>(digits.size()) <= count) return;
    if (count < 0) {
      digits.clear();
      Trim();
      return;
    }
    const bool up = digits[static_cast<std::size_t>(count)] >= '5';
    digits.resize(static_cast<std::size_t>(count));
    if (up) {
      std::size_t i = digits.size();
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        ++exponent;
      } else {
        ++digits[i - 1];
      }
    }
    Trim();
  }
  void KeepDecimals(std::int64_t count) { KeepDigits(exponent + count); }
};

Digits FromInteger(std::int64_t value) {
  Digits d;
  d.negative = value < 0;
  const std::uint64_t magnitude =
      d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  if (magnitude == 0) return {};
  d.digits = std::to_string(magnitude);
  d.exponent = static_cast<std::int64_t>(d.digits.size());
  d.Trim();
  return d;
}

// A finite double's digits: the shortest that read back as the same double, or the
// exact decimal expansion of its binary value.
Digits FromDouble(double value, bool shortest) {
  Digits d;
  d.negative = std::signbit(value);
  if (value == 0) return d;
  char buffer[800];
  const auto written =
      shortest ? std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific)
               : std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 767);
  const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits += c;
  }
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  d.exponent = exponent + 1;
  std::size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  d.Trim();
  return d;
}

std::u16string Ascii(std::string_view text) { return {text.begin(), text.end()}; }

// Whole-number digits with group separators, the groups counted from the right.
std::u16string Grouped(const std::string& whole, const std::u16string& separator, const std::vector<int>& sizes) {
  std::vector<bool> separatorBefore(whole.size(), false);
  std::size_t group = 0;
  std::size_t fromRight = sizes.empty() ? 0 : static_cast<std::size_t>(std::max(sizes[0], 0));
  while (fromRight > 0 && fromRight < whole.size()) {
    separatorBefore[whole.size() - fromRight] = true;
    if (group + 1 < sizes.size()) ++group;
    if (sizes[group] <= 0) break;
    fromRight += static_cast<std::size_t>(sizes[group]);
  }
  std::u16string out;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (separatorBefore[i]) out += separator;
    out += static_cast<char16_t>(whole[i]);
  }
  return out;
}

std::u16string ApplyPattern(std::u16string_view pattern, const std::u16string& number, const NumberFormatInfo& nfi) {
  std::u16string out;
  for (char16_t c : pattern) {
    switch (c) {
      case u'n': out += number; break;
      case u'$': out += nfi.currencySymbol; break;
      case u'%': out += nfi.percentSymbol; break;
      case u'-': out += nfi.negativeSign; break;
      default: out += c;
    }
  }
  return out;
}

std::u16string Exponent(std::int64_t exponent, bool upper, std::size_t minDigits, bool signAlways,
                        const NumberFormatInfo& nfi) {
  std::u16string out(1, upper ? u'E' : u'e');
  if (exponent < 0) {
    out += nfi.negativeSign;
  } else if (signAlways) {
    out += nfi.positiveSign;
  }
  const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
  if (magnitude.size() < minDigits) out += std::u16string(minDigits - magnitude.size(), u'0');
  return out + Ascii(magnitude);
}

// --- standard formats ------------------------------------------------------------

struct StandardFormat {
  char16_t letter;
  int precision;  // -1: not given
};

std::optional<StandardFormat> ParseStandard(std::u16string_view formatText, const char* badFormat = kIntegerBadFormat) {
  const char16_t letter = formatText[0];
  if (!((letter >= u'A' && letter <= u'Z') || (letter >= u'a' && letter <= u'z'))) return std::nullopt;
  int precision = -1;
  for (char16_t c : formatText.substr(1)) {
    if (c < u'0' || c > u'9') return std::nullopt;
    precision = (precision < 0 ? 0 : precision) * 10 + (c - u'0');
    if (precision > kMaxPrecision) BadFormat(formatText.substr(0, 40), badFormat);
  }
  return StandardFormat{letter, precision};
}

std::u16string FixedText(const Digits& d, std::int64_t decimals, const std::u16string& separator,
                         const std::u16string* groupSeparator, const std::vector<int>& groupSizes) {
  const std::string whole = d.WholeOrZero();
  std::u16string out = groupSeparator ? Grouped(whole, *groupSeparator, groupSizes) : Ascii(whole);
  if (decimals > 0) out += separator + Ascii(d.Fraction(decimals));
  return out;
}

// integer is the value for the integer-only forms (D, X); a double has none, and
// keeps the sign of a negative value that rounds to zero (and of negative zero).
std::u16string FormatStandard(Digits d, const std::optional<std::int64_t>& integer, StandardFormat f, int bitWidth,
                              std::u16string_view formatText, const NumberFormatInfo& nfi) {
  const bool upper = f.letter >= u'A' && f.letter <= u'Z';
  const bool keepSign = !integer.has_value();
  const auto negative = [&] { return d.negative && (keepSign || !d.IsZero()); };
  const auto signed_ = [&](std::u16string text) { return negative() ? nfi.negativeSign + text : text; };
  const char16_t letter = upper ? f.letter : static_cast<char16_t>(f.letter - u'a' + u'A');
  if ((letter == u'D' || letter == u'X') && !integer) BadFormat(formatText, kDoubleBadFormat);
  const std::int64_t value = integer.value_or(0);
  switch (letter) {
    case u'D': {
      std::string whole = d.WholeOrZero();
      if (static_cast<int>(whole.size()) < f.precision)
        whole.insert(0, static_cast<std::size_t>(f.precision) - whole.size(), '0');
      return signed_(Ascii(whole));
    }
    case u'X': {
      std::uint64_t bits = static_cast<std::uint64_t>(value);
      if (bitWidth < 64) bits &= (std::uint64_t{1} << bitWidth) - 1;
      std::string hex;
      do {
        hex.insert(hex.begin(), (upper ? "0123456789ABCDEF" : "0123456789abcdef")[bits & 15]);
        bits >>= 4;
      } while (bits != 0);
      if (static_cast<int>(hex.size()) < f.precision)
        hex.insert(0, static_cast<std::size_t>(f.precision) - hex.size(), '0');
      return Ascii(hex);
    }
    case u'F': {
      const int decimals = f.precision < 0 ? nfi.numberDecimalDigits : f.precision;
      d.KeepDecimals(decimals);
      return signed_(FixedText(d, decimals, nfi.numberDecimalSeparator, nullptr, nfi.numberGroupSizes));
    }
    case u'N': {
      const int decimals = f.precision < 0 ? nfi.numberDecimalDigits : f.precision;
      d.KeepDecimals(decimals);
      const std::u16string number =
          FixedText(d, decimals, nfi.numberDecimalSeparator, &nfi.numberGroupSeparator, nfi.numberGroupSizes);
      return negative() ? ApplyPattern(nfi.numberNegativePattern, number, nfi) : number;
    }
    case u'C': {
      const int decimals = f.precision < 0 ? nfi.currencyDecimalDigits : f.precision;
      d.KeepDecimals(decimals);
      const std::u16string number =
          FixedText(d, decimals, nfi.currencyDecimalSeparator, &nfi.currencyGroupSeparator, nfi.currencyGroupSizes);
      return ApplyPattern(negative() ? nfi.currencyNegativePattern : nfi.currencyPositivePattern, number, nfi);
    }
    case u'P': {
      const int decimals = f.precision < 0 ? nfi.percentDecimalDigits : f.precision;
      d.Scale(2);
      d.KeepDecimals(decimals);
      const std::u16string number =
          FixedText(d, decimals, nfi.percentDecimalSeparator, &nfi.percentGroupSeparator, nfi.percentGroupSizes);
      return ApplyPattern(negative() ? nfi.percentNegativePattern : nfi.percentPositivePattern, number, nfi);
    }
    case u'E': {
      const int decimals = f.precision < 0 ? 6 : f.precision;
      d.KeepDigits(decimals + 1);
      std::u16string text(1, static_cast<char16_t>(d.At(0)));
      if (decimals > 0) text += nfi.numberDecimalSeparator + Ascii(d.Run(1, decimals));
      return signed_(text + Exponent(d.IsZero() ? 0 : d.exponent - 1, upper, 3, true, nfi));
    }
    case u'G': {
      if (f.precision > 0) d.KeepDigits(f.precision);
      const std::int64_t exponent = d.IsZero() ? 0 : d.exponent - 1;
      // Fixed notation only while the exponent is above -5 and below the precision.
      if (f.precision > 0 && (exponent >= f.precision || exponent <= -5)) {
        std::u16string text(1, static_cast<char16_t>(d.At(0)));
        if (d.digits.size() > 1) text += nfi.numberDecimalSeparator + Ascii(d.digits.substr(1));
        return signed_(text + Exponent(exponent, upper, 2, true, nfi));
      }
      const auto decimals = std::max<std::int64_t>(0, static_cast<std::int64_t>(d.digits.size()) - d.exponent);
      return signed_(FixedText(d, decimals, nfi.numberDecimalSeparator, nullptr, nfi.numberGroupSizes));
    }
    default: BadFormat(formatText, integer ? kIntegerBadFormat : kDoubleBadFormat);
  }
}

// --- custom formats --------------------------------------------------------------

// The positions of the ';' that are neither quoted nor escaped.
std::vector<std::size_t> SectionSeparators(std::u16string_view formatText) {
  std::vector<std::size_t> separators;
  char16_t quote = 0;
  for (std::size_t i = 0; i < formatText.size(); ++i) {
    const char16_t c = formatText[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'\\') {
      ++i;
    } else if (c == u';') {
      separators.push_back(i);
    }
  }
  return separators;
}

// Up to three sections: positive (and default), negative, zero; a fourth is ignored.
std::vector<std::u16string_view> Sections(std::u16string_view formatText) {
  std::vector<std::u16string_view> sections;
  std::size_t start = 0;
  for (std::size_t cut : SectionSeparators(formatText)) {
    sections.push_back(formatText.substr(start, cut - start));
    start = cut + 1;
    if (sections.size() == 3) return sections;
  }
  sections.push_back(formatText.substr(start));
  return sections;
}

// An exponent marker: 'E' or 'e', an optional sign, at least one '0'. Returns its
// length, or 0 where the letter is a plain literal.
std::size_t ExponentMarker(std::u16string_view section, std::size_t i, bool& signAlways, std::size_t& zeros) {
  std::size_t j = i + 1;
  signAlways = j < section.size() && section[j] == u'+';
  if (j < section.size() && (section[j] == u'+' || section[j] == u'-')) ++j;
  zeros = 0;
  while (j < section.size() && section[j] == u'0') ++j, ++zeros;
  return zeros == 0 ? 0 : j - i;
}

// What a custom section asks of the number, read before anything is written.
struct CustomLayout {
  std::int64_t wholePlaceholders = 0;  // '0' and '#' before the decimal point
  std::int64_t firstWholeZero = -1;    // the index among them of the first '0'
  std::int64_t decimalPlaceholders = 0;
  std::int64_t decimalZeros = 0;  // the decimals up to the last '0': always written
  bool hasPoint = false;
  bool grouping = false;
  std::int64_t scalingCommas = 0;  // each divides by 1000
  std::int64_t powerOfTen = 0;     // from '%' and the per-mille sign
  bool scientific = false;
};

// Walks a section: quoted texts and escaped characters reach visit as a literal with
// c = 0; any other character as itself, and visit returns how many characters after
// it belong to it (an exponent marker's sign and zeros).
template <class Visit>
void ForEachFormatChar(std::u16string_view section, Visit&& visit) {
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char16_t c = section[i];
    if (c == u'"' || c == u'\'') {
      const std::size_t close = section.find(c, i + 1);
      const std::size_t end = close == std::u16string_view::npos ? section.size() : close;
      visit(i, u'\0', section.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == u'\\') {
      if (i + 1 < section.size()) {
        visit(i, u'\0', section.substr(i + 1, 1));
        ++i;
      }
    } else {
      i += visit(i, c, std::u16string_view());
    }
  }
}

CustomLayout ReadLayout(std::u16string_view section) {
  CustomLayout layout;
  std::int64_t pendingCommas = 0;
  ForEachFormatChar(section, [&](std::size_t i, char16_t c, std::u16string_view) -> std::size_t {
    switch (c) {
      case u'0':
      case u'#':
        if (layout.hasPoint) {
          ++layout.decimalPlaceholders;
          if (c == u'0') layout.decimalZeros = layout.decimalPlaceholders;
        } else {
          if (pendingCommas > 0) layout.grouping = true;
          pendingCommas = 0;
          if (c == u'0' && layout.firstWholeZero < 0) layout.firstWholeZero = layout.wholePlaceholders;
          ++layout.wholePlaceholders;
        }
        return 0;
      case u'.':
        if (!layout.hasPoint) layout.scalingCommas += pendingCommas;
        pendingCommas = 0;
        layout.hasPoint = true;
        return 0;
      case u',':
        if (!layout.hasPoint && layout.wholePlaceholders > 0) ++pendingCommas;
        return 0;
      case u'%': layout.powerOfTen += 2; return 0;
      case u'\u2030': layout.powerOfTen += 3; return 0;
      case u'E':
      case u'e': {
        bool signAlways = false;
        std::size_t zeros = 0;
        const std::size_t length = layout.scientific ? 0 : ExponentMarker(section, i, signAlways, zeros);
        if (length > 0) layout.scientific = true;
        return length == 0 ? 0 : length - 1;
      }
      default: return 0;
    }
  });
  if (!layout.hasPoint) layout.scalingCommas += pendingCommas;
  return layout;
}

// Formats with one section; signed says whether the negative sign is written.
std::u16string FormatSection(Digits d, std::u16string_view section, bool signed_, const NumberFormatInfo& nfi) {
  const CustomLayout layout = ReadLayout(section);
  d.Scale(layout.powerOfTen - 3 * layout.scalingCommas);
  std::int64_t exponent = 0;
  if (layout.scientific) {
    d.KeepDigits(layout.wholePlaceholders + layout.decimalPlaceholders);
    if (!d.IsZero()) {
      exponent = d.exponent - layout.wholePlaceholders;
      d.exponent = layout.wholePlaceholders;
    }
  } else {
    d.KeepDecimals(layout.decimalPlaceholders);
  }

  std::string whole = d.Whole();
  const std::int64_t forced = layout.firstWholeZero < 0 ? 0 : layout.wholePlaceholders - layout.firstWholeZero;
  if (static_cast<std::int64_t>(whole.size()) < forced)
    whole.insert(0, static_cast<std::size_t>(forced) - whole.size(), '0');
  const auto wholeLength = static_cast<std::int64_t>(whole.size());
  const std::u16string grouped =
      layout.grouping ? Grouped(whole, nfi.numberGroupSeparator, nfi.numberGroupSizes) : Ascii(whole);
  // Where each whole digit starts in the grouped text, so placeholders can take theirs.
  std::vector<std::size_t> startOf;
  for (std::size_t g = 0; g < grouped.size(); ++g) {
    if (grouped[g] >= u'0' && grouped[g] <= u'9') startOf.push_back(g);
  }
  startOf.push_back(grouped.size());
  const auto wholeDigits = [&](std::int64_t from, std::int64_t to) {  // [from, to) of whole
    from = std::max<std::int64_t>(from, 0);
    to = std::min(to, wholeLength);
    if (from >= to) return std::u16string();
    return grouped.substr(startOf[static_cast<std::size_t>(from)],
                          startOf[static_cast<std::size_t>(to)] - startOf[static_cast<std::size_t>(from)]);
  };

  const std::string fraction = d.Fraction(layout.decimalPlaceholders);
  std::int64_t shownDecimals = layout.decimalZeros;
  for (std::int64_t j = layout.decimalPlaceholders; j > shownDecimals; --j) {
    if (fraction[static_cast<std::size_t>(j - 1)] != '0') {
      shownDecimals = j;
      break;
    }
  }

  std::u16string out = signed_ && d.negative && !d.IsZero() ? nfi.negativeSign : std::u16string();
  const std::int64_t offset = wholeLength - layout.wholePlaceholders;  // placeholder k takes digit offset + k
  std::int64_t k = 0;
  std::int64_t j = 0;
  bool pointSeen = false;
  ForEachFormatChar(section, [&](std::size_t i, char16_t c, std::u16string_view literal) -> std::size_t {
    switch (c) {
      case u'\0': out += literal; return 0;
      case u'0':
      case u'#':
        if (pointSeen) {
          if (j < shownDecimals) out += static_cast<char16_t>(fraction[static_cast<std::size_t>(j)]);
          ++j;
        } else {
          // The first placeholder also takes every digit the others have no room for.
          out += wholeDigits(k == 0 ? 0 : offset + k, offset + k + 1);
          ++k;
        }
        return 0;
      case u'.':
        if (!pointSeen) {
          if (layout.wholePlaceholders == 0) out += wholeDigits(0, wholeLength);
          if (shownDecimals > 0) out += nfi.numberDecimalSeparator;
        }
        pointSeen = true;
        return 0;
      case u',': return 0;
      case u'%': out += nfi.percentSymbol; return 0;
      case u'\u2030': out += nfi.perMilleSymbol; return 0;
      case u'E':
      case u'e': {
        bool signAlways = false;
        std::size_t zeros = 0;
        const std::size_t length = layout.scientific ? ExponentMarker(section, i, signAlways, zeros) : 0;
        if (length == 0) {
          out += c;
          return 0;
        }
        out += Exponent(exponent, c == u'E', zeros, signAlways, nfi);
        return length - 1;
      }
      default: out += c; return 0;
    }
  });
  return out;
}

std::u16string FormatCustom(const Digits& d, std::u16string_view formatText, const NumberFormatInfo& nfi,
                            const char* badFormat) {
  if (formatText.size() > kMaxCustomLength) BadFormat(formatText.substr(0, 40), badFormat);
  const std::vector<std::u16string_view> sections = Sections(formatText);
  const bool hasZeroSection = sections.size() >= 3 && !sections[2].empty();
  if (d.IsZero() && hasZeroSection) return FormatSection(d, sections[2], false, nfi);
  const bool negativeSection = d.negative && sections.size() >= 2 && !sections[1].empty();
  const std::u16string_view section = negativeSection ? sections[1] : sections[0];
  // A value that rounds to zero in its own section is written by the zero section.
  Digits rounded = d;
  const CustomLayout layout = ReadLayout(section);
  rounded.Scale(layout.powerOfTen - 3 * layout.scalingCommas);
  rounded.KeepDecimals(layout.scientific ? rounded.exponent : layout.decimalPlaceholders);
  if (rounded.IsZero() && hasZeroSection) return FormatSection(rounded, sections[2], false, nfi);
  return FormatSection(d, section, !negativeSection, nfi);
}

}  // namespace

std::u16string FormatInteger(std::int64_t value, std::u16string_view formatText, int bitWidth,
                             const NumberFormatInfo& format) {
  if (formatText.empty()) return FormatInteger(value, format);
  if (const auto standard = ParseStandard(formatText)) {
    return FormatStandard(FromInteger(value), value, *standard, bitWidth, formatText, format);
  }
  return FormatCustom(FromInteger(value), formatText, format, kIntegerBadFormat);
}

std::u16string FormatDouble(double value, const NumberFormatInfo& format) {
  if (std::isnan(value)) return format.nanSymbol;
  if (std::isinf(value)) return value > 0 ? format.positiveInfinitySymbol : format.negativeInfinitySymbol;
  // At most 17 digits, 16 zeros after them or 3 before, "0", "E+308": the text fits in
  // 48 units besides the sign and the separator, and is laid out in place.
  const std::u16string& sign = format.negativeSign;
  const std::u16string& separator = format.numberDecimalSeparator;
  std::u16string text(48 + sign.size() + separator.size(), u'\0');
  char16_t* out = text.data();
  const auto put = [&out](const char* from, const char* to) {
    for (; from < to; ++from) *out++ = static_cast<char16_t>(*from);
  };
  const auto putText = [&out](const std::u16string& units) { out = std::copy(units.begin(), units.end(), out); };
  if (std::signbit(value)) putText(sign);
  if (value == 0) {
    *out++ = u'0';
  } else {
    // The shortest digits that read back as the same double, as "d.ddde+XX" (the
    // shortest form has no trailing zeros).
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const char* e = std::find(buffer, written.ptr, 'e');
    char digits[20];
    std::size_t count = 0;
    digits[count++] = buffer[0];
    for (const char* p = buffer + 2; p < e; ++p) digits[count++] = *p;
    int exponent = 0;
    for (const char* p = e + 2; p < written.ptr; ++p) exponent = exponent * 10 + (*p - '0');
    if (e[1] == '-') exponent = -exponent;
    const int s = exponent + 1;  // where the decimal point stands after the first digit
    const auto size = static_cast<int>(count);
    if (s >= -3 && s <= 17) {
      if (s <= 0) {
        *out++ = u'0';
        putText(separator);
        out = std::fill_n(out, -s, u'0');
        put(digits, digits + size);
      } else if (size <= s) {
        put(digits, digits + size);
        out = std::fill_n(out, s - size, u'0');
      } else {
        put(digits, digits + s);
        putText(separator);
        put(digits + s, digits + size);
      }
    } else {
      *out++ = static_cast<char16_t>(digits[0]);
      if (size > 1) {
        putText(separator);
        put(digits + 1, digits + size);
      }
      *out++ = u'E';
      *out++ = exponent < 0 ? u'-' : u'+';
      put(e + 2, written.ptr);  // at least two digits, as to_chars writes them
    }
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

std::u16string FormatDouble(double value, std::u16string_view formatText, const NumberFormatInfo& format) {
  if (formatText.empty()) return FormatDouble(value, format);
  const auto standard = ParseStandard(formatText, kDoubleBadFormat);
  if (std::isnan(value)) return format.nanSymbol;
  if (std::isinf(value)) return value > 0 ? format.positiveInfinitySymbol : format.negativeInfinitySymbol;
  if (standard) {
    const char16_t letter = standard->letter;
    if (letter == u'R' || letter == u'r' || ((letter == u'G' || letter == u'g') && standard->precision <= 0)) {
      std::u16string text = FormatDouble(value, format);
      if (letter == u'g' || letter == u'r') std::replace(text.begin(), text.end(), u'E', u'e');
      return text;
    }
    Digits d = FromDouble(value, false);
    if (letter == u'G' || letter == u'g') d.KeepDigits(standard->precision);
    return FormatStandard(std::move(d), std::nullopt, *standard, 64, formatText, format);
  }
  Digits d = FromDouble(value, false);
  d.KeepDigits(kCustomDoubleDigits);
  return FormatCustom(d, formatText, format, kDoubleBadFormat);
}

}  // namespace torvi::types
