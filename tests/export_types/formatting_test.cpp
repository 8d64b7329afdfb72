// The culture seam: shortest float texts, numeric format strings on integers, and that
// every culture-bound piece comes from the number-format data handed in.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "export_types/formatting.h"
#include "foundation/errors.h"
#include "foundation/text/utf.h"

namespace torvi::types {
namespace {

// Checks the number formatting and parsing functions directly, without handles or exports, mostly
// by tables of input and expected text. Results are turned into UTF-8 so that they compare with
// plain string literals and print readably on failure. Where no number-format data is passed, the
// default applies; one test passes altered data to show that signs, separators and symbols are
// taken from it. The tables pin down rounding, widths and the limits between one notation and
// another.
std::string Utf8(const std::u16string& text) { return text::Utf16ToUtf8(text); }

TEST(FormattingTest, SingleIsShortestRoundTripWithExponentOutsidePlainRange) {
  const float inf = std::numeric_limits<float>::infinity();
  // The rows fix where the notation changes: 0.0001 and 100000000 stay plain, while 0.00001 and
  // 1e9 take an exponent of at least two digits. Digits stop when they identify the float, so
  // 123456789, stored as 123456792, prints as 12345679 and a filling zero. 16777217 is no float
  // and is already 16777216. Zero keeps its sign, NaN drops it.
  const std::vector<std::pair<float, std::string>> rows = {
      {1.5f, "1.5"},
      {-0.25f, "-0.25"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {1.5e-5f, "1.5E-05"},
      {100000000.0f, "100000000"},
      {1e9f, "1E+09"},
      {123456789.0f, "123456790"},
      {0.1f, "0.1"},
      {16777217.0f, "16777216"},
      {FLT_MAX, "3.4028235E+38"},
      {FLT_TRUE_MIN, "1E-45"},
      {1e10f, "1E+10"},
      {-2.5e-7f, "-2.5E-07"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {inf, "Infinity"},
      {-inf, "-Infinity"},
      {std::nanf(""), "NaN"},
      {-std::nanf(""), "NaN"},
  };
  for (const auto& [value, expected] : rows) EXPECT_EQ(Utf8(FormatSingle(value)), expected) << value;
}

TEST(FormattingTest, EveryCultureBoundPieceComesFromTheFormatData) {
  NumberFormatInfo other;
  other.negativeSign = u"\u2212";
  other.positiveSign = u"\u002b\u002b";
  other.numberDecimalSeparator = u",";
  other.numberGroupSeparator = u"\u00a0";
  other.nanSymbol = u"n/a";
  EXPECT_EQ(Utf8(FormatSingle(-1.5f, other)), "\u22121,5");
  EXPECT_EQ(Utf8(FormatSingle(1.5e-5f, other)), "1,5E\u221205");
  // The exponent's plus comes from the data too, so the two-character sign gives "1E", "++", "09".
  EXPECT_EQ(Utf8(FormatSingle(1e9f, other)), "1E++09");
  EXPECT_EQ(Utf8(FormatSingle(std::nanf(""), other)), "n/a");
  EXPECT_EQ(Utf8(FormatInteger(-42, other)), "\u221242");
  EXPECT_EQ(Utf8(FormatInteger(1234567, u"N1", 32, other)), "1\u00a0234\u00a0567,0");
  std::int64_t value = 0;
  EXPECT_EQ(ParseInteger(u"\u22125", -10, 10, value, other), ParseStatus::Ok);
  EXPECT_EQ(value, -5);
  // With another negative sign in the data the ASCII hyphen is no sign at all, so the text is
  // malformed, not merely out of range.
  EXPECT_EQ(ParseInteger(u"-5", -10, 10, value, other), ParseStatus::BadFormat);
}

TEST(FormattingTest, StandardFormats) {
  struct Row {
    std::int64_t value;
    const char16_t* format;
    // The width decides how a negative value looks in hexadecimal: -1 is FF with 8 bits and
    // ffffffff with 32.
    int bits;
    const char* expected;
  };
  // Halves round away from zero on the decimal digits: 255 as G2 is 2.55E+02 and gives 2.6E+02. A
  // carry may lengthen the number, as 999 in G2 becomes 1E+03. G3 has room for all three digits
  // and stays plain. E writes at least three exponent digits, G two. P multiplies by 100 first.
  const std::vector<Row> rows = {
      {255, u"X2", 8, "FF"},          {10, u"x", 8, "a"},
      {10, u"X4", 8, "000A"},         {-1, u"X", 8, "FF"},
      {-1, u"x", 32, "ffffffff"},     {7, u"D3", 8, "007"},
      {-7, u"D3", 32, "-007"},        {255, u"d", 8, "255"},
      {255, u"N", 8, "255.00"},       {1234567, u"N0", 32, "1,234,567"},
      {-1234, u"n1", 32, "-1,234.0"}, {255, u"F1", 8, "255.0"},
      {255, u"F", 8, "255.00"},       {255, u"E2", 8, "2.55E+002"},
      {255, u"e0", 8, "3e+002"},      {255, u"E", 8, "2.550000E+002"},
      {0, u"E1", 8, "0.0E+000"},      {255, u"G", 8, "255"},
      {255, u"G2", 8, "2.6E+02"},     {255, u"g1", 8, "3e+02"},
      {255, u"G3", 8, "255"},         {999, u"G2", 32, "1E+03"},
      {255, u"P0", 8, "25,500 %"},    {-1, u"P1", 32, "-100.0 %"},
      {255, u"C", 8, "\u00a4255.00"}, {-5, u"C0", 32, "(\u00a45)"},
      {255, u"X000", 8, "FF"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Utf8(FormatInteger(row.value, row.format, row.bits)), row.expected) << Utf8(row.format);
  }
}

TEST(FormattingTest, CustomFormats) {
  struct Row {
    std::int64_t value;
    const char16_t* format;
    const char* expected;
  };
  // A comma after the digits divides by 1000 before rounding: 1500 gives 2, 1499 gives 1. The
  // section is chosen with the rounded value in mind, so 400 in "0,;0;zero" becomes 0 and takes
  // the zero section. An empty negative section falls back to the first, with the sign added. In
  // "#0#" places after the first 0 are filled as well, hence "05".
  const std::vector<Row> rows = {
      {42, u"0000", "0042"},
      {1234, u"#,##0.00", "1,234.00"},
      {5, u"0.##", "5"},
      {5, u"0.0#", "5.0"},
      {0, u"#", ""},
      {0, u"0", "0"},
      {-5, u"0;(0);zero", "(5)"},
      {0, u"0;(0);zero", "zero"},
      {5, u"0;(0);zero", "5"},
      {-5, u"0;;zero", "-5"},
      {-5, u"0", "-5"},
      {1500, u"0,", "2"},
      {1499, u"0,", "1"},
      {1234567, u"0,,", "1"},
      {400, u"0,;0;zero", "zero"},
      {5, u"0%", "500%"},
      {5, u"0\u2030", "5000\u2030"},
      {5, u"'#'0", "#5"},
      {5, u"\"x;y\"0", "x;y5"},
      {5, u"\\#0", "#5"},
      {255, u"0E+00", "3E+02"},
      {255, u"0.0e0", "2.6e2"},
      {255, u"00E-0", "26E1"},
      {1234, u"00-00", "12-34"},
      {123456, u"#", "123456"},
      {5, u"ABC", "ABC"},
      {-5, u"ABC", "-ABC"},
      {5, u"#0#", "05"},
      {5, u".00", "5.00"},
      {5, u"0.00.0", "5.000"},
      {5, u"0E", "5E"},
      {5, u"0 'open", "5 open"},
      {5, u"0;(0);zero;ignored", "5"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Utf8(FormatInteger(row.value, row.format, 32)), row.expected) << Utf8(row.format);
}

TEST(FormattingTest, InvalidStandardFormatsFail) {
  // Letters that integers don't support and precisions that are too large must throw. The last one
  // has more digits than an integer holds and must not wrap into an acceptable number.
  for (const char16_t* format : {u"Q", u"R", u"Z5", u"X1000", u"D99999999999999999999"}) {
    EXPECT_THROW(FormatInteger(1, format, 32), FormatException) << Utf8(format);
  }
}

TEST(FormattingTest, IntegerParseRangeEdges) {
  struct Row {
    const char16_t* text;
    std::int64_t min, max;
    ParseStatus status;
    // Meaningful only where the status is Ok; the other rows carry a 0 that is not compared.
    std::int64_t value;
  };
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  // The first rows sit on both 64-bit limits and one past each. The smallest value has a magnitude
  // that no positive int64 can hold, so it tests that the sign is taken into account in time. -21
  // is well formed but below the caller's minimum, which is Overflow and not BadFormat.
  const std::vector<Row> rows = {
      {u"9223372036854775807", kMin, kMax, ParseStatus::Ok, kMax},
      {u"-9223372036854775808", kMin, kMax, ParseStatus::Ok, kMin},
      {u"9223372036854775808", kMin, kMax, ParseStatus::Overflow, 0},
      {u"-9223372036854775809", kMin, kMax, ParseStatus::Overflow, 0},
      {u"18446744073709551626", kMin, kMax, ParseStatus::Overflow, 0},  // 2^64 + 10 must not wrap to 10
      {u" \v-12\f ", -20, 20, ParseStatus::Ok, -12},
      {u"-21", -20, 20, ParseStatus::Overflow, 0},
      {u"12a", -20, 20, ParseStatus::BadFormat, 0},
  };
  for (const auto& row : rows) {
    std::int64_t value = 0;
    EXPECT_EQ(ParseInteger(row.text, row.min, row.max, value), row.status) << Utf8(row.text);
    if (row.status == ParseStatus::Ok) {
      EXPECT_EQ(value, row.value);
    }
  }
}

}  // namespace
}  // namespace torvi::types
