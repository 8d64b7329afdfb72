/*
 * Builds, combines, formats and parses time spans held as one signed count of ticks. Adding,
 * subtracting or negating throws when the result doesn't fit in 64 bits. For output, Format picks
 * a fixed layout or Custom, and each works from Split, which breaks the count into a sign and
 * unsigned parts. For input, Parse trims the text, has Tokenize cut it into numbers and
 * separators, matches the separators against the accepted layouts and rebuilds the count. Both
 * directions work on unsigned magnitudes, because the smallest span's magnitude is one more than
 * the largest span's.
 */
#include "foundation/values/time_span.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "foundation/errors.h"
#include "foundation/text/invariant_text.h"

namespace torvi {
namespace {

// The longest custom pattern read; each field writes at most eight digits, so the text
// stays bounded by a small multiple of this.
constexpr std::size_t kMaxPatternLength = 4096;
constexpr std::uint64_t kMagnitudeOfMin = 9223372036854775808ull;  // |MinValue|

// Malformed text or patterns raise FormatException; values that are too large raise
// OverflowException. Being noreturn, these helpers can end a branch or switch case with no return
// or break after them.
[[noreturn]] void ThrowTooLong() { throw OverflowException("Overflow_TimeSpanTooLong"); }
[[noreturn]] void ThrowInvalidFormat() { throw FormatException("Format_InvalidString"); }
[[noreturn]] void ThrowBadText() { throw FormatException("Format_BadTimeSpan"); }
[[noreturn]] void ThrowElementTooLarge() { throw OverflowException("Overflow_TimeSpanElementTooLarge"); }

// The magnitude's parts; MinValue's magnitude fits only unsigned.
struct Parts {
  bool negative;
  std::uint64_t days;
  std::uint32_t hours;
  std::uint32_t minutes;
  std::uint32_t seconds;
  std::uint32_t fraction;  // ticks below one second, 0-9999999
};

// A span of 93784.5 seconds splits into 1 day, 2 hours (26 % 24), 3 minutes (1563 % 60), 4 seconds
// and a fraction of 5000000.
Parts Split(TimeSpan span) {
  const bool negative = span.ticks < 0;
  // Negating the signed count would overflow for MinValue; subtracting its unsigned form from 0
  // gives exactly 2^63.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(span.ticks) : static_cast<std::uint64_t>(span.ticks);
  const auto perSecond = static_cast<std::uint64_t>(TimeSpan::kTicksPerSecond);
  const std::uint64_t totalSeconds = magnitude / perSecond;
  return Parts{negative,
               totalSeconds / 86400,
               static_cast<std::uint32_t>(totalSeconds / 3600 % 24),
               static_cast<std::uint32_t>(totalSeconds / 60 % 60),
               static_cast<std::uint32_t>(totalSeconds % 60),
               static_cast<std::uint32_t>(magnitude % perSecond)};
}

// The first `digits` digits of the seven-digit fraction; trimmed drops trailing zeros.
void AppendFraction(std::u16string& text, std::uint32_t fraction, int digits, bool trimmed) {
  // With fraction 1200000 and digits 3, four divisions leave 120. Trimming then makes it 12 and
  // lowers digits to 2, so the count passed on matches the digits left.
  std::uint32_t value = fraction;
  for (int drop = digits; drop < 7; ++drop) value /= 10;
  if (trimmed) {
    while (digits > 0 && value % 10 == 0) {
      value /= 10;
      --digits;
    }
    // When all the kept digits are zero, nothing is written, not even a single 0.
    if (digits == 0) return;
  }
  text::AppendDecimal(text, value, static_cast<std::size_t>(digits));
}

// Walks the pattern from left to right, each case moving i past what it used. The sign isn't
// consulted, so 1 hour and -1 hour give the same text.
std::u16string Custom(TimeSpan span, std::u16string_view pattern) {
  if (pattern.size() > kMaxPatternLength) ThrowInvalidFormat();
  const Parts parts = Split(span);
  std::u16string text;
  for (std::size_t i = 0; i < pattern.size();) {
    const char16_t c = pattern[i];
    const std::size_t run = text::RepeatCount(pattern, i);
    switch (c) {
      case u'd':
        // Eight is enough for the largest day count, 10675199.
        if (run > 8) ThrowInvalidFormat();
        text::AppendDecimal(text, parts.days, run);
        i += run;
        break;
      case u'h':
      case u'm':
      case u's': {
        if (run > 2) ThrowInvalidFormat();
        const std::uint32_t value = c == u'h' ? parts.hours : c == u'm' ? parts.minutes : parts.seconds;
        text::AppendDecimal(text, value, run);
        i += run;
        break;
      }
      case u'f':
      case u'F':
        if (run > 7) ThrowInvalidFormat();
        AppendFraction(text, parts.fraction, static_cast<int>(run), c == u'F');
        i += run;
        break;
      case u'\'':
      case u'"': {
        // Only the same quote character closes the literal, so the other kind can stand inside it.
        // A backslash in between is copied as it is.
        const std::size_t end = pattern.find(c, i + 1);
        if (end == std::u16string_view::npos) ThrowInvalidFormat();
        text.append(pattern.substr(i + 1, end - i - 1));
        i = end + 1;
        break;
      }
      case u'\\':
        if (i + 1 >= pattern.size()) ThrowInvalidFormat();
        text += pattern[i + 1];
        i += 2;
        break;
      case u'%':
        // "%h" is the one-letter field written as a pattern.
        if (i + 1 >= pattern.size() || pattern[i + 1] == u'%') ThrowInvalidFormat();
        // Steps over the '%' alone; the next turn of the loop handles the character after it as
        // usual.
        ++i;
        break;
      default:
        // Any other character must be quoted or escaped.
        ThrowInvalidFormat();
    }
  }
  return text;
}

// --- reading ------------------------------------------------------------------------

bool IsWhite(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x00A0 || c == 0x3000; }

struct Token {
  enum Kind { Number, Separator } kind;
  std::uint64_t value = 0;  // saturates at a value far beyond any component's range
  int digits = 0;
  // One character for a separator, empty for a number. It may view the parsed text, which must
  // then outlive the token.
  std::u16string_view separator;
};

std::vector<Token> Tokenize(std::u16string_view text, std::u16string_view decimalSeparator) {
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    if (c >= u'0' && c <= u'9') {
      Token token{Token::Number, 0, 0, {}};
      while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        // Once the value reaches 10^17, further digits are only counted. It therefore stays below
        // about 10^18 and can't wrap, yet is still far too large to pass Parse's range checks.
        if (token.value < 100000000000000000ull) token.value = token.value * 10 + (text[i] - u'0');
        ++token.digits;
        ++i;
      }
      tokens.push_back(token);
    } else if (c == u':' || c == u'.') {
      tokens.push_back(Token{Token::Separator, 0, 0, text.substr(i, 1)});
      ++i;
    } else if (!decimalSeparator.empty() && text.substr(i).starts_with(decimalSeparator)) {
      // Stored as '.', so Parse has one spelling to match: with "," as decimal separator,
      // "1:02:03,5" yields the separators "::.".
      tokens.push_back(Token{Token::Separator, 0, 0, u"."});
      i += decimalSeparator.size();
    } else {
      ThrowBadText();
    }
    // Checked after each token, so a long text can't grow the vector past 18 entries.
    if (tokens.size() > 17) ThrowBadText();
  }
  return tokens;
}

