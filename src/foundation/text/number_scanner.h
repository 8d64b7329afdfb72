#pragma once
// The one scanner of decimal number texts. Every reader of numbers in the library goes
// through it: the invariant float text, the settings and engine-answer numbers, the
// late-bound parameter items, the value exports under a culture and the JSON reader.
// What they differ in on purpose (the signs, the separators, whether a fraction and
// an exponent may follow) is the grammar they hand in; what they make of a value out of
// range (an error, an infinity, nothing) is theirs, as are the white space they trim
// and the words ("Infinity", "NaN") they take, which differ between them too.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvi::text {

struct NumberGrammar {
  // The signs a number may start with; an empty one is not a sign.
  std::u16string_view negativeSign = u"-";
  std::u16string_view positiveSign = u"+";
  // Read as the negative sign too: the hyphen-minus, where a culture writes U+2212.
  std::u16string_view otherNegativeSign;
  // What comes before the fraction digits; empty: whole numbers only.
  std::u16string_view decimalSeparator = u".";
  // What may stand between the integer digits once one has been read; empty: nothing.
  // A no-break space also stands for the spaces people type in its place.
  std::u16string_view groupSeparator;
  // An exponent: 'e' or 'E', a sign ('+', '-' or the grammar's own) and digits.
  bool exponent = true;
};

// Whole numbers with a leading '+' or '-'.
inline constexpr NumberGrammar kIntegerGrammar{u"-", u"+", {}, {}, {}, false};
// Numbers with a point and an exponent, no group separators.
inline constexpr NumberGrammar kFloatGrammar{};
// The same with ',' between the integer digits.
inline constexpr NumberGrammar kGroupedFloatGrammar{u"-", u"+", {}, u".", u",", true};

// A number text taken apart; ToInteger and ToDouble give its value.
struct ScannedNumber {
  bool negative = false;
  std::string digits;              // ASCII: the integer digits, then the fraction digits
  std::int64_t integerDigits = 0;  // how many of the digits stand before the point
  std::int64_t exponent = 0;       // saturated far beyond any double's exponent

  // The value of a whole number (read with a grammar without a fraction or an
  // exponent) when it lies within [min, max]; none when it lies outside, however many
  // digits it has.
  std::optional<std::int64_t> ToInteger(std::int64_t min, std::int64_t max) const;
  // The nearest double. Beyond the double range the value becomes an infinity and
  // below it a zero, each keeping the sign; outOfRange, when given, tells which.
  double ToDouble(bool* outOfRange = nullptr) const;
};

// A leading sign split off as the grammar reads it: the negative sign first.
struct SignedText {
  bool negative = false;
  std::u16string_view rest;
};
SignedText SplitSign(std::u16string_view text, const NumberGrammar& grammar);

// The number the whole text spells in the grammar, or none. Nothing is trimmed.
std::optional<ScannedNumber> ScanNumber(std::u16string_view text, const NumberGrammar& grammar);

}  // namespace torvi::text
