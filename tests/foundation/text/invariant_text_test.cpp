// The shared culture-free text steps: digits, white space, trimming, ASCII folding,
// True/False.
#include "foundation/text/invariant_text.h"

#include <gtest/gtest.h>

namespace torvi::text {
namespace {

TEST(InvariantText, OnlyAsciiUnitsAreDecimalOrHexDigits) {
  struct Row {
    char16_t unit;
    bool digit;
    int hex;
  };
  // The rows include the units just outside each accepted range, such as '/' and ':' around the
  // digits. U+FF10 and U+0660 are digits in Unicode but must be refused here.
  const Row rows[] = {
      {u'/', false, -1}, {u'0', true, 0},   {u'9', true, 9},        {u':', false, -1},      {u'@', false, -1},
      {u'A', false, 10}, {u'F', false, 15}, {u'G', false, -1},      {u'`', false, -1},      {u'a', false, 10},
      {u'f', false, 15}, {u'g', false, -1}, {u'\uFF10', false, -1}, {u'\u0660', false, -1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(IsAsciiDigit(row.unit), row.digit) << static_cast<int>(row.unit);
    // The answer for a unit that is no hex digit is -1, because 0 is a real value.
    EXPECT_EQ(HexDigitValue(row.unit), row.hex) << static_cast<int>(row.unit);
  }
}

TEST(InvariantText, TrueFalseReadsInAnyAsciiCaseBetweenWhiteSpaceAndNuls) {
  struct Row {
    std::u16string text;
    std::optional<bool> expected;
  };
  // The row with NULs passes its length, 7; otherwise the string would end at the leading NUL and
  // test an empty text.
  const Row rows[] = {
      {u"True", true},
      {u"fALSE", false},
      {u" \t true\r\n", true},
      {std::u16string(u"\0false\0", 7), false},
      {u"\u3000True\u2029", true},
      {u"\u00A0false\u0085", false},
      {u"tru", std::nullopt},
      {u"truee", std::nullopt},
      {u"t rue", std::nullopt},
      {u"", std::nullopt},
      // Only ASCII letters fold: a dotted capital I or a fullwidth letter is no match.
      {u"TRU\u0130", std::nullopt},
      {u"\uFF54rue", std::nullopt},
      // Zero-width space is not White_Space.
      {u"\u200Btrue", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(ParseTrueFalse(row.text), row.expected);
}

TEST(InvariantText, NumberWhiteIsNarrowerThanUnicodeWhite) {
  EXPECT_EQ(TrimNumberWhite(u"\t\v 12 \f\r"), u"12");
  // Number trimming leaves a no-break space in place, while the Unicode trimming below removes it.
  EXPECT_EQ(TrimNumberWhite(u"\u00A012"), u"\u00A012");
  EXPECT_EQ(TrimUnicodeWhite(u"\u00A012\u2000"), u"12");
  EXPECT_EQ(TrimUnicodeWhite(u"   "), u"");
  // Only A to Z change; U+00C0 has a lower case in Unicode but stays as it is.
  EXPECT_EQ(AsciiLower(u"AbZ\u00C0"), u"abz\u00C0");
  EXPECT_TRUE(EqualsIgnoreAsciiCase(u"InFinity", u"infinITY"));
  // A matching prefix is not enough: the lengths must agree too.
  EXPECT_FALSE(EqualsIgnoreAsciiCase(u"nan", u"na"));
}

}  // namespace
}  // namespace torvi::text
