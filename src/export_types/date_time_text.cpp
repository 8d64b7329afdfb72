/*
 * Writes dates as text and reads them back, both driven by patterns in which runs of letters stand
 * for fields. For writing, PatternsOf turns a standard letter into a pattern, and Custom walks a
 * pattern and appends field after field. For reading, Parse tries patterns in a fixed order:
 * Matcher collects Fields from the text, Build makes a date of them or refuses, and the first
 * pattern that passes both wins. Names and separators come from the format info handed in, or from
 * the invariant one for the fixed forms.
 */
#include "export_types/date_time_text.h"

#include <optional>

#include "foundation/errors.h"
#include "foundation/text/invariant_text.h"
#include "foundation/text/utf.h"
#include "foundation/values/culture_info.h"
#include "foundation/values/local_time.h"

namespace torvi::types {

std::shared_ptr<const DateTimeFormatInfo> CurrentDateTimeFormat() { return CultureInfo::CurrentDateTimeFormat(); }

namespace date_time_text {
namespace {

// A custom pattern longer than this is refused: each field writes a few characters, so
// the text stays bounded by a small multiple of it.
constexpr std::size_t kMaxPatternLength = 4096;

// The culture-independent standard forms.
constexpr std::u16string_view kRoundTrip = u"yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
// The quoted GMT here, like the Z in kUniversalSortable, is literal text. Writing these forms
// converts nothing, so the value's own clock fields appear before it.
constexpr std::u16string_view kRfc1123 = u"ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
constexpr std::u16string_view kSortable = u"yyyy'-'MM'-'dd'T'HH':'mm':'ss";
constexpr std::u16string_view kUniversalSortable = u"yyyy'-'MM'-'dd HH':'mm':'ss'Z'";

[[noreturn]] void ThrowInvalidFormat() { throw FormatException("Format_InvalidString"); }

// Every field value written here is non-negative.
void AppendNumber(std::u16string& text, std::int64_t value, std::size_t minDigits) {
  text::AppendDecimal(text, static_cast<std::uint64_t>(value), minDigits);
}

// The offset a 'z' or 'K' field writes: UTC values have none, the others the local
// zone's at that local time.
std::int64_t OffsetOf(DateTime value) {
  // Values of unspecified kind go on and are treated as local.
  if (value.Kind() == DateTimeKind::Utc) return 0;
  const std::int64_t utc = local_time::LocalToUtcTicks(value.Ticks(), value.KindBits() == DateTime::kLocalAmbiguousDst);
  // Positive when local time is ahead: 14:00 local for 12:00 UTC gives plus two hours.
  return value.Ticks() - utc;
}

// The run sets the form: for two hours, 1 gives "+2", 2 gives "+02" and 3 gives "+02:00". The sign
// is written apart and the rest computed from the absolute value: minus 3.5 hours is 210 minutes,
// so 210 / 60 and 210 % 60 give "-03:30".
void AppendOffset(std::u16string& text, std::int64_t offsetTicks, std::size_t run) {
  text += offsetTicks < 0 ? u'-' : u'+';
  const std::int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / DateTime::kTicksPerMinute;
  AppendNumber(text, minutes / 60, run == 1 ? 1 : 2);
  if (run >= 3) {
    text += u':';
    AppendNumber(text, minutes % 60, 2);
  }
}

// Each turn handles the element at i, and used tells how many pattern characters it took. It
// starts as the whole run of equal letters; elements that stand alone, such as separators, set it
// to 1, and quotes and escapes set their own length.
std::u16string Custom(DateTime value, std::u16string_view pattern, const DateTimeFormatInfo& info) {
  if (pattern.size() > kMaxPatternLength) ThrowInvalidFormat();
  std::u16string text;
  // The ticks within the second, 0 to 9999999, which makes seven decimal digits.
  const std::int64_t fraction = value.Ticks() % DateTime::kTicksPerSecond;
  for (std::size_t i = 0; i < pattern.size();) {
    const char16_t c = pattern[i];
    const std::size_t run = text::RepeatCount(pattern, i);
    std::size_t used = run;
    switch (c) {
      case u'd':
        // One or two letters write the number, three the short name, four or more the full name.
        // Months below follow the same scheme.
        if (run <= 2) {
          AppendNumber(text, value.Day(), run);
        } else {
          const auto& names = run == 3 ? info.abbreviatedDayNames : info.dayNames;
          text += names[static_cast<std::size_t>(value.DayOfWeek())];
        }
        break;
      case u'M':
        if (run <= 2) {
          AppendNumber(text, value.Month(), run);
        } else {
          const auto& names = run == 3 ? info.abbreviatedMonthNames : info.monthNames;
          // Months count from 1 and the names from 0.
          text += names[static_cast<std::size_t>(value.Month() - 1)];
        }
        break;
      case u'y': {
        const std::int32_t year = value.Year();
        // For 2005, "y" gives "5" and "yy" gives "05". From three letters on, the run is just the
        // least number of digits, so the year is never cut.
        if (run <= 2) {
          AppendNumber(text, year % 100, run);
        } else {
          AppendNumber(text, year, run);
        }
        break;
      }
      case u'h': {
        // Midnight and noon both leave 0 and are written as 12; 13 becomes 1.
        const std::int32_t hour = value.Hour() % 12;
        AppendNumber(text, hour == 0 ? 12 : hour, std::min<std::size_t>(run, 2));
        break;
      }
      case u'H': AppendNumber(text, value.Hour(), std::min<std::size_t>(run, 2)); break;
      case u'm': AppendNumber(text, value.Minute(), std::min<std::size_t>(run, 2)); break;
      case u's': AppendNumber(text, value.Second(), std::min<std::size_t>(run, 2)); break;
      case u'f':
      case u'F': {
        // A second has no more than seven digits of ticks, so a longer field has nothing to write.
        if (run > 7) ThrowInvalidFormat();
        std::int64_t digits = fraction;
        // Cuts off digits without rounding: 1239999 with "fff" gives 123.
        for (std::size_t drop = run; drop < 7; ++drop) digits /= 10;
        std::size_t width = run;
        if (c == u'F') {
          // Trailing zeros go, and the width shrinks with them: half a second under "FFF" starts
          // as 500 with width 3 and is written as "5".
          while (width > 0 && digits % 10 == 0) {
            digits /= 10;
            --width;
          }
          // An all-zero 'F' field also drops a '.' written just before it.
          if (width == 0) {
            if (!text.empty() && text.back() == u'.') text.pop_back();
            // Leaves the switch, so the field writes nothing at all.
            break;
          }
        }
        AppendNumber(text, digits, width);
        break;
      }
      case u't': {
        const std::u16string& designator = value.Hour() < 12 ? info.amDesignator : info.pmDesignator;
        // An empty designator is allowed: substr at 0 of an empty string gives an empty string.
        text += run == 1 ? designator.substr(0, 1) : designator;
        break;
      }
      case u'z': AppendOffset(text, OffsetOf(value), std::min<std::size_t>(run, 3)); break;
      case u'K':
        used = 1;
        // UTC gives "Z", a local value its offset, and a value of unspecified kind nothing, which
        // keeps the three apart in round-trip text.
        if (value.Kind() == DateTimeKind::Utc) {
          text += u'Z';
        } else if (value.IsLocal()) {
          AppendOffset(text, OffsetOf(value), 3);
        }
        break;
      case u'g': text += info.eraName; break;
      case u':':
        used = 1;
        text += info.timeSeparator;
        break;
      case u'/':
        used = 1;
        text += info.dateSeparator;
        break;
      case u'\'':
      case u'"': {
        std::size_t j = i + 1;
        // Only the same kind of quote closes the literal, so the other kind can stand inside it. A
        // backslash takes the next character as it is, even a closing quote.
        for (; j < pattern.size() && pattern[j] != c; ++j) {
          if (pattern[j] == u'\\' && j + 1 < pattern.size()) ++j;
          text += pattern[j];
        }
        if (j >= pattern.size()) throw FormatException("Format_BadQuote");
        // Counts both quotes: for 'T' the loop stops at j = i + 2, which gives 3.
        used = j + 1 - i;
        break;
      }
      case u'\\':
        if (i + 1 >= pattern.size()) ThrowInvalidFormat();
        text += pattern[i + 1];
        used = 2;
        break;
      case u'%':
        // Writes nothing itself. It makes a lone letter a custom pattern: "d" is the standard
        // short date, but "%d" has two characters and writes just the day number.
        if (i + 1 >= pattern.size() || pattern[i + 1] == u'%') ThrowInvalidFormat();
        used = 1;
        break;
      default:
        used = 1;
        text += c;
        break;
    }
    i += used;
  }
  return text;
}

// The patterns a standard letter stands for; none for a letter that isn't one.
std::vector<std::u16string> PatternsOf(char16_t letter, const DateTimeFormatInfo& info) {
  const std::u16string& d = info.shortDatePattern;
  const std::u16string& D = info.longDatePattern;
  const std::u16string& t = info.shortTimePattern;
  const std::u16string& T = info.longTimePattern;
  switch (letter) {
    case u'd': return std::vector{d};
    case u'D': return std::vector{D};
    case u'f': return std::vector{D + u" " + t};
    // "F" and "U" share a pattern; Standard uses the letter to convert the value for "U".
    case u'F':
    case u'U': return std::vector{D + u" " + T};
    case u'g': return std::vector{d + u" " + t};
    case u'G': return std::vector{d + u" " + T};
    case u'm':
    case u'M': return std::vector{info.monthDayPattern};
    case u'o':
    case u'O': return std::vector{std::u16string(kRoundTrip)};
    case u'r':
    case u'R': return std::vector{std::u16string(kRfc1123)};
    case u's': return std::vector{std::u16string(kSortable)};
    case u't': return std::vector{t};
    case u'T': return std::vector{T};
    case u'u': return std::vector{std::u16string(kUniversalSortable)};
    case u'y':
    case u'Y': return std::vector{info.yearMonthPattern};
    default: return {};
  }
}

// The fixed forms write the invariant culture's names and separators.
bool IsFixed(char16_t letter) { return std::u16string_view(u"oOrRsu").find(letter) != std::u16string_view::npos; }

std::u16string Standard(DateTime value, char16_t letter, const std::u16string& pattern,
                        const DateTimeFormatInfo& info) {
  // Must come before the fields are written. The pattern alone can't ask for it, which is why the
  // letter is passed along.
  if (letter == u'U') value = local_time::ToUniversalTime(value);
  return Custom(value, pattern, IsFixed(letter) ? DateTimeFormatInfo::Invariant() : info);
}

// --- reading ------------------------------------------------------------------------

bool IsWhite(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x00A0 || c == 0x202F; }

// Folds ASCII letters only; others have to match exactly, so "É" and "é" differ.
char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool StartsWithFolded(std::u16string_view text, std::u16string_view prefix) {
  // An empty prefix counts as no match. Otherwise a culture with an empty AM designator would read
  // each time as AM.
  if (prefix.empty() || text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Fold(text[i]) != Fold(prefix[i])) return false;
  }
  return true;
}

struct Fields {
  // -1 means that the text didn't give the field; Build then fills in a default or refuses.
  // Minutes, seconds and fraction simply default to 0.
  std::int32_t year = -1, month = -1, day = -1;
  std::int32_t hour = -1, minute = 0, second = 0;
  std::int64_t fraction = 0;
  int meridiem = 0;  // 1 AM, 2 PM
  bool twoDigitYear = false;
  // No value and 0 differ: 0 is a zone of UTC, no value means that the text named none.
  std::optional<std::int64_t> offsetTicks;  // a zone written in the text
};

// Reads one text against one pattern from left to right and never goes back to try another split.
// Make a new one for each attempt, since a failed match leaves pos_ and the fields half changed.
// It refers to the text and the format info without owning them, so both must outlive it.
class Matcher {
 public:
  Matcher(std::u16string_view text, const DateTimeFormatInfo& info) : text_(text), info_(info) {}