// A fraction of up to seven digits as ticks: "5" is 5000000, "0000001" is 1.
std::uint64_t FractionTicks(const Token& token) {
  // Counts digits, not size: "00000001" is refused although its value is 1.
  if (token.digits > 7) ThrowElementTooLarge();
  std::uint64_t ticks = token.value;
  for (int digit = token.digits; digit < 7; ++digit) ticks *= 10;
  return ticks;
}

}  // namespace

TimeSpan TimeSpan::FromComponents(std::int32_t days, std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
                                  std::int32_t milliseconds) {
  // With 32-bit components the total in milliseconds stays below 2^58, so it can't
  // wrap; the range test is on whole milliseconds (922337203685477580 us).
  const std::int64_t totalSeconds =
      std::int64_t{days} * 86400 + std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds;
  const std::int64_t totalMilliseconds = totalSeconds * 1000 + milliseconds;
  constexpr std::int64_t kLimit = 922337203685477;
  // The limit times 10000 ticks is 9223372036854770000, just inside the 64-bit range, so the
  // multiplication below can't overflow.
  if (totalMilliseconds > kLimit || totalMilliseconds < -kLimit) ThrowTooLong();
  return TimeSpan{totalMilliseconds * kTicksPerMillisecond};
}

TimeSpan TimeSpan::FromScaled(double amount, std::int64_t ticksPerUnit) {
  if (std::isnan(amount)) throw ArgumentException("Arg_CannotBeNaN");
  const double ticks = amount * static_cast<double>(ticksPerUnit);
  constexpr double kTwoTo63 = 9223372036854775808.0;
  // Infinities are caught here too. Exactly -2^63 passes, since it is a valid tick count and
  // converts exactly.
  if (ticks > kTwoTo63 || ticks < -kTwoTo63) ThrowTooLong();
  // The largest tick count, 2^63 - 1, has no exact double and rounds up to 2^63. That value is
  // taken as the maximum, because casting it would be undefined.
  if (ticks == kTwoTo63) return TimeSpan{kMaxTicks};
  return TimeSpan{static_cast<std::int64_t>(ticks)};
}

