// Double texts: shortest round-trip digits against Python's repr, a million bit
// patterns read back exactly, standard and custom formats under five cultures against
// ICU where ICU has the same pattern, and the parsing rules.
#include <gtest/gtest.h>

#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export_types/formatting.h"
#include "export_types/numbers.h"
#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "foundation/values/culture_info.h"

namespace torvi::types {
namespace {

std::string U8(const std::u16string& text) { return text::Utf16ToUtf8(text); }
const NumberFormatInfo& Nfi(const char16_t* culture) { return *CultureInfo::GetCultureInfo(culture)->NumberFormat(); }
const NumberFormatInfo& Invariant() { return NumberFormatInfo::Invariant(); }

// Bit comparison keeps 0.0 and -0.0 apart, which == would not. NaN is the exception: two NaNs
// match whatever their sign and payload, since text carries neither.
bool SameDouble(double a, double b) {
  return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A number text reduced to its significant digits and decimal exponent, so that "1e+16",
// "1E+16" and "10000000000000000" compare equal: {"1", 16}.
std::pair<std::string, int> Significant(std::string text) {
  // The sign is dropped here, so a caller that cares about it has to compare it separately, as the
  // repr test does.
  if (!text.empty() && text[0] == '-') text.erase(0, 1);
  int exponent = 0;
  // The exponent is cut off before the digits are scanned; otherwise its letter and digits would
  // be collected as significant digits and the default point position would be too far right. For
  // "1E-05" this leaves "1" with exponent -5.
  if (const auto e = text.find_first_of("eE"); e != std::string::npos) {
    exponent = std::stoi(text.substr(e + 1));
    text.resize(e);
  }
  std::string digits;
  // Without a '.', the decimal point stands after the last digit, so the text length is its
  // position.
  int point = static_cast<int>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '.') {
      point = static_cast<int>(i);
    } else {
      digits += text[i];
    }
  }
  // Leading zeros are counted before they are erased because each one moves the first significant
  // digit a place to the right.
  std::size_t lead = 0;
  while (lead < digits.size() && digits[lead] == '0') ++lead;
  digits.erase(0, lead);
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  // Zero has no significant digit left after trimming, so every spelling of it ("0", "-0.0",
  // "0E5") becomes the same pair.
  if (digits.empty()) return {"0", 0};
  // The result is the power of ten of the first significant digit. For "0.00012" the point is at 1
  // and four zeros lead, so 0 + 1 - 4 - 1 = -4. For "10000000000000000" the point is at 17, giving
  // 16.
  return {digits, exponent + point - static_cast<int>(lead) - 1};
}

TEST(DoubleTextTest, ShortestDigitsEqualPythonRepr) {
  std::ifstream in(TORVI_SOURCE_DIR "/tests/export_types/data/double_repr.txt");
  ASSERT_TRUE(in) << "fixture missing";
  std::string hex, repr;
  int rows = 0;
  while (in >> hex >> repr) {
    // The fixture stores each value as the hex of its 64 bits, so the input is exact and does not
    // depend on any decimal parser.
    const double value = std::bit_cast<double>(std::stoull(hex, nullptr, 16));
    const std::string ours = U8(FormatDouble(value, Invariant()));
    ++rows;
    // NaN and the infinities are spelled differently by Python and have no digits, so they are
    // settled before Significant, whose digit scan would make nonsense of them.
    if (repr == "nan") {
      EXPECT_EQ(ours, "NaN");
      continue;
    }
    if (repr == "inf" || repr == "-inf") {
      EXPECT_EQ(ours, repr == "inf" ? "Infinity" : "-Infinity");
      continue;
    }
    EXPECT_EQ(ours[0] == '-', repr[0] == '-') << hex;
    // Only digits and magnitude are compared, because the layouts differ: Python writes 1e+16
    // where FormatDouble still writes 10000000000000000.
    EXPECT_EQ(Significant(ours), Significant(repr)) << hex << " ours " << ours << " python " << repr;
    EXPECT_EQ(U8(FormatDouble(value, u"R", Invariant())), ours);
  }
  // The read loop ends quietly at a malformed or missing row, so without this count a truncated
  // fixture would pass.
  EXPECT_EQ(rows, 10000);
}

TEST(DoubleTextTest, AMillionBitPatternsReadBackExactly) {
  // The fixed seed makes each run produce the same patterns, so a reported failure can be
  // reproduced.
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  const auto next = [&state] {  // splitmix64
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  };
  int failures = 0;
  // Stopping at ten failures keeps a broken formatter from flooding the log. Every fourth pattern
  // is used raw; the other three are steered into ranges that uniform bits seldom or never reach.
  for (int i = 0; i < 1'000'000 && failures < 10; ++i) {
    std::uint64_t bits = next();
    // The mask keeps the sign and the 52 fraction bits and clears the exponent field.
    if (i % 4 == 1) bits &= 0x800FFFFFFFFFFFFFull;  // subnormals
    if (i % 4 == 2) bits |= 0x7FF0000000000000ull;  // NaNs and infinities
    // The exponent field becomes 1000 to 1099, which is 2^-23 up to just under 2^77, or about 1e-7
    // to 1e23. That range spans both switches between plain and exponent text. The top bits
    // choosing the exponent are read from the old value before it is overwritten.
    if (i % 4 == 3) bits = (bits & 0x800FFFFFFFFFFFFFull) | (std::uint64_t{1000 + (bits >> 54) % 100} << 52);
    const double value = std::bit_cast<double>(bits);
    for (const char16_t* format : {u"", u"R"}) {
      const std::u16string text = FormatDouble(value, format, Invariant());
      double back = 0;
      // A text that fails to parse counts as a failure just like one that reads back as another
      // value. SameDouble also catches a lost minus sign on zero.
      if (!ParseDouble(text, back, Invariant()) || !SameDouble(value, back)) {
        ++failures;
        ADD_FAILURE() << std::hex << bits << " gave " << U8(text);
      }
    }
  }
  // Both zeros, the smallest subnormals and the largest finite value are listed because random
  // bits would practically never hit them.
  for (double special : {0.0, -0.0, 5e-324, -5e-324, 1.7976931348623157e308}) {
    // Starting from 1 ensures that a parse which leaves the output untouched cannot pass for zero.
    double back = 1;
    ASSERT_TRUE(ParseDouble(FormatDouble(special, Invariant()), back, Invariant()));
    EXPECT_TRUE(SameDouble(back, special)) << special;
  }
}

TEST(DoubleTextTest, TextFormChoosesPlainOrExponentByPosition) {
  struct Row {
    double value;
    const char* expected;
  };
  // The rows pin both switch points: 1e16 is plain and 1e17 is not, 0.0001 is plain and 0.00001 is
  // not. Exponents have at least two digits. 12345678901234567 lies above 2^53, where doubles are
  // 2 apart, so the literal itself is already ...568.
  const Row rows[] = {
      {0.1, "0.1"},
      {1234.5, "1234.5"},
      {1e16, "10000000000000000"},
      {1e17, "1E+17"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.0 / 3, "0.3333333333333333"},
      {-1.5e-300, "-1.5E-300"},
      {0.0, "0"},
      {-0.0, "-0"},
      {123456789012345678.0, "1.2345678901234568E+17"},
      {12345678901234567.0, "12345678901234568"},
      {5e-324, "5E-324"},
      {1.7976931348623157e308, "1.7976931348623157E+308"},
      {100, "100"},
  };
  for (const auto& row : rows) EXPECT_EQ(U8(FormatDouble(row.value, Invariant())), row.expected) << row.value;
  EXPECT_EQ(U8(FormatDouble(-1.5, Nfi(u"de-DE"))), "-1,5");
  EXPECT_EQ(U8(FormatDouble(-1.5e-300, Nfi(u"fr-FR"))), "-1,5E-300");
  // HUGE_VAL is infinity here; the culture supplies the symbol, while the minus sign is put in
  // front as for any number.
  EXPECT_EQ(U8(FormatDouble(-HUGE_VAL, Nfi(u"ja-JP"))), "-\u221e");
  EXPECT_EQ(U8(FormatDouble(std::nan(""), Nfi(u"en-US"))), "NaN");
}

// Formats whose digits and layout are ours, checked by hand (invariant culture).
TEST(DoubleTextTest, StandardAndCustomFormatsUnderTheInvariantCulture) {
  struct Row {
    double value;
    const char16_t* format;
    const char* expected;
  };
  // Ties round away from zero on the exact binary value: 0.125 and 2.5 are real ties and go up to
  // 0.13 and 3, but 1.005 is stored slightly below itself and gives 1.00. A negative that rounds
  // to zero keeps its sign under F2, while a custom format picks its zero section after rounding,
  // so 0.0001 gives "zero". Custom formats also carry fewer digits than G17: 0.1 + 0.2 loses its
  // final 4. NaN and infinities ignore the format.
  const Row rows[] = {
      {1234.5678, u"F2", "1234.57"},
      {1234.5678, u"N", "1,234.57"},
      {1234.5678, u"N0", "1,235"},
      {0.125, u"F2", "0.13"},
      {1.005, u"F2", "1.00"},
      {-0.001, u"F2", "-0.00"},
      {-0.0, u"F1", "-0.0"},
      {0.5, u"F0", "1"},
      {2.5, u"F0", "3"},
      {1234.5678, u"E", "1.234568E+003"},
      {1234.5678, u"e2", "1.23e+003"},
      {0.0, u"E2", "0.00E+000"},
      {1234.5678, u"G", "1234.5678"},
      {1234.5678, u"G3", "1.23E+03"},
      {0.1, u"G17", "0.10000000000000001"},
      {1e-5, u"g", "1e-05"},
      {1e-5, u"G5", "1E-05"},
      {1e-4, u"G5", "0.0001"},
      {1.2345e-5, u"g3", "1.23e-05"},
      {0.25, u"P", "25.00 %"},
      {-0.25, u"P0", "-25 %"},
      {1234.5, u"C", "\u00a41,234.50"},
      {-1234.5, u"C0", "(\u00a41,235)"},
      {0.1, u"R", "0.1"},
      {1e21, u"F0", "1000000000000000000000"},
      {1e21, u"N2", "1,000,000,000,000,000,000,000.00"},
      {0.1 + 0.2, u"0.00000000000000000", "0.30000000000000000"},
      {1234.5678, u"#,##0.0", "1,234.6"},
      {-1234.5678, u"0.00;(0.00)", "(1234.57)"},
      {0.0001, u"0.###;-0.###;zero", "zero"},
      {1234.5678, u"0.00E+00", "1.23E+03"},
      {0.5, u"0%", "50%"},
      {std::nan(""), u"F2", "NaN"},
      {HUGE_VAL, u"#,##0", "Infinity"},
      {-HUGE_VAL, u"E3", "-Infinity"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(U8(FormatDouble(row.value, row.format, Invariant())), row.expected) << U8(row.format);
  }
}

TEST(DoubleTextTest, BadFormatsFailWithTheirIdentifier) {
  const std::u16string longCustom(2000, u'%');
  // D and X2 are rejected for doubles, Q is no specifier, F1000 is one past the precision cap, and
  // the 2000 percent signs form an overlong custom format.
  for (std::u16string format :
       {std::u16string(u"D"), std::u16string(u"X2"), std::u16string(u"Q"), std::u16string(u"F1000"), longCustom}) {
    try {
      FormatDouble(1.5, format, Invariant());
      ADD_FAILURE() << U8(format).substr(0, 20);
    } catch (const FormatException& e) {
      // The identifier with its comma and space is 29 characters long; whatever follows it in the
      // message is not checked.
      EXPECT_EQ(std::string(e.what()).substr(0, 29), "Argument_BadFormatSpecifier, ") << U8(format).substr(0, 20);
    }
  }
  // The precision cap still allows 999 digits.
  EXPECT_EQ(FormatDouble(1.0, u"F999", Invariant()).size(), 1001u);
}

// ICU formats the same patterns: N, F, E, P and C against DecimalFormat patterns with
// rounding half away from zero. The values avoid ties below the shortest digits, where
// ICU rounds the shortest digits and we round the exact binary value.
TEST(DoubleTextTest, FormatsUnderCulturesMatchIcu) {
  struct Format {
    const char16_t* ours;
    const char* icuPattern;  // empty: the culture's own percent or currency pattern
    int style;               // 0 decimal pattern, 1 percent, 2 currency
    int fraction;
  };
  // A fraction of -1 leaves ICU's own digit counts alone. The currency row relies on this, since
  // the number of decimals belongs to the culture's currency: two for the euro, none for the yen.
  const Format formats[] = {
      {u"N2", "#,##0.00", 0, 2},
      {u"N0", "#,##0", 0, 0},
      {u"F3", "0.000", 0, 3},
      {u"E3", "0.000E+000", 0, 3},
      {u"P1", "", 1, 1},
      {u"C", "", 2, -1},
      {u"#,##0.0##", "#,##0.0##", 0, -1},
      {u"000.00", "000.00", 0, -1},
  };
  const double values[] = {0.0, 1234567.891, -0.5, 0.125, 1e21, 123.456, -98765.4321, 0.000123, 42.0};
  for (const char16_t* culture : {u"en-US", u"de-DE", u"fr-FR", u"ja-JP"}) {
    const auto info = CultureInfo::GetCultureInfo(culture);
    const NumberFormatInfo& nfi = *info->NumberFormat();
    for (const auto& format : formats) {
      UErrorCode status = U_ZERO_ERROR;
      std::unique_ptr<icu::NumberFormat> icuFormat;
      if (format.style == 1) {
        icuFormat.reset(icu::NumberFormat::createPercentInstance(info->Locale(), status));
      } else if (format.style == 2) {
        icuFormat.reset(icu::NumberFormat::createCurrencyInstance(info->Locale(), status));
      } else {
        icuFormat.reset(icu::NumberFormat::createInstance(info->Locale(), status));
        // createInstance returns the base type, and only DecimalFormat can take a pattern. The
        // pattern replaces the layout, but the separators stay those of the locale.
        dynamic_cast<icu::DecimalFormat&>(*icuFormat).applyPattern(icu::UnicodeString(format.icuPattern), status);
      }
      ASSERT_TRUE(U_SUCCESS(status));
      if (format.fraction >= 0) {
        icuFormat->setMinimumFractionDigits(format.fraction);
        icuFormat->setMaximumFractionDigits(format.fraction);
      }
      // ICU rounds ties to even by default, which would turn 0.125 under N2 into 0.12 instead of
      // 0.13. Its half-up mode goes away from zero for negatives too, so -0.5 under N0 becomes -1.
      icuFormat->setRoundingMode(icu::NumberFormat::kRoundHalfUp);
      for (double value : values) {
        icu::UnicodeString expected;
        icuFormat->format(value, expected);
        // The length is passed explicitly because an ICU string buffer need not end in a null
        // character.
        const std::u16string icuText(expected.getBuffer(), static_cast<std::size_t>(expected.length()));
        EXPECT_EQ(U8(FormatDouble(value, format.ours, nfi)), U8(icuText))
            << U8(culture) << " " << U8(format.ours) << " " << value;
      }
    }
  }
}

TEST(DoubleTextTest, IntegerFormatsUnderCulturesMatchIcu) {
  // hi-IN is included for its uneven groups: three digits, then pairs, as in 12,34,567. A
  // formatter with one fixed group size would fail there.
  for (const char16_t* culture : {u"en-US", u"de-DE", u"fr-FR", u"ja-JP", u"hi-IN"}) {
    const auto info = CultureInfo::GetCultureInfo(culture);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> icuFormat(icu::NumberFormat::createInstance(info->Locale(), status));
    ASSERT_TRUE(U_SUCCESS(status));
    icuFormat->setMaximumFractionDigits(0);
    // The minimum is the hard case: its magnitude does not fit in a signed 64-bit integer, so a
    // formatter that simply negates the value would overflow.
    for (std::int64_t value : {std::int64_t{0}, std::int64_t{-1234567}, std::int64_t{9876543210},
                               std::numeric_limits<std::int64_t>::min()}) {
      icu::UnicodeString expected;
      icuFormat->format(static_cast<int64_t>(value), expected);
      const std::u16string icuText(expected.getBuffer(), static_cast<std::size_t>(expected.length()));
      EXPECT_EQ(U8(FormatInteger(value, u"N0", 64, *info->NumberFormat())), U8(icuText)) << U8(culture) << value;
    }
  }
}

TEST(DoubleParseTest, SeparatorsSignsExponentsAndSymbolsOfEachCulture) {
  struct Row {
    const char16_t* culture;
    const char16_t* text;
    double expected;
  };
  const double inf = HUGE_VAL;
  // Out-of-range numbers still parse: 1e400 becomes infinity, 1e-400 becomes 0, and an exponent
  // too long for any integer type also gives infinity. A digit is needed on only one side of the
  // decimal separator. French text may group with a narrow no-break, no-break or ordinary space.
  const Row rows[] = {
      {u"", u"1,234.5", 1234.5},
      {u"", u" \t-1.5e3\n", -1500},
      {u"", u"+.5", 0.5},
      {u"", u"5.", 5},
      {u"", u"1E+2", 100},
      {u"", u"1e-2", 0.01},
      {u"", u"1e400", inf},
      {u"", u"-1e400", -inf},
      {u"", u"1e-400", 0},
      {u"", u"infinity", inf},
      {u"", u"-INFINITY", -inf},
      {u"", u"+Infinity", inf},
      {u"", u"0.1", 0.1},
      {u"", u"00000000000000000000000000001", 1},
      {u"", u"1e99999999999999999999999", inf},
      {u"en-US", u"1,234,567.25", 1234567.25},
      {u"en-US", u"\u221e", inf},
      {u"en-US", u"-\u221e", -inf},
      {u"de-DE", u"1.234,5", 1234.5},
      {u"de-DE", u"-0,25", -0.25},
      {u"de-DE", u"1,5E-3", 0.0015},
      {u"de-DE", u"1.5", 15},  // the group separator, not the decimal one
      {u"", u"-.5e1", -5},
      {u"", u"+1E+2", 100},
      {u"fr-FR", u"1\u202f234,5", 1234.5},
      {u"fr-FR", u"1 234,5", 1234.5},
      {u"fr-FR", u"1\u00a0234,5", 1234.5},
      {u"ja-JP", u"12,345.678", 12345.678},
  };
  for (const auto& row : rows) {
    double value = 0;
    ASSERT_TRUE(ParseDouble(row.text, value, Nfi(row.culture))) << U8(row.culture) << " " << U8(row.text);
    // The plain == also accepts a zero of the other sign, so the sign of a parsed zero needs its
    // own check below.
    EXPECT_TRUE(SameDouble(value, row.expected) || value == row.expected) << U8(row.text) << " gave " << value;
  }
  double value = 0;
  EXPECT_TRUE(ParseDouble(u"-0", value, Invariant()));
  // signbit is needed because -0.0 == 0.0 is true.
  EXPECT_TRUE(std::signbit(value));
  for (const char16_t* nan : {u"NaN", u"nan", u"+NaN", u"-nan", u" NAN "}) {
    EXPECT_TRUE(ParseDouble(nan, value, Invariant()) && std::isnan(value)) << U8(nan);
  }
}

TEST(DoubleParseTest, TextsThatAreNoNumberFail) {
  struct Row {
    const char16_t* culture;
    const char16_t* text;
  };
  // Parentheses, currency signs, trailing signs and hex are refused, as are an exponent without
  // digits, a second decimal separator and a group separator before the first digit. Separators
  // depend on the culture: "1,5,3" fails in German because the comma is the decimal separator
  // there.
  const Row rows[] = {
      {u"", u""},           {u"", u"   "},     {u"", u"0x1A"},
      {u"", u"(5)"},        {u"", u"\u00a45"}, {u"", u"5-"},
      {u"", u"e5"},         {u"", u"1e"},      {u"", u"--5"},
      {u"", u"1.2.3"},      {u"", u","},       {u"", u",5"},
      {u"", u"1 000"},      {u"", u"Inf"},     {u"", u"-+5"},
      {u"", u"1e+-2"},      {u"", u"."},       {u"de-DE", u"1.5.3,2,1"},
      {u"de-DE", u"1,5,3"}, {u"", u"+-5"},     {u"", u"++5"},
      {u"", u"-"},          {u"", u"+"},       {u"", u"1e5e5"},
      {u"", u"5e"},         {u"", u"1e5."},    {u"de-DE", u"1,5e1,5"},
  };
  for (const auto& row : rows) {
    double value = 0;
    EXPECT_FALSE(ParseDouble(row.text, value, Nfi(row.culture))) << U8(row.culture) << " " << U8(row.text);
  }
  // ParseDoubleText reports failure by throwing rather than returning false, and its message
  // carries the offending text.
  try {
    ParseDoubleText(u"1.2.3");
    ADD_FAILURE();
  } catch (const FormatException& e) {
    EXPECT_STREQ(e.what(), "Format_InvalidStringWithValue, 1.2.3");
  }
}

TEST(Int16ParseTest, RangeAndFormFailuresCarryTheirIdentifiers) {
  struct Row {
    const char16_t* text;
    int expected;  // 99999: Overflow_Int16, -99999: Format_InvalidStringWithValue
  };
  // Too many digits is still an overflow, not a format error, however long the number is. A
  // fraction, an exponent, a group separator or a space after the sign is a format error, even
  // when the value itself would fit, as with 1.0.
  const Row rows[] = {
      {u"32767", 32767},
      {u"-32768", -32768},
      {u" 42 ", 42},
      {u"+7", 7},
      {u"32768", 99999},
      {u"-32769", 99999},
      {u"99999999999999999999999", 99999},
      {u"1.0", -99999},
      {u"", -99999},
      {u"0x10", -99999},
      {u"1e2", -99999},
      {u"1,000", -99999},
      {u"- 5", -99999},
  };
  for (const auto& row : rows) {
    try {
      // Both markers lie outside the 16-bit range, so if a row meant to fail returns an in-range
      // number instead of throwing, this comparison fails.
      EXPECT_EQ(ParseInt16(row.text), row.expected) << U8(row.text);
    } catch (const OverflowException& e) {
      EXPECT_EQ(row.expected, 99999) << U8(row.text);
      EXPECT_STREQ(e.what(), "Overflow_Int16");
    } catch (const FormatException& e) {
      EXPECT_EQ(row.expected, -99999) << U8(row.text);
      // 29 characters is exactly the identifier's length, which leaves out the text quoted after
      // it.
      EXPECT_EQ(std::string(e.what()).substr(0, 29), "Format_InvalidStringWithValue");
    }
  }
}

TEST(DoubleRulesTest, OrderingEqualityAndHash) {
  const double nan = std::nan("");
  // NaN sorts below everything, negative infinity included, and equals any other NaN. Unlike the
  // built-in operators, this gives a total order that sorting can rely on.
  EXPECT_EQ(CompareDoubles(nan, 1.0), -1);
  EXPECT_EQ(CompareDoubles(1.0, nan), 1);
  EXPECT_EQ(CompareDoubles(nan, -nan), 0);
  EXPECT_EQ(CompareDoubles(nan, -HUGE_VAL), -1);
  EXPECT_EQ(CompareDoubles(0.0, -0.0), 0);
  EXPECT_TRUE(EqualDoubles(nan, std::bit_cast<double>(0xFFF8000000000001ull)));
  EXPECT_FALSE(EqualDoubles(nan, 1.0));
  // Values that compare equal must hash equal. The two zeros differ in their top bit, so hashing
  // the raw bits would separate them.
  EXPECT_EQ(HashDouble(0.0), 0);
  EXPECT_EQ(HashDouble(-0.0), 0);
  // All NaNs share one hash, because EqualDoubles treats them as equal whatever their sign or
  // payload. 2146435072 is 0x7FF00000, the upper half of infinity's bits, so infinity collides
  // with NaN, which is harmless since a hash may collide.
  EXPECT_EQ(HashDouble(nan), 2146435072);
  EXPECT_EQ(HashDouble(std::bit_cast<double>(0xFFF8DEADBEEF0001ull)), 2146435072);
  EXPECT_EQ(HashDouble(HUGE_VAL), 2146435072);
  // 1.0 has the bits 0x3FF0000000000000; its lower half is zero, and the upper half, 0x3FF00000,
  // is 1072693248.
  EXPECT_EQ(HashDouble(1.0), 1072693248);
}

}  // namespace
}  // namespace torvi::types