  bool Match(std::u16string_view pattern, Fields& fields) {
    SkipWhite();
    for (std::size_t i = 0; i < pattern.size();) {
      const char16_t c = pattern[i];
      const std::size_t run = text::RepeatCount(pattern, i);
      std::size_t used = run;
      // White space in the pattern matches any amount in the text, even none.
      if (IsWhite(c)) {
        SkipWhite();
        used = 1;
      } else if (c == u'd' && run <= 2) {
        // The number of letters isn't enforced in reading: "dd" also accepts "5".
        if (!Number(1, 2, fields.day)) return false;
      } else if (c == u'd') {
        if (!Name(info_.dayNames, info_.abbreviatedDayNames)) return false;
      } else if (c == u'M' && run <= 2) {
        if (!Number(1, 2, fields.month)) return false;
      } else if (c == u'M') {
        std::int32_t month = 0;
        if (!Name(info_.monthNames, info_.abbreviatedMonthNames, &month)) return false;
        fields.month = month + 1;
      } else if (c == u'y') {
        const std::size_t before = pos_;
        if (!Number(1, run <= 2 ? 2 : 4, fields.year)) return false;
        // Marks the year for the century rule in Build. Under "yyyy" the text "24" stays the year
        // 24.
        fields.twoDigitYear = run <= 2 && pos_ - before <= 2;
      } else if (c == u'h' || c == u'H') {
        // Both letters read the same here; Build checks the range once it knows whether AM or PM
        // was given.
        if (!Number(1, 2, fields.hour)) return false;
      } else if (c == u'm') {
        if (!Number(1, 2, fields.minute)) return false;
      } else if (c == u's') {
        if (!Number(1, 2, fields.second)) return false;
      } else if (c == u'f' || c == u'F') {
        if (!Fraction(run, c == u'F', fields.fraction)) return false;
      } else if (c == u't') {
        if (StartsWithFolded(Rest(), info_.amDesignator)) {
          fields.meridiem = 1, pos_ += info_.amDesignator.size();
        } else if (StartsWithFolded(Rest(), info_.pmDesignator)) {
          fields.meridiem = 2, pos_ += info_.pmDesignator.size();
        } else {
          return false;
        }
      } else if (c == u'z' || c == u'K') {
        used = c == u'K' ? 1 : run;
        // "K" may find no zone at all, while "z" needs one.
        if (!Zone(fields, c == u'K')) return false;
      } else if (c == u'g') {
        SkipWhite();
        if (StartsWithFolded(Rest(), info_.eraName)) pos_ += info_.eraName.size();
      } else if (c == u':' || c == u'/') {
        used = 1;
        const std::u16string& separator = c == u':' ? info_.timeSeparator : info_.dateSeparator;
        // The culture's separator or the plain character will do. A failed Literal leaves the
        // position alone, so the second try starts at the same place.
        if (!Literal(separator) && !Literal(std::u16string(1, c))) return false;
      } else if (c == u'\'' || c == u'"') {
        const std::size_t end = pattern.find(c, i + 1);
        if (end == std::u16string_view::npos) return false;
        if (!Literal(pattern.substr(i + 1, end - i - 1))) return false;
        used = end + 1 - i;
      } else if (c == u'\\') {
        if (i + 1 >= pattern.size() || !Literal(pattern.substr(i + 1, 1))) return false;
        used = 2;
      } else if (c == u'%') {
        used = 1;
      } else {
        used = 1;
        if (!Literal(pattern.substr(i, 1))) return false;
      }
      i += used;
    }
    SkipWhite();
    // Text left over means no match. That keeps "yyyy'-'MM'-'dd" from accepting the front of a
    // text that goes on with a time.
    return pos_ == text_.size();
  }

