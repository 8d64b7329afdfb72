/*
 * Checks the code point layer: conversion to and from UTF-16, the enumerator, the script ranges
 * and the table of properties per UTF-16 unit. Most tests are tables whose rows sit on both sides
 * of a limit, so moving a bound by one makes a row fail. The enumerator test is one sequence in
 * which each call depends on the state left by those before it. The property table is shared
 * state, so the test that writes to it puts the old value back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/errors.h"
#include "foundation/text/code_points.h"
#include "foundation/text/unicode_properties.h"

namespace torvi {
namespace {

// Gathers what MoveNext delivers until it reports the end, so that the row tables can compare a
// whole walk at once.
std::vector<std::int32_t> Walk(std::u16string text) {
  CodePointEnumerator walk(std::move(text));
  std::vector<std::int32_t> out;
  while (walk.MoveNext()) out.push_back(walk.get_Current());
  return out;
}

TEST(CodePointsTest, ToStringAndLengths) {
  struct Row {
    std::int32_t cp;
    std::u16string text;
  };
  // 0xFFFF is the last value that takes one unit, 0x10000 the first that takes two and 0x10FFFF
  // the last valid one. The row for 0 uses the counted constructor because a string built from a
  // literal alone would stop at the NUL and be empty.
  for (const Row& row : {Row{0, std::u16string(1, u'\0')}, Row{0x41, u"A"}, Row{0xFFFF, u"\uFFFF"},
                         Row{0x10000, u"\U00010000"}, Row{0x10FFFF, u"\xDBFF\xDFFF"}}) {
    EXPECT_EQ(CodePoints::ToString(row.cp), row.text) << row.cp;
    EXPECT_EQ(CodePoints::Utf16Length(row.cp), static_cast<std::int32_t>(row.text.size()));
  }
  // -1 and 0x110000 are the nearest values outside the valid range; the two extremes catch
  // arithmetic that overflows before the check.
  for (std::int32_t bad : {-1, 0x110000, INT32_MIN, INT32_MAX}) {
    EXPECT_THROW(CodePoints::ToString(bad), ArgumentOutOfRangeException) << bad;
    EXPECT_THROW(CodePoints::Utf16Length(bad), ArgumentOutOfRangeException) << bad;
  }
}

TEST(CodePointsTest, Surrogates) {
  EXPECT_EQ(CodePoints::FromSurrogates(0xD800, 0xDC00), 0x10000);
  EXPECT_EQ(CodePoints::FromSurrogates(0xDBFF, 0xDFFF), 0x10FFFF);
  // Worked through: 0xD83D - 0xD800 = 0x3D, shifted left by 10 is 0xF400; adding 0xDE00 - 0xDC00 =
  // 0x200 and 0x10000 gives 0x1F600.
  EXPECT_EQ(CodePoints::FromSurrogates(0xD83D, 0xDE00), 0x1F600);
  // One half is wrong in each pair: 0xD7FF and 0xDC00 lie just outside the high range, 0xDBFF and
  // 0xE000 just outside the low range.
  for (auto [high, low] : {std::pair{0xD7FF, 0xDC00}, {0xDC00, 0xDC00}, {0xD800, 0xDBFF}, {0xD800, 0xE000}}) {
    EXPECT_THROW(CodePoints::FromSurrogates(high, low), ArgumentOutOfRangeException) << high << "," << low;
  }
  const std::u16string text = u"a\U0001F600\xD800";  // a pair, then a lone high surrogate at the end
  EXPECT_FALSE(CodePoints::IsSurrogatePairAt(text, 0));
  EXPECT_TRUE(CodePoints::IsSurrogatePairAt(text, 1));
  EXPECT_FALSE(CodePoints::IsSurrogatePairAt(text, 2));  // a low surrogate does not start a pair
  // Index 3 is the last unit, so the answer must be false without looking at a unit after it.
  EXPECT_FALSE(CodePoints::IsSurrogatePairAt(text, 3));
  EXPECT_EQ(CodePoints::ConvertAt(text, 1), 0x1F600);
  // ConvertAt does not step back to the start of a pair: an index on the low half gives that half
  // as it stands.
  EXPECT_EQ(CodePoints::ConvertAt(text, 2), 0xDE00);
  EXPECT_EQ(CodePoints::ConvertAt(text, 3), 0xD800);
  // The text has four units, so 4 is the first index past the end.
  for (std::int32_t bad : {-1, 4}) {
    EXPECT_THROW(CodePoints::IsSurrogatePairAt(text, bad), ArgumentOutOfRangeException);
    EXPECT_THROW(CodePoints::ConvertAt(text, bad), ArgumentOutOfRangeException);
  }
  EXPECT_THROW(CodePoints::ConvertAt(u"", 0), ArgumentOutOfRangeException);
}

TEST(CodePointsTest, WalkingCountingAndTrimming) {
  struct Row {
    std::u16string text;
    std::vector<std::int32_t> walk;
    std::u16string trimmed;
  };
  const std::vector<Row> rows = {
      {u"", {}, u""},
      {u"ab", {0x61, 0x62}, u"ab"},
      {u"\U0001F600x", {0x1F600, 0x78}, u"\U0001F600x"},
      {u"x\xD800", {0x78, 0xD800}, u"x\xD800"},              // lone high surrogate at the end is itself
      {u"\xDC00\xD800", {0xDC00, 0xD800}, u"\xDC00\xD800"},  // reversed pair is two code points
      {std::u16string(u"ab\0cd", 5), {0x61, 0x62, 0, 0x63, 0x64}, u"ab"},
      {std::u16string(u"\0x", 2), {0, 0x78}, u""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Walk(row.text), row.walk);
    // Count must agree with the walk: a pair counts once, a lone surrogate once, and a NUL counts
    // like any other code point.
    EXPECT_EQ(CodePoints::Count(row.text), static_cast<std::int32_t>(row.walk.size()));
    // Unlike the walk and the count, trimming stops at the first NUL, so a text that begins with
    // one becomes empty.
    EXPECT_EQ(CodePoints::TrimAtNul(row.text), row.trimmed);
  }
}

TEST(CodePointEnumeratorTest, PeekPushBackAndReset) {
  CodePointEnumerator walk(u"a\U0001F600b");
  // There is no current value until the first MoveNext, and asking for one throws instead of
  // returning a default.
  EXPECT_THROW(walk.get_Current(), InvalidOperationException);
  // Peek reads ahead and keeps the value for the next MoveNext, which therefore gives U+0061 and
  // not the emoji.
  EXPECT_EQ(walk.Peek(), 0x61);
  ASSERT_TRUE(walk.MoveNext());  // the pushed-back value comes first
  EXPECT_EQ(walk.get_Current(), 0x61);
  ASSERT_TRUE(walk.MoveNext());
  EXPECT_EQ(walk.get_Current(), 0x1F600);
  // Start is the index of the current code point's first unit and Position the index after its
  // last: the pair fills units 1 and 2, hence 1 and 3.
  EXPECT_EQ(walk.Start(), 1);
  EXPECT_EQ(walk.Position(), 3);
  // This reads b into the slot. The second Peek reads on from there and finds the end, so b never
  // becomes current and MoveNext then returns false.
  EXPECT_EQ(walk.Peek(), 0x62);
  EXPECT_EQ(walk.Peek(), -1);  // peeking at the end clears the slot
  EXPECT_FALSE(walk.MoveNext());
  // Reset returns to the state before the first code point, so the current value is unavailable
  // again until MoveNext.
  walk.Reset();
  EXPECT_THROW(walk.CurrentOrThrow(), InvalidOperationException);
  ASSERT_TRUE(walk.MoveNext());
  EXPECT_EQ(walk.get_Current(), 0x61);

  // A pushed-back U+0000 is dropped: MoveNext goes on after it.
  CodePointEnumerator nul(std::u16string(u"\0z", 2));
  EXPECT_EQ(nul.Peek(), 0);
  ASSERT_TRUE(nul.MoveNext());
  EXPECT_EQ(nul.get_Current(), 0x7A);
}

TEST(UnicodeRangesTest, RangeBounds) {
  struct Row {
    std::int32_t value;
    bool hebrew, arabic, cjk;
  };
  // Neighbours such as 0x05FF and 0x0600, or 0xFB4F and 0xFB50, show one range ending where
  // another begins. No row sets more than one flag.
  const std::vector<Row> rows = {
      {0x058F, false, false, false}, {0x0590, true, false, false},   {0x05FF, true, false, false},
      {0xFB1D, true, false, false},  {0xFB4F, true, false, false},   {0xFB50, false, true, false},
      {0x10590, true, false, false}, {0x10600, false, false, false}, {0x0600, false, true, false},
      {0x06FF, false, true, false},  {0x0700, false, false, false},  {0x0750, false, true, false},
      {0x077F, false, true, false},  {0xFDFF, false, true, false},   {0xFE70, false, true, false},
      {0xFEFF, false, true, false},  {0x2E7F, false, false, false},  {0x2E80, false, false, true},
      {0xA4CF, false, false, true},  {0xA4D0, false, false, false},  {0xA960, false, false, true},
      {0xAC00, false, false, true},  {0xD7FF, false, false, true},   {0xF900, false, false, true},
      {0xFE4F, false, false, true},  {0xFF00, false, false, true},   {0xFFEF, false, false, true},
      {0xFFF0, false, false, false}, {0x14E00, false, false, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(UnicodeRanges::IsHebrew(row.value), row.hebrew) << std::hex << row.value;
    EXPECT_EQ(UnicodeRanges::IsArabic(row.value), row.arabic) << std::hex << row.value;
    EXPECT_EQ(UnicodeRanges::IsCjk(row.value), row.cjk) << std::hex << row.value;
  }
}

TEST(UnicodePropertiesTest, SampleEntriesOfUnicode51) {
  struct Row {
    char16_t unit;
    std::uint8_t bidi, category, combining, tag;
  };
  const std::vector<Row> rows = {
      {0x0041, 0, 0, 0, 0},
      {0x0020, 12, 22, 0, 0},
      {0x00A0, 7, 22, 0, 2},
      {0x0300, 8, 5, 230, 0},
      {0x0660, 6, 8, 0, 0},
      {0x202E, 18, 26, 0, 0},
      {0x4E00, 0, 4, 0, 0},
      {0x9FC3, 0, 4, 0, 0},
      {0x4E01, 0, 29, 0, 0},
      {0xFF21, 0, 0, 0, 11},
      // Between the end points of a range nothing is set; after 5.1.0 nothing was known.
      {0x9FC4, 0, 29, 0, 0},
      {0xAC01, 0, 29, 0, 0},
      {0xAC00, 0, 4, 0, 0},
      {0xD7A3, 0, 4, 0, 0},
      {0x2066, 0, 29, 0, 0},  // LRI arrived in 6.3
      {0x064B, 8, 5, 27, 0},
      {0xFB01, 0, 1, 0, 16},
      {0x00B2, 3, 10, 0, 8},
      {0xFFFF, 0, 29, 0, 0},
  };
  for (const Row& row : rows) {
    // The conversion to int makes the message show the unit's hex value, as an ostream does not
    // print a char16_t as a character.
    EXPECT_EQ(UnicodeProperties::GetBidiClass(row.unit), row.bidi) << std::hex << int{row.unit};
    EXPECT_EQ(UnicodeProperties::GetGeneralCategory(row.unit), row.category) << std::hex << int{row.unit};
    EXPECT_EQ(UnicodeProperties::GetCombiningClass(row.unit), row.combining) << std::hex << int{row.unit};
    EXPECT_EQ(UnicodeProperties::GetDecompositionTag(row.unit), row.tag) << std::hex << int{row.unit};
  }
  // An entry is 32 bits wide and holds bytes 0 to 3, so 4 is the first index refused.
  EXPECT_THROW(UnicodeProperties::PropertyByte(u'A', 4), ArgumentOutOfRangeException);
}

TEST(UnicodePropertiesTest, SetPropertyByteReplacesOneByte) {
  const char16_t unit = 0xE123;  // private use: no other test reads it
  const std::uint32_t before = UnicodeProperties::GetEntry(unit);
  // Byte 2 covers bits 16 to 23. 0x1FF is cut to 0xFF, so the next check expects those bits all
  // set and the other three bytes untouched.
  UnicodeProperties::SetPropertyByte(unit, 2, 0x1FF);  // only the low 8 bits count
  EXPECT_EQ(UnicodeProperties::GetEntry(unit), (before & 0xFF00FFFFu) | 0x00FF0000u);
  // The shifted value still carries byte 3 above its low 8 bits; the setter drops that part, so no
  // mask is needed to restore the entry.
  UnicodeProperties::SetPropertyByte(unit, 2, static_cast<std::int32_t>(before >> 16));
  EXPECT_EQ(UnicodeProperties::GetEntry(unit), before);
  EXPECT_THROW(UnicodeProperties::SetPropertyByte(unit, -1, 0), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace torvi