double TimeSpan::TotalMilliseconds() const {
  constexpr double kLimit = 922337203685477.0;
  const double ms = static_cast<double>(ticks) / static_cast<double>(kTicksPerMillisecond);
  // Keeps the result within the whole-millisecond limit that FromComponents accepts; the largest
  // span would otherwise give about 922337203685477.58.
  return ms > kLimit ? kLimit : ms < -kLimit ? -kLimit : ms;
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(ticks, other.ticks, &sum)) ThrowTooLong();
  return TimeSpan{sum};
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(ticks, other.ticks, &difference)) ThrowTooLong();
  return TimeSpan{difference};
}

TimeSpan TimeSpan::Negate() const {
  // The positive counterpart of the smallest count, 2^63, doesn't fit in a signed 64-bit value.
  if (ticks == kMinTicks) throw OverflowException("Overflow_NegateTwosCompNum");
  return TimeSpan{-ticks};
}

TimeSpan TimeSpan::Duration() const {
  if (ticks == kMinTicks) throw OverflowException("Overflow_Duration");
  return TimeSpan{ticks < 0 ? -ticks : ticks};
}

namespace timespan_text {

// Takes no decimal separator, so the text doesn't depend on a culture. Days and fraction appear
// only when nonzero, and the fraction then keeps all seven digits.
std::u16string Constant(TimeSpan span) {
  const Parts parts = Split(span);
  std::u16string text;
  if (parts.negative) text += u'-';
  if (parts.days != 0) {
    text::AppendDecimal(text, parts.days, 1);
    text += u'.';
  }
  text::AppendDecimal(text, parts.hours, 2);
  text += u':';
  text::AppendDecimal(text, parts.minutes, 2);
  text += u':';
  text::AppendDecimal(text, parts.seconds, 2);
  if (parts.fraction != 0) {
    text += u'.';
    text::AppendDecimal(text, parts.fraction, 7);
  }
  return text;
}

std::u16string ShortGeneral(TimeSpan span, std::u16string_view decimalSeparator) {
  const Parts parts = Split(span);
  std::u16string text;
  if (parts.negative) text += u'-';
  if (parts.days != 0) {
    text::AppendDecimal(text, parts.days, 1);
    text += u':';
  }
  text::AppendDecimal(text, parts.hours, 1);
  text += u':';
  text::AppendDecimal(text, parts.minutes, 2);
  text += u':';
  text::AppendDecimal(text, parts.seconds, 2);
  if (parts.fraction != 0) {
    text += decimalSeparator;
    // The fraction is nonzero here, so trimming leaves at least one digit after the separator.
    AppendFraction(text, parts.fraction, 7, true);
  }
  return text;
}

// Writes days and fraction even when they are zero, so the layout is the same for every span apart
// from the sign.
std::u16string LongGeneral(TimeSpan span, std::u16string_view decimalSeparator) {
  const Parts parts = Split(span);
  std::u16string text;
  if (parts.negative) text += u'-';
  text::AppendDecimal(text, parts.days, 1);
  text += u':';
  text::AppendDecimal(text, parts.hours, 2);
  text += u':';
  text::AppendDecimal(text, parts.minutes, 2);
  text += u':';
  text::AppendDecimal(text, parts.seconds, 2);
  text += decimalSeparator;
  text::AppendDecimal(text, parts.fraction, 7);
  return text;
}

std::u16string Format(TimeSpan span, std::u16string_view format, std::u16string_view decimalSeparator) {
  if (format.empty()) return Constant(span);
  // A single character is always a standard format, never a pattern: "h" is refused, while "%h"
  // has two characters and reaches Custom.
  if (format.size() == 1) {
    switch (format[0]) {
      case u'c':
      case u't':
      case u'T': return Constant(span);
      case u'g': return ShortGeneral(span, decimalSeparator);
      case u'G': return LongGeneral(span, decimalSeparator);
      default: ThrowInvalidFormat();
    }
  }
  return Custom(span, format);
}

TimeSpan Parse(std::u16string_view text, std::u16string_view decimalSeparator) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsWhite(text[begin])) ++begin;
  while (end > begin && IsWhite(text[end - 1])) --end;
  text = text.substr(begin, end - begin);
  bool negative = false;
  if (!text.empty() && text[0] == u'-') {
    negative = true;
    // White space is trimmed before the sign only, so "- 5" still holds a space that Tokenize
    // rejects.
    text.remove_prefix(1);
  }
  if (text.empty()) ThrowBadText();

  const std::vector<Token> tokens = Tokenize(text, decimalSeparator);
  // Alternate number, separator, number, ...: an even count or a separator in a
  // number's place is malformed.
  if (tokens.size() % 2 == 0) ThrowBadText();
  // At most 17 tokens, so at most 9 numbers.
  std::array<Token, 9> n{};
  std::size_t numberCount = 0;
  std::u16string separators;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const bool wantNumber = i % 2 == 0;
    // The even count above misses texts such as ":5:", which has three tokens but starts with a
    // separator.
    if (wantNumber != (tokens[i].kind == Token::Number)) ThrowBadText();
    if (wantNumber) {
      n[numberCount++] = tokens[i];
    } else {
      separators += tokens[i].separator[0];
    }
  }

  std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  // The separators in order identify the layout. A lone number counts as days, so "5" is five
  // days, while "1.5" gives "." and matches no layout.
  if (separators.empty()) {
    days = n[0].value;
  } else if (separators == u":") {  // h:m
    hours = n[0].value, minutes = n[1].value;
  } else if (separators == u"::") {  // h:m:s
    hours = n[0].value, minutes = n[1].value, seconds = n[2].value;
  } else if (separators == u"::.") {  // h:m:s.f
    hours = n[0].value, minutes = n[1].value, seconds = n[2].value, fraction = FractionTicks(n[3]);
  } else if (separators == u".:") {  // d.h:m
    days = n[0].value, hours = n[1].value, minutes = n[2].value;
  } else if (separators == u".::") {  // d.h:m:s
    days = n[0].value, hours = n[1].value, minutes = n[2].value, seconds = n[3].value;
  } else if (separators == u".::.") {  // d.h:m:s.f
    days = n[0].value, hours = n[1].value, minutes = n[2].value, seconds = n[3].value;
    fraction = FractionTicks(n[4]);
  } else if (separators == u":::") {  // d:h:m:s, the general form
    days = n[0].value, hours = n[1].value, minutes = n[2].value, seconds = n[3].value;
  } else if (separators == u":::.") {  // d:h:m:s.f
    days = n[0].value, hours = n[1].value, minutes = n[2].value, seconds = n[3].value;
    fraction = FractionTicks(n[4]);
  } else {
    ThrowBadText();
  }
  // Applies to a lone or leading number too: "24:00" is refused, while "24" means 24 days.
  if (days > 10675199 || hours > 23 || minutes > 59 || seconds > 59) ThrowElementTooLarge();

  // With the fields at their limits the sum is about 9.2234 * 10^18, above 2^63 but well within 64
  // unsigned bits, so it can't wrap before the test below.
  const std::uint64_t magnitude =
      ((days * 24 + hours) * 60 + minutes) * 60 * static_cast<std::uint64_t>(TimeSpan::kTicksPerSecond) +
      seconds * static_cast<std::uint64_t>(TimeSpan::kTicksPerSecond) + fraction;
  // The day limit alone isn't enough: "10675199.03:00:00" passes the field checks but exceeds the
  // range. A negative span may be one tick larger in magnitude.
  if (magnitude > (negative ? kMagnitudeOfMin : kMagnitudeOfMin - 1)) ThrowElementTooLarge();
  // Subtracting in unsigned arithmetic lets a magnitude of 2^63 become MinValue without a signed
  // overflow.
  return TimeSpan{negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude)};
}

}  // namespace timespan_text
}  // namespace torvi
