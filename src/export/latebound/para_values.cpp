#include "export/latebound/para_values.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "export/handle_table.h"
#include "foundation/text/invariant_text.h"

namespace torvi::exports::latebound {
namespace {

constexpr std::u16string_view kItemSeparator = u", ";
constexpr std::u16string_view kTypeSeparator = u" : ";
constexpr std::u16string_view kPrefixStart = u"${";

using text::EqualsIgnoreAsciiCase;
using text::TrimNumberWhite;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Empty parts are kept; an empty separator leaves the text whole.
std::vector<std::u16string_view> Split(std::u16string_view text, std::u16string_view separator) {
  std::vector<std::u16string_view> parts;
  if (separator.empty()) {
    parts.push_back(text);
    return parts;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::u16string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

// Keywords are matched after the invariant lower-casing; U+0130 is the one non-ASCII
// letter whose simple lower case is an ASCII letter of a keyword.
std::u16string Lower(std::u16string_view text) {
  std::u16string lower = text::AsciiLower(text);
  for (char16_t& c : lower) {
    if (c == 0x0130) c = u'i';
  }
  return lower;
}

template <class I>
std::optional<I> ParseInteger(std::u16string_view text) {
  text = TrimNumberWhite(text);
  bool negative = false;
  if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
    negative = text.front() == u'-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  const std::uint64_t max = static_cast<std::uint64_t>(std::numeric_limits<I>::max());
  const std::uint64_t limit = negative ? max + 1 : max;
  std::uint64_t magnitude = 0;
  for (char16_t c : text) {
    if (!IsDigit(c)) return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - u'0');
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  if (!negative) return static_cast<I>(magnitude);
  if (magnitude == 0) return I{0};
  return static_cast<I>(-static_cast<I>(magnitude - 1) - 1);  // reaches the minimum without overflow
}

Value Text(std::u16string_view text) { return std::make_shared<Box<std::u16string>>(std::u16string(text)); }

template <class T>
Value Boxed(const std::optional<T>& value, std::u16string_view otherwise) {
  if (!value) return Text(otherwise);
  return std::make_shared<Box<T>>(*value);
}

// An item without exactly one type separator: an integer when it reads as one.
Value ReadUntyped(std::u16string_view item) {
  if (IsNumber(item)) {
    if (auto number = ParseInt32(item)) return std::make_shared<Box<std::int32_t>>(*number);
  }
  return Text(item);
}

Value ReadItem(std::u16string_view item, std::u16string_view typeSeparator) {
  const auto parts = Split(item, typeSeparator);
  if (parts.size() != 2) return ReadUntyped(item);
  const std::u16string_view valueText = parts[1];
  if (parts[0].empty()) return Text(item);
  const std::u16string keyword = Lower(parts[0]);
  if (keyword == u"intptr") {
    auto handle = ParseInt64(valueText);
    if (!handle) return Text(valueText);
    // Only the handle table is consulted: a number never becomes an address.
    return HandleTable::Instance().Lookup(static_cast<Handle>(*handle));
  }
  if (keyword == u"string") return Text(valueText);
  if (keyword == u"int") return Boxed(ParseInt32(valueText), valueText);
  if (keyword == u"long") return Boxed(ParseInt64(valueText), valueText);
  if (keyword == u"double") return Boxed(ParseDouble(valueText), valueText);
  if (keyword == u"bool" || keyword == u"boolean") return Boxed(ParseBoolean(valueText), valueText);
  if (keyword == u"datetime") return Boxed(ParseDateTime(valueText), valueText);
  return Text(item);
}

// Reads a date and time field by field.
class DateCursor {
 public:
  explicit DateCursor(std::u16string_view text) : text_(text) {}

  bool AtEnd() const { return at_ == text_.size(); }
  bool Eat(char16_t c) {
    if (AtEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool EatSpaces() {
    const std::size_t start = at_;
    while (!AtEnd() && text_[at_] == u' ') ++at_;
    return at_ > start;
  }
  bool EatWordIgnoreCase(std::u16string_view lowerWord) {
    if (!EqualsIgnoreAsciiCase(text_.substr(at_, lowerWord.size()), lowerWord)) return false;
    at_ += lowerWord.size();
    return true;
  }
  char16_t Peek() const { return AtEnd() ? u'\0' : text_[at_]; }
  // Digits followed by the separator, which is consumed.
  std::optional<std::int32_t> DigitsThen(std::size_t minCount, std::size_t maxCount, char16_t separator) {
    auto value = Digits(minCount, maxCount);
    if (!value || !Eat(separator)) return std::nullopt;
    return value;
  }
  // A run of minCount to maxCount digits; the digit count goes to count.
  std::optional<std::int32_t> Digits(std::size_t minCount, std::size_t maxCount, std::size_t* count = nullptr) {
    std::size_t n = 0;
    std::int32_t value = 0;
    while (n < maxCount && !AtEnd() && IsDigit(text_[at_])) {
      value = value * 10 + (text_[at_] - u'0');
      ++at_;
      ++n;
    }
    if (n < minCount) return std::nullopt;
    if (count != nullptr) *count = n;
    return value;
  }

 private:
  std::u16string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

bool IsNumber(std::u16string_view text) {
  text = TrimNumberWhite(text);
  if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char16_t c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

std::optional<std::int32_t> ParseInt32(std::u16string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::int64_t> ParseInt64(std::u16string_view text) { return ParseInteger<std::int64_t>(text); }

std::optional<double> ParseDouble(std::u16string_view text) {
  text = TrimNumberWhite(text);
  std::string number;  // ASCII for from_chars, group separators dropped
  std::size_t at = 0;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
    if (text[at] == u'-') number += '-';
    ++at;
  }
  const std::u16string_view rest = text.substr(at);
  if (EqualsIgnoreAsciiCase(rest, u"infinity")) {
    return number.empty() ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
  }
  if (EqualsIgnoreAsciiCase(rest, u"nan")) return std::numeric_limits<double>::quiet_NaN();

  std::size_t integerDigits = 0;
  std::size_t fractionDigits = 0;
  // The decimal position of the first significant digit (1 for 1..9, 0 for 0.1..0.9,
  // -1 for 0.01..), which tells an overflow from an underflow.
  std::int64_t position = 0;
  bool significant = false;
  for (; at < text.size(); ++at) {
    const char16_t c = text[at];
    if (IsDigit(c)) {
      number += static_cast<char>(c);
      ++integerDigits;
      if (c != u'0') significant = true;
      if (significant) ++position;
    } else if (c == u',' && integerDigits > 0) {
      continue;  // a group separator, once a digit has been read
    } else {
      break;
    }
  }
  if (at < text.size() && text[at] == u'.') {
    number += '.';
    for (++at; at < text.size() && IsDigit(text[at]); ++at) {
      number += static_cast<char>(text[at]);
      ++fractionDigits;
      if (!significant && text[at] == u'0') --position;
      if (text[at] != u'0') significant = true;
    }
  }
  if (integerDigits + fractionDigits == 0) return std::nullopt;
  std::int64_t exponent = 0;
  if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
    number += 'e';
    ++at;
    bool negativeExponent = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
      negativeExponent = text[at] == u'-';
      number += static_cast<char>(text[at]);
      ++at;
    }
    const std::size_t digitsStart = at;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
      number += static_cast<char>(text[at]);
      if (exponent < 1000000) exponent = exponent * 10 + (text[at] - u'0');
    }
    if (at == digitsStart) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  if (at != text.size()) return std::nullopt;

  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too large becomes an infinity, too small a zero, keeping the sign.
    const bool negative = !number.empty() && number.front() == '-';
    const double limit = position + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -limit : limit;
  }
  if (error != std::errc{} || end != number.data() + number.size()) return std::nullopt;
  return value;
}

std::optional<bool> ParseBoolean(std::u16string_view text) { return text::ParseTrueFalse(text); }

// The invariant culture's forms: yyyy-MM-dd, yyyy/MM/dd or MM/dd/yyyy, then optionally
// a time after 'T' or spaces: H:mm[:ss[.fffffff]] with an optional AM or PM. A zone
// designator is refused rather than converted to local time.
std::optional<DateTime> ParseDateTime(std::u16string_view text) {
  DateCursor cursor(text::TrimUnicodeWhite(text));
  std::size_t leadDigits = 0;
  const auto lead = cursor.Digits(1, 4, &leadDigits);
  std::optional<std::int32_t> year;
  std::optional<std::int32_t> month;
  std::optional<std::int32_t> day;
  if (lead && leadDigits == 4 && (cursor.Peek() == u'-' || cursor.Peek() == u'/')) {
    const char16_t separator = cursor.Peek();
    cursor.Eat(separator);
    year = lead;
    month = cursor.DigitsThen(1, 2, separator);
    day = cursor.Digits(1, 2);
  } else if (lead && leadDigits <= 2 && cursor.Eat(u'/')) {
    month = lead;
    day = cursor.DigitsThen(1, 2, u'/');
    year = cursor.Digits(4, 4);
  }
  if (!year || !month || !day) return std::nullopt;

  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t seconds = 0;
  std::int64_t fraction = 0;
  if (!cursor.AtEnd()) {
    if (!cursor.Eat(u'T') && !cursor.EatSpaces()) return std::nullopt;
    auto h = cursor.DigitsThen(1, 2, u':');
    auto mi = cursor.Digits(2, 2);
    if (!h || !mi) return std::nullopt;
    hour = *h;
    minute = *mi;
    if (cursor.Eat(u':')) {
      auto s = cursor.Digits(2, 2);
      if (!s) return std::nullopt;
      seconds = *s;
      if (cursor.Eat(u'.')) {
        std::size_t fractionDigits = 0;
        auto f = cursor.Digits(1, 7, &fractionDigits);
        if (!f) return std::nullopt;
        fraction = *f;
        for (std::size_t i = fractionDigits; i < 7; ++i) fraction *= 10;
      }
    }
    cursor.EatSpaces();
    const bool am = cursor.EatWordIgnoreCase(u"am");
    const bool pm = !am && cursor.EatWordIgnoreCase(u"pm");
    if (am || pm) {
      if (hour < 1 || hour > 12) return std::nullopt;
      hour = hour % 12 + (pm ? 12 : 0);
    }
    if (!cursor.AtEnd()) return std::nullopt;
  }
  return DateTime::FromParts(*year, *month, *day, hour, minute, seconds, fraction);
}

std::optional<Arguments> ParseParaValues(std::u16string_view text) {
  if (text.empty()) return std::nullopt;
  std::u16string_view items = text;
  std::u16string_view itemSeparator = kItemSeparator;
  std::u16string_view typeSeparator = kTypeSeparator;
  if (text.starts_with(kPrefixStart)) {
    const std::size_t close = text.find(u'}');
    if (close != std::u16string_view::npos) {
      const std::u16string_view between = text.substr(kPrefixStart.size(), close - kPrefixStart.size());
      const auto separators = Split(between, u":");
      if (separators.size() == 2) {
        itemSeparator = separators[0];
        typeSeparator = separators[1];
      } else {
        itemSeparator = between;
      }
      items = text.substr(close + 1);
    }
  }
  Arguments arguments;
  for (std::u16string_view item : Split(items, itemSeparator)) arguments.push_back(ReadItem(item, typeSeparator));
  return arguments;
}

}  // namespace torvi::exports::latebound
