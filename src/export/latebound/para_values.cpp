#include "export/latebound/para_values.h"

#include <limits>
#include <string>
#include <vector>

#include "export/handle_table.h"
#include "foundation/text/invariant_text.h"
#include "foundation/text/number_scanner.h"

namespace torvi::exports::latebound {
namespace {

constexpr std::u16string_view kItemSeparator = u", ";
constexpr std::u16string_view kTypeSeparator = u" : ";
constexpr std::u16string_view kPrefixStart = u"${";

using text::EqualsIgnoreAsciiCase;
using text::TrimNumberWhite;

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
  const auto number = text::ScanNumber(TrimNumberWhite(text), text::kIntegerGrammar);
  if (!number) return std::nullopt;
  const auto value = number->ToInteger(std::numeric_limits<I>::min(), std::numeric_limits<I>::max());
  if (!value) return std::nullopt;
  return static_cast<I>(*value);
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
    while (n < maxCount && !AtEnd() && text::IsAsciiDigit(text_[at_])) {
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
  return text::ScanNumber(TrimNumberWhite(text), text::kIntegerGrammar).has_value();
}

std::optional<std::int32_t> ParseInt32(std::u16string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::int64_t> ParseInt64(std::u16string_view text) { return ParseInteger<std::int64_t>(text); }

std::optional<double> ParseDouble(std::u16string_view text) {
  text = TrimNumberWhite(text);
  const text::SignedText sign = text::SplitSign(text, text::kGroupedFloatGrammar);
  if (EqualsIgnoreAsciiCase(sign.rest, u"infinity")) {
    return sign.negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  if (EqualsIgnoreAsciiCase(sign.rest, u"nan")) return std::numeric_limits<double>::quiet_NaN();
  // Too large becomes an infinity, too small a zero, keeping the sign.
  const auto number = text::ScanNumber(text, text::kGroupedFloatGrammar);
  if (!number) return std::nullopt;
  return number->ToDouble();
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
