/*
 * Checks how number texts become doubles and how numbers become text, independent of any culture.
 * A text that is no number must give NaN from one parser and zero from the other, so the table
 * tries both on such rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "foundation/text/number_format.h"
#include "foundation/text/number_text.h"

namespace torvi {
namespace {

TEST(NumberTextTest, ParseDoubleInvariantFloatStyle) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    std::optional<std::u16string_view> text;
    double expected;
  };
  // Too large a number gives infinity and too small a one gives 0; neither counts as a failure.
  // Commas are refused, both as group and as decimal separator.
  const std::vector<Row> rows = {
      {u"1.5", 1.5},  {u"  -2.25\t", -2.25}, {u"+3", 3},           {u".5", 0.5},    {u"5.", 5},
      {u"1e3", 1000}, {u"1.5E-2", 0.015},    {u"-0", -0.0},        {u"1e400", inf}, {u"-1e400", -inf},
      {u"1e-400", 0}, {u"Infinity", inf},    {u"-infinity", -inf}, {u"1,000", nan}, {u"1,5", nan},
      {u"", nan},     {u"   ", nan},         {u"abc", nan},        {u"1e", nan},    {u"--1", nan},
      {u"0x10", nan}, {u"1 2", nan},         {u".", nan},          {u"NaN", nan},   {std::nullopt, nan},
  };
  for (const Row& row : rows) {
    const double got = NumberText::ParseDoubleOrNaN(row.text);
    const std::string label = row.text ? std::string(row.text->begin(), row.text->end()) : "(absent)";
    // NaN compares unequal even to itself, so these rows need a branch of their own.
    if (std::isnan(row.expected)) {
      EXPECT_TRUE(std::isnan(got)) << label;
      EXPECT_EQ(NumberText::ParseDoubleOrZero(row.text), 0.0) << label;
    } else {
      EXPECT_EQ(got, row.expected) << label;
      // -0.0 equals 0.0, so only the sign bit shows whether "-0" kept its sign.
      EXPECT_EQ(std::signbit(got), std::signbit(row.expected)) << label;
    }
  }
}

TEST(NumberTextTest, FormatForms) {
  EXPECT_EQ(NumberText::FormatInt(-2147483647 - 1), u"-2147483648");
  EXPECT_EQ(NumberText::FormatInt(0), u"0");
  struct Row {
    double value;
    std::u16string text;
  };
  // Plain digits end between 123456789012345 and 1e15, and between 0.0001 and 0.00001; beyond that
  // the exponent has at least two digits.
  for (const Row& row :
       {Row{0.1, u"0.1"}, Row{1e15, u"1E+15"}, Row{123456789012345.0, u"123456789012345"}, Row{0.0001, u"0.0001"},
        Row{0.00001, u"1E-05"}, Row{-1.25, u"-1.25"}, Row{std::numeric_limits<double>::quiet_NaN(), u"NaN"},
        Row{-std::numeric_limits<double>::infinity(), u"-Infinity"}}) {
    EXPECT_EQ(text::FormatDouble(row.value), row.text);
  }
  EXPECT_EQ(text::FormatSingle(1234567.0f), u"1234567");
  EXPECT_EQ(text::FormatSingle(1e7f), u"1E+07");
  // The nearest float to 0.3 would show extra digits if it were formatted as a double.
  EXPECT_EQ(text::FormatSingle(0.3f), u"0.3");
}

}  // namespace
}  // namespace torvi
