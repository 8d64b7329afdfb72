// The one scanner of number texts: how a grammar's pieces are read, and the values a
// scanned number gives. How each reader of the library uses it is in
// tests/export_types/number_texts_test.cpp.
#include "foundation/text/number_scanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/text/utf.h"

namespace torvi::text {
namespace {

// "-|digits|integer digits|exponent" of a scan, or "none".
std::string Parts(std::u16string_view text, const NumberGrammar& grammar) {
  const auto number = ScanNumber(text, grammar);
  if (!number) return "none";
  return std::string(number->negative ? "-" : "+") + "|" + number->digits + "|" +
         std::to_string(number->integerDigits) + "|" + std::to_string(number->exponent);
}

TEST(NumberScanner, EachPieceOfTheGrammarIsReadAsItIsWritten) {
  // A culture with signs and separators of more than one unit, the group separator a
  // no-break space, the decimal separator a comma.
  const NumberGrammar wide{u"neg", u"pos", u"-", u",", u"\u00a0", true};
  // Where group and decimal separator are the same unit, the decimal separator wins.
  const NumberGrammar same{u"-", u"+", {}, u",", u",", true};
  // No decimal separator: no group separator is taken either.
  const NumberGrammar noPoint{u"-", u"+", {}, {}, u",", true};
  struct Row {
    const NumberGrammar* grammar;
    std::u16string text;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {&kIntegerGrammar, u"-012", "-|012|3|0"},
      {&kIntegerGrammar, u"+7", "+|7|1|0"},
      {&kIntegerGrammar, u"1.0", "none"},
      {&kIntegerGrammar, u"1e3", "none"},
      {&kIntegerGrammar, u" 1", "none"},  // nothing is trimmed
      {&kFloatGrammar, u"12.50e-3", "+|1250|2|-3"},
      {&kFloatGrammar, u".5", "+|5|0|0"},
      {&kFloatGrammar, u"5.", "+|5|1|0"},
      {&kFloatGrammar, u"1,000", "none"},
      {&kFloatGrammar, u"1e99999999999999999999", "+|1|1|1000000000000000"},  // saturated
      {&kFloatGrammar, u"1e-99999999999999999999", "+|1|1|-1000000000000000"},
      {&kGroupedFloatGrammar, u"1,234,5.6", "+|123456|5|0"},
      {&kGroupedFloatGrammar, u",1", "none"},     // a group separator only after a digit
      {&kGroupedFloatGrammar, u"1.2,3", "none"},  // and only among the integer digits
      {&wide, u"neg1\u00a0000,5", "-|10005|4|0"},
      {&wide, u"-1 000,5", "-|10005|4|0"},  // the hyphen-minus and a typed space
      {&wide, u"pos1\u202f0", "+|10|2|0"},
      {&wide, u"ne1", "none"},
      {&wide, u"1e-2", "+|1|1|-2"},
      {&wide, u"1eneg2", "+|1|1|-2"},  // the exponent takes the grammar's signs too
      {&wide, u"1epos2", "+|1|1|2"},
      {&same, u"1,5", "+|15|1|0"},
      {&noPoint, u"1,000", "none"},
      {&noPoint, u"1000", "+|1000|4|0"},
  };
  for (const Row& row : rows) EXPECT_EQ(Parts(row.text, *row.grammar), row.expected) << Utf16ToUtf8(row.text);
}

TEST(NumberScanner, SplitSignReadsTheNegativeSignFirst) {
  const NumberGrammar grammar{u"--", u"-", {}, u".", {}, true};
  EXPECT_TRUE(SplitSign(u"--1", grammar).negative);
  EXPECT_EQ(SplitSign(u"--1", grammar).rest, u"1");
  EXPECT_FALSE(SplitSign(u"-1", grammar).negative);
  EXPECT_EQ(SplitSign(u"-1", grammar).rest, u"1");
  EXPECT_EQ(SplitSign(u"1", grammar).rest, u"1");
  // An empty sign is no sign.
  const NumberGrammar signless{{}, {}, {}, u".", {}, true};
  EXPECT_EQ(SplitSign(u"-1", signless).rest, u"-1");
}

TEST(NumberScanner, WholeNumbersOutsideTheRangeAreNoneHoweverLong) {
  struct Row {
    std::u16string text;
    std::int64_t min, max;
    std::optional<std::int64_t> expected;
  };
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  const std::vector<Row> rows = {
      {u"9223372036854775807", kMin, kMax, kMax},
      {u"-9223372036854775808", kMin, kMax, kMin},
      {u"9223372036854775808", kMin, kMax, std::nullopt},
      {u"-9223372036854775809", kMin, kMax, std::nullopt},
      {u"18446744073709551626", kMin, kMax, std::nullopt},  // 2^64 + 10 must not wrap to 10
      {u"000000000000000000000000000042", kMin, kMax, 42},
      {u"-0", 0, 0, 0},
      {u"32768", -32768, 32767, std::nullopt},
      {u"-32768", -32768, 32767, -32768},
  };
  for (const Row& row : rows) {
    const auto number = ScanNumber(row.text, kIntegerGrammar);
    ASSERT_TRUE(number) << Utf16ToUtf8(row.text);
    EXPECT_EQ(number->ToInteger(row.min, row.max), row.expected) << Utf16ToUtf8(row.text);
  }
}

TEST(NumberScanner, DoublesPastTheRangeSaturateAndSaySo) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    std::u16string text;
    double expected;
    bool outOfRange;
  };
  const std::vector<Row> rows = {
      {u"1.5", 1.5, false},
      {u"-0", -0.0, false},
      {u"0e999999999", 0, false},  // zero is in range whatever its exponent
      {u"1e308", 1e308, false},
      {u"1.7976931348623157e308", 1.7976931348623157e308, false},
      {u"1.7976931348623159e308", inf, true},
      {u"-1e309", -inf, true},
      {u"4.9e-324", 4.9e-324, false},  // the smallest subnormal is a value
      {u"2e-324", 0, true},
      {u"-1e-400", -0.0, true},
      {u"0.000000000000000000000000000000000000000001e42", 1, false},
      // Digits far past the double range that an exponent brings back.
      {u"1" + std::u16string(500, u'0') + u"e-500", 1, false},
      {u"0." + std::u16string(500, u'0') + u"1e501", 1, false},
      {u"1e99999999999999999999", inf, true},
      {u"1" + std::u16string(600, u'0') + u"e-99999999999999999999", 0, true},
  };
  for (const Row& row : rows) {
    const auto number = ScanNumber(row.text, kFloatGrammar);
    ASSERT_TRUE(number) << Utf16ToUtf8(row.text);
    bool outOfRange = !row.outOfRange;
    const double value = number->ToDouble(&outOfRange);
    EXPECT_EQ(value, row.expected) << Utf16ToUtf8(row.text);
    EXPECT_EQ(std::signbit(value), std::signbit(row.expected)) << Utf16ToUtf8(row.text);
    EXPECT_EQ(outOfRange, row.outOfRange) << Utf16ToUtf8(row.text);
  }
}

}  // namespace
}  // namespace torvi::text