 private:
  std::u16string_view Rest() const { return text_.substr(pos_); }
  void SkipWhite() {
    while (pos_ < text_.size() && IsWhite(text_[pos_])) ++pos_;
  }
  bool Literal(std::u16string_view literal) {
    // White space in a literal matches any run of white space.
    std::size_t at = pos_;
    for (char16_t c : literal) {
      if (IsWhite(c)) {
        while (at < text_.size() && IsWhite(text_[at])) ++at;
        continue;
      }
      if (at >= text_.size() || Fold(text_[at]) != Fold(c)) return false;
      ++at;
    }
    pos_ = at;
    return true;
  }
  // Takes as many digits as it may, and changes neither the position nor value when there are too
  // few. Its callers ask for at most four digits, so the result can't overflow.
  bool Number(std::size_t minDigits, std::size_t maxDigits, std::int32_t& value) {
    std::size_t count = 0;
    std::int32_t result = 0;
    while (count < maxDigits && pos_ + count < text_.size() && text_[pos_ + count] >= u'0' &&
           text_[pos_ + count] <= u'9') {
      result = result * 10 + (text_[pos_ + count] - u'0');
      ++count;
    }
    if (count < minDigits) return false;
    pos_ += count;
    value = result;
    return true;
  }
  bool Fraction(std::size_t digits, bool optional, std::int64_t& ticks) {
    std::size_t count = 0;
    std::int64_t value = 0;
    while (count < digits && pos_ + count < text_.size() && text_[pos_ + count] >= u'0' &&
           text_[pos_ + count] <= u'9') {
      value = value * 10 + (text_[pos_ + count] - u'0');
      ++count;
    }
    if (count == 0 && !optional) return false;
    pos_ += count;
    // Scales the digits to ticks: "5" becomes 5000000, half a second, and "123" becomes 1230000.
    for (std::size_t scale = count; scale < 7; ++scale) value *= 10;
    ticks = value;
    return true;
  }
  bool Name(const std::vector<std::u16string>& full, const std::vector<std::u16string>& abbreviated,
            std::int32_t* index = nullptr) {
    // The longest name that matches, so "June" is not read as "Jun" + "e".
    std::size_t best = 0;
    std::int32_t bestIndex = -1;
    for (const auto* names : {&full, &abbreviated}) {
      for (std::size_t n = 0; n < names->size(); ++n) {
        const std::u16string& name = (*names)[n];
        // On equal length the first name found stays, so full names win over abbreviated ones.
        // Both lists use the same index for the same month or day.
        if (name.size() > best && StartsWithFolded(Rest(), name)) {
          best = name.size();
          bestIndex = static_cast<std::int32_t>(n);
        }
      }
    }
    if (bestIndex < 0) return false;
    pos_ += best;
    if (index) *index = bestIndex;
    return true;
  }
  bool Zone(Fields& fields, bool optional) {
    SkipWhite();
    if (pos_ < text_.size() && (text_[pos_] == u'Z' || text_[pos_] == u'z')) {
      ++pos_;
      fields.offsetTicks = 0;
      return true;
    }
    if (StartsWithFolded(Rest(), u"GMT")) {
      pos_ += 3;
      fields.offsetTicks = 0;
      return true;
    }
    // Without a sign there is no zone. For "K" that is a match that leaves offsetTicks unset.
    if (pos_ >= text_.size() || (text_[pos_] != u'+' && text_[pos_] != u'-')) return optional;
    const bool negative = text_[pos_] == u'-';
    ++pos_;
    std::int32_t hours = 0, minutes = 0;
    if (!Number(1, 2, hours)) return false;
    if (pos_ < text_.size() && text_[pos_] == u':') {
      ++pos_;
      if (!Number(2, 2, minutes)) return false;
    }
    // Refuses hours above 14 or minutes above 59. "-03:30" passes and becomes minus 3.5 hours in
    // ticks.
    if (hours > 14 || minutes > 59) return false;
    const std::int64_t offset = hours * DateTime::kTicksPerHour + minutes * DateTime::kTicksPerMinute;
    fields.offsetTicks = negative ? -offset : offset;
    return true;
  }

