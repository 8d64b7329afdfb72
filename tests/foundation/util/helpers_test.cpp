/*
 * Exercises small foundation helpers one group at a time: argument checks, searching, bit and
 * clamp functions, arithmetic, case-insensitive text comparison and platform identification. Most
 * groups run a table of inputs and expected results through a loop and stream the input into the
 * failure message, so a broken row can be told from its neighbours. The tests share no state. They
 * pin down conventions such as complemented insertion points for failed searches, absent text
 * sorting before empty text, and exceptions where a result wouldn't fit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/arg_checks.h"
#include "foundation/errors.h"
#include "foundation/math_util.h"
#include "foundation/text/text_case.h"
#include "foundation/util/binary_search.h"
#include "foundation/util/bit_util.h"
#include "foundation/util/platform_info.h"

namespace torvi {
namespace {

TEST(ArgChecksTest, RangeErrorsNameTheParameter) {
  EXPECT_NO_THROW(ArgChecks::ThrowIfOutOfRange(5, 5, 5, "x"));
  try {
    ArgChecks::ThrowIfOutOfRange(7, 0, 3, "index");
    // FAIL records the failure and returns from the test instead of throwing, so the catch below
    // can't mistake it for the expected error.
    FAIL();
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "index");
    EXPECT_NE(e.Message().find("between 0 and 3"), std::string::npos) << e.Message();
  }
  EXPECT_THROW(ArgChecks::ThrowIfNegative(-1, "n"), ArgumentOutOfRangeException);
  EXPECT_NO_THROW(ArgChecks::ThrowIfNegative(0, "n"));
}

TEST(BinarySearchTest, FoundOrComplementOfInsertionPoint) {
  const std::vector<std::int32_t> items = {-5, 1, 3, 3, 9, 20};
  struct Row {
    std::int32_t lo, count, value, expected;
  };
  // Positions count from the start of the array, not from lo. Looking for 1 in the two items from
  // index 4 gives ~4, the start of that range, although 1 sits at index 1. A miss is always
  // negative, even at position 0, since ~0 is -1.
  const std::vector<Row> rows = {
      {0, 6, 9, 4},   {0, 6, -5, 0}, {0, 6, 20, 5}, {0, 6, -6, ~0},
      {0, 6, 21, ~6}, {0, 6, 2, ~2}, {2, 0, 3, ~2},  // an empty range gives ~lo
      {4, 2, 1, ~4},  {1, 3, 9, ~4},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(IntArrays::BinarySearch(items, row.lo, row.count, row.value), row.expected)
        << row.lo << "+" << row.count << " " << row.value;
  }
  const std::vector<std::uint8_t> bytes = {1, 128, 200, 255};
  EXPECT_EQ(ByteArrays::BinarySearch(bytes, 0, 4, 200), 2);  // unsigned order
  EXPECT_EQ(ByteArrays::BinarySearch(bytes, 0, 4, 129), ~2);
  // The first three ranges have a negative start, a negative count and an end past the six items.
  // The last one starts at INT32_MAX, where start plus count no longer fits 32 bits, so the bounds
  // check can't rely on that sum.
  for (auto [lo, count] : {std::pair{-1, 1}, {0, -1}, {3, 4}, {INT32_MAX, 1}}) {
    EXPECT_ANY_THROW(IntArrays::BinarySearch(items, lo, count, 0)) << lo << "+" << count;
  }
  const std::vector<std::uint8_t> same = {1, 128, 200, 255};
  const std::vector<std::uint8_t> shorter = {1, 128};
  EXPECT_TRUE(ByteArrays::Equal(&bytes, &bytes));
  EXPECT_TRUE(ByteArrays::Equal(&bytes, &same));
  EXPECT_FALSE(ByteArrays::Equal(&bytes, &shorter));
  EXPECT_FALSE(ByteArrays::Equal(&bytes, nullptr));
  EXPECT_TRUE(ByteArrays::Equal(nullptr, nullptr));
}

TEST(BitUtilTest, SwapsBitsAndClamps) {
  EXPECT_EQ(BitUtil::ByteSwap64(0x0102030405060708ull), 0x0807060504030201ull);
  const auto bits = BitUtil::ByteToBits(0b10000101);
  EXPECT_EQ(bits, (std::array<bool, 8>{true, false, true, false, false, false, false, true}));
  struct Row {
    std::int32_t in;
    std::uint8_t out;
  };
  for (Row row :
       {Row{-1, 0}, Row{INT32_MIN, 0}, Row{0, 0}, Row{255, 255}, Row{256, 255}, Row{INT32_MAX, 255}, Row{77, 77}}) {
    EXPECT_EQ(ClampToByte(row.in), row.out) << row.in;
  }
}

TEST(MathUtilTest, AnglesPrimesAndDivision) {
  struct Angle {
    double in, out;
  };
  // 360 stays 360, while -360 and 720 become 0, so a result isn't confined to values below 360.
  // Otherwise whole turns are added or removed: 725 - 720 = 5 and -725 + 1080 = 355.
  for (Angle a : {Angle{-90, 270}, Angle{360, 360}, Angle{-360, 0}, Angle{720, 0}, Angle{725, 5}, Angle{-725, 355},
                  Angle{0, 0}, Angle{359.5, 359.5}}) {
    EXPECT_DOUBLE_EQ(MathUtil::NormalizeAngleDegrees(a.in), a.out) << a.in;
  }
  struct Prime {
    std::int32_t n, prime;
  };
  // 7200000 lies past the table: the next prime by trial division.
  for (Prime p : {Prime{0, 3}, Prime{3, 3}, Prime{4, 7}, Prime{6, 7}, Prime{108, 131}, Prime{7199369, 7199369},
                  Prime{7199370, 7199371}, Prime{7200000, 7200007}}) {
    // Inside the table the answer is the first entry not below n, and the table leaves primes out:
    // 4 gives 7, not 5, and 108 gives 131 although 109 is prime.
    EXPECT_EQ(MathUtil::GetPrime(p.n), p.prime) << p.n;
  }
  EXPECT_THROW(MathUtil::GetPrime(-1), ArgumentOutOfRangeException);
  // The odd squares 9 and 25 need a divisor search that includes the square root itself.
  // 2147483647 is prime and the largest int32, so a search that squares its divisors in 32 bits
  // would overflow at 46341.
  for (auto [x, prime] :
       {std::pair{1, true}, {2, true}, {4, false}, {9, false}, {25, false}, {7200007, true}, {2147483647, true}}) {
    EXPECT_EQ(MathUtil::CheckPrime(x), prime) << x;
  }
  EXPECT_EQ(MathUtil::CeilDiv(7, 2), 4);
  EXPECT_EQ(MathUtil::CeilDiv(8, 2), 4);
  EXPECT_EQ(MathUtil::CeilDiv(0, 5), 0);
  EXPECT_THROW(MathUtil::CeilDiv(1, 0), ArgumentOutOfRangeException);
  EXPECT_THROW(MathUtil::CeilDiv(INT32_MIN, -1), OverflowException);
}

TEST(TextCaseTest, IgnoreCaseComparisons) {
  struct Row {
    std::u16string a, b;
    bool equal;
  };
  const std::vector<Row> rows = {
      {u"Hello", u"hELLO", true},
      {u"\u00C9t\u00E9", u"\u00E9T\u00C9", true},  // Latin-1 letters
      {u"\u0399\u03A3", u"\u03B9\u03C3", true},    // Greek
      {u"stra\u00DFe", u"STRASSE", false},         // sharp s is one unit, SS two
      {u"I", u"\u0131", true},                     // dotless i upper-cases to I
      {u"K", u"\u212A", true},                     // Kelvin sign folds to k
      {u"a[", u"A{", false},                       // only letters fold
      {u"", u"", true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TextCase::EqualsIgnoreCase(std::u16string_view(row.a), row.b, false), row.equal)
        << std::string(row.a.begin(), row.a.end());
    if (row.equal) {
      EXPECT_EQ(TextCase::FoldUnit(row.a.empty() ? u'x' : row.a[0]),
                TextCase::FoldUnit(row.b.empty() ? u'x' : row.b[0]));
    }
  }
  // With the last argument true, the second text has to match the start of the first, so a first
  // text that is shorter fails.
  EXPECT_TRUE(TextCase::EqualsIgnoreCase(std::u16string_view(u"FontFamily"), u"fontf", true));
  EXPECT_FALSE(TextCase::EqualsIgnoreCase(std::u16string_view(u"Font"), u"fontf", true));
  const std::u16string word = u"x";
  EXPECT_TRUE(TextCase::EqualsIgnoreCase(&word, &word, false));
  EXPECT_FALSE(TextCase::EqualsIgnoreCase(&word, nullptr, false));
  EXPECT_EQ(TextCase::CompareIgnoreCase(u"abc", u"ABD", 2), 0);
  EXPECT_LT(TextCase::CompareIgnoreCase(u"abc", u"ABD", 3), 0);
  EXPECT_EQ(TextCase::CompareIgnoreCase(u"abc", u"xyz", 0), 0);
  EXPECT_EQ(TextCase::CompareIgnoreCase(u"ab", u"abcdef", 100), 0);  // n beyond the text is cut to it

  TextCase::IgnoreCaseComparer ignoreCase;
  TextCase::OrdinalComparer ordinal;
  EXPECT_LT(ignoreCase(std::nullopt, u"a"), 0);
  EXPECT_EQ(ignoreCase(std::nullopt, std::nullopt), 0);
  EXPECT_LT(ignoreCase(u"AB", u"abc"), 0);  // ties broken by length
  EXPECT_EQ(ignoreCase(u"ABC", u"abc"), 0);
  EXPECT_GT(ordinal(u"a", u"B"), 0);
  // U+10000 begins with the surrogate 0xD800, which is below 0xFF21, so the higher code point
  // sorts first.
  EXPECT_GT(ordinal(u"\uFF21", u"\U00010000"), 0);  // by UTF-16 units, not code points
  EXPECT_LT(ordinal(std::nullopt, u""), 0);
  for (char16_t c : {u'\t', u'\n', u'\r', u' '}) EXPECT_TRUE(TextCase::IsBlankChar(c));
  for (char16_t c : {u'\v', u'\f', u'\u00A0', u'x'}) EXPECT_FALSE(TextCase::IsBlankChar(c));
}

TEST(PlatformInfoTest, ReportsLinux) {
  EXPECT_EQ(PlatformInfo::GetPlatformId(), 1);
  EXPECT_TRUE(PlatformInfo::IsNotWindows());
}

}  // namespace
}  // namespace torvi