  std::u16string_view text_;
  const DateTimeFormatInfo& info_;
  std::size_t pos_ = 0;
};

std::optional<DateTime> Build(const Fields& f) {
  std::int32_t year = f.year, month = f.month, day = f.day;
  // A text with just a time gets today's date. If only the year is missing, the current local year
  // is used.
  if (year < 0 && month < 0 && day < 0) {
    const DateTime today = local_time::ToLocal(local_time::UtcNowTicks());
    year = today.Year(), month = today.Month(), day = today.Day();
  } else if (year < 0) {
    year = local_time::ToLocal(local_time::UtcNowTicks()).Year();
  }
  // 29 becomes 2029 and 30 becomes 1930.
  if (f.twoDigitYear) year += year < 30 ? 2000 : 1900;
  if (day < 0) day = 1;
  // Reached when a year or a day was read without a month, which has no sensible default.
  if (month < 0) return std::nullopt;
  std::int32_t hour = f.hour < 0 ? 0 : f.hour;
  if (f.meridiem != 0) {
    // With AM or PM the hour must be 1 to 12; a missing hour is 0 by now and fails too. 12 AM
    // becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    if (hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + (f.meridiem == 2 ? 12 : 0);
  }
  auto value = DateTime::FromParts(year, month, day, hour, f.minute, f.second, f.fraction);
  // Parts that form no date make this pattern fail, and Parse goes on to the next one.
  if (!value) return std::nullopt;
  if (f.offsetTicks) {
    // Taking the offset away gives UTC: 14:00 at +02:00 is 12:00. Near either end of the calendar
    // this can leave the valid range, hence the test before the conversion to local time.
    const std::int64_t utc = value->Ticks() - *f.offsetTicks;
    if (utc < 0 || utc > DateTime::kMaxTicks) return std::nullopt;
    return local_time::ToLocal(utc);
  }
  return value;
}

}  // namespace

std::u16string Format(DateTime value, std::u16string_view format, const DateTimeFormatInfo& info) {
  // A single character is always a standard letter, and an unknown one is an error. Any other
  // length is a custom pattern.
  if (format.size() == 1) {
    const auto patterns = PatternsOf(format[0], info);
    if (patterns.empty()) ThrowInvalidFormat();
    return Standard(value, format[0], patterns.front(), info);
  }
  return Custom(value, format, info);
}

std::vector<std::u16string> AllFormats(DateTime value, const DateTimeFormatInfo& info) {
  std::vector<std::u16string> texts;
  for (char16_t letter : std::u16string_view(u"dDfFgGmMoOrRstTuUyY")) {
    for (const auto& pattern : PatternsOf(letter, info)) texts.push_back(Standard(value, letter, pattern, info));
  }
  return texts;
}

DateTime Parse(std::u16string_view text, const DateTimeFormatInfo& info) {
  // The culture's patterns, read with its names and separators.
  std::vector<std::u16string> patterns;
  // The order matters, as the first pattern that fits decides how an ambiguous text is read. The
  // culture's own patterns come before the fixed forms.
  for (char16_t letter : std::u16string_view(u"GgFfDdTtMY")) {
    for (auto& pattern : PatternsOf(letter, info)) patterns.push_back(std::move(pattern));
  }
  patterns.push_back(info.longDatePattern + u" " + info.longTimePattern);
  // These two also accept an AM or PM mark in cultures whose own time patterns have none.
  patterns.push_back(info.shortDatePattern + u" " + info.shortTimePattern + u" tt");
  patterns.push_back(info.shortDatePattern + u" h:mm:ss tt");
  // The fixed forms, written with the invariant culture's names whatever the culture;
  // the universal and RFC 1123 forms name UTC ("Z", "GMT"), which the zone field reads.
  static const std::u16string kFixed[] = {
      std::u16string(kRoundTrip.substr(0, kRoundTrip.size() - 1)) + u"K",
      u"yyyy'-'MM'-'dd'T'HH':'mm':'ssK",
      u"yyyy'-'MM'-'dd'T'HH':'mmK",
      u"yyyy'-'MM'-'dd",
      u"yyyy'-'MM'-'dd HH':'mm':'ssK",
      u"ddd, dd MMM yyyy HH':'mm':'ss K",
  };

  const auto tryPattern = [&](const std::u16string& pattern, const DateTimeFormatInfo& names) {
    // New fields for each attempt, so nothing read by a failed pattern reaches the next.
    Fields fields;
    return Matcher(text, names).Match(pattern, fields) ? Build(fields) : std::nullopt;
  };
  for (const auto& pattern : patterns) {
    if (auto value = tryPattern(pattern, info)) return *value;
  }
  for (const auto& pattern : kFixed) {
    if (auto value = tryPattern(pattern, DateTimeFormatInfo::Invariant())) return *value;
  }
  throw FormatException("Format_BadDateTime, " + text::Utf16ToUtf8(text));
}

}  // namespace date_time_text
}  // namespace torvi::types
