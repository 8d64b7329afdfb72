// The Boolean and Byte families through their exports: texts, comparison with any
// object, exact value types, and the slot left alone on success.
#include <climits>
#include <string>
#include <vector>

#include "export_types/boolean.h"
#include "support.h"

namespace torvi::types::testing {
namespace {

using BooleanTest = ExportTest;
using ByteTest = ExportTest;

TEST_F(BooleanTest, ParseAcceptsBothWordsInAnyCaseWithPadding) {
  const std::vector<std::pair<const wchar_t*, bool>> rows = {
      {L"true", true},         {L"TRUE", true},
      {L"tRuE", true},         {L"False", false},
      {L"  true  ", true},     {L"\ttrue\r\n", true},
      {L"true ", true},        {L"\u00a0false\u3000", false},  // Unicode white space counts
      {L"\u2028FALSE", false},
  };
  for (const auto& [text, expected] : rows) {
    EXPECT_EQ(Boolean_Parse(text, Slot()), expected ? 1 : 0) << SlotText();
    EXPECT_FALSE(Failed()) << SlotText();
  }
}

TEST_F(BooleanTest, ParseRejectsOtherTextsWithTheWholeTextInTheMessage) {
  // Trimming affects only the comparison: the message repeats the text as given, so "  truex "
  // keeps its outer spaces. Null and the empty string give the same message, with nothing after
  // the comma.
  const std::vector<std::pair<const wchar_t*, std::string>> rows = {
      {L"yes", "yes"},
      {L"1", "1"},
      {L"", ""},
      {nullptr, ""},
      {L" tru", " tru"},
      {L"t rue", "t rue"},
      {L"  truex ", "  truex "},
      {L"\u00e9true ", "\xc3\xa9true "},
  };
  for (const auto& [text, shown] : rows) {
    EXPECT_EQ(Boolean_Parse(text, Slot()), 0);
    EXPECT_EQ(SlotText(), "Format_BadBoolean, " + shown + ":");
  }
}

// A wide C string ends at its first NUL, so NUL padding only reaches the parser from
// inside the library.
TEST_F(BooleanTest, ParseTrimsNulPaddingOfLongerTexts) {
  // The lengths are spelled out because a string built from the literal alone would end at its
  // first NUL. Two NULs, four letters and one NUL make 7; five letters and one NUL make 6. In the
  // last case trimming leaves "tru", which is no accepted word.
  EXPECT_TRUE(ParseBoolean(std::u16string(u"\0\0true\0", 7)));
  EXPECT_FALSE(ParseBoolean(std::u16string(u"false\0", 6)));
  EXPECT_THROW(ParseBoolean(std::u16string(u"tru\0", 4)), FormatException);
}

TEST_F(BooleanTest, ComparesWithBooleansOnly) {
  const TorviHandle t = Boolean_CreateV(1, Slot());
  const TorviHandle f = Boolean_Create(Slot());
  const TorviHandle byte = Byte_CreateV(1, Slot());
  EXPECT_EQ(Boolean_CompareTo(t, f, Slot()), 1);
  EXPECT_EQ(Boolean_CompareTo(f, t, Slot()), -1);
  EXPECT_EQ(Boolean_CompareTo(t, t, Slot()), 0);
  EXPECT_EQ(Boolean_CompareTo(f, 0, Slot()), 1);  // no object sorts first
  EXPECT_FALSE(Failed());
  // A wrong type also returns 0, the result for equal values, so the caller has to look at the
  // slot to tell the two apart.
  EXPECT_EQ(Boolean_CompareTo(t, byte, Slot()), 0);
  EXPECT_EQ(SlotText(), "Arg_MustBeBoolean:");

  // False sorts before true, and a non-zero TorviBool counts as true whatever its value: in the
  // last row 2 is stored and compares equal to 1.
  const std::vector<std::tuple<TorviBool, TorviBool, int32_t>> scalarRows = {
      {0, 0, 0}, {1, 1, 0}, {0, 1, -1}, {1, 0, 1}, {2, 1, 0}};
  for (const auto& [value, other, expected] : scalarRows) {
    const TorviHandle h = Boolean_CreateV(value, Slot());
    EXPECT_EQ(Boolean_CompareToV(h, other, Slot()), expected);
    EXPECT_EQ(Boolean_EqualsO(h, other, Slot()), expected == 0 ? 1 : 0);
  }
  EXPECT_EQ(Boolean_Equals(t, Boolean_CreateV(1, Slot()), Slot()), 1);
  // Unlike CompareTo, Equals treats another type, or no object, as a plain "not equal" without an
  // error.
  EXPECT_EQ(Boolean_Equals(t, byte, Slot()), 0);
  EXPECT_EQ(Boolean_Equals(t, 0, Slot()), 0);
  EXPECT_FALSE(Failed());
}

TEST_F(BooleanTest, ValuesLiveBehindTheirOwnHandles) {
  const TorviHandle first = Boolean_CreateV(1, Slot());
  const TorviHandle second = Boolean_CreateV(1, Slot());
  EXPECT_NE(first, second);
  // Freeing one handle must not touch the other, although both were made from the same value. The
  // freed one then reads as false with no error, so a caller cannot tell it from a real false.
  Torvi_FreeHandle(first);
  EXPECT_EQ(Boolean_Value(second, Slot()), 1);
  EXPECT_EQ(Boolean_Value(first, Slot()), 0);  // a freed handle reads as no object
  EXPECT_EQ(Boolean_Value(0, Slot()), 0);
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Boolean_GetHashCode(second, Slot()), 1);
  EXPECT_EQ(Boolean_GetTypeCode(second, Slot()), 3);
  EXPECT_EQ(Take(Boolean_ToString(second, Slot())), "True");
  // Handle 0 prints like the default value, in line with Boolean_Value reading it as 0.
  EXPECT_EQ(Take(Boolean_ToString(0, Slot())), "False");
  EXPECT_EQ(Take(Boolean_TrueString(Slot())), "True");
  EXPECT_EQ(Take(Boolean_FalseString(Slot())), "False");
}

TEST_F(BooleanTest, AnotherValueTypeIsAnInvalidCastAndSuccessKeepsAnEarlierText) {
  // A Byte holding 1 is not converted to true: the type behind the handle must match exactly.
  EXPECT_EQ(Boolean_Value(Byte_CreateV(1, Slot()), Slot()), 0);
  ASSERT_TRUE(Failed());
  EXPECT_EQ(SlotText(), "Arg_InvalidCastException:");
  char* earlier = slot_;
  // A successful call does not write to the slot, so the pointer must be the same afterwards. A
  // caller who reuses a slot therefore has to clear it, or an old failure looks like a new one.
  // The inner create gets no slot at all, which leaves Boolean_Value as the only call that could
  // change it.
  EXPECT_EQ(Boolean_Value(Boolean_CreateV(1, nullptr), &slot_), 1);
  EXPECT_EQ(slot_, earlier);
}

TEST_F(ByteTest, ParseReadsSignedDecimalTextsInRange) {
  // The value decides, not the length: leading zeros are free, so the long text ending in 7 gives
  // 7 and "0255" still fits. A minus sign is accepted as long as the value is in range, which
  // leaves only "-0".
  const std::vector<std::pair<const wchar_t*, int>> rows = {
      {L"42", 42},   {L" 42 ", 42}, {L"\t42\n", 42},
      {L"+42", 42},  {L"-0", 0},    {L"0255", 255},
      {L"255", 255}, {L"0", 0},     {L"000000000000000000000000007", 7},
  };
  for (const auto& [text, expected] : rows) {
    EXPECT_EQ(Byte_Parse(text, Slot()), expected);
    EXPECT_FALSE(Failed()) << SlotText();
  }
}

TEST_F(ByteTest, ParseTellsBadFormFromOverflow) {
  // A text has to be well formed before its range counts: "-1" is a proper number and overflows,
  // while "1.5" and "0x10" are bad form. White space is trimmed outside the number only, so "4 2"
  // and "- 1" fail. -9223372036854775809 is one below the smallest 64-bit integer, so overflow
  // must be noticed even where a 64-bit total could not hold the value.
  const std::vector<std::pair<const wchar_t*, std::string>> rows = {
      {L"256", "Overflow_Byte"},
      {L"-1", "Overflow_Byte"},
      {L"99999999999999999999999999", "Overflow_Byte"},
      {L"-9223372036854775809", "Overflow_Byte"},
      {L"1.5", "Format_InvalidStringWithValue, 1.5"},
      {L"", "Format_InvalidStringWithValue, "},
      {nullptr, "Format_InvalidStringWithValue, "},
      {L"+", "Format_InvalidStringWithValue, +"},
      {L"--1", "Format_InvalidStringWithValue, --1"},
      {L"4 2", "Format_InvalidStringWithValue, 4 2"},
      {L"- 1", "Format_InvalidStringWithValue, - 1"},
      {L"0x10", "Format_InvalidStringWithValue, 0x10"},
      {L"\u0664\u0662", "Format_InvalidStringWithValue, \xd9\xa4\xd9\xa2"},  // only ASCII digits
  };
  for (const auto& [text, message] : rows) {
    EXPECT_EQ(Byte_Parse(text, Slot()), 0);
    EXPECT_EQ(Message(), message);
  }
}

TEST_F(ByteTest, ComparesAsDifferences) {
  const TorviHandle ten = Byte_CreateV(10, Slot());
  // The result is the difference, 10 - 250 = -240, and not just -1, 0 or 1 as for Boolean. Against
  // no object it is 1.
  EXPECT_EQ(Byte_CompareTo(ten, Byte_CreateV(250, Slot()), Slot()), -240);
  EXPECT_EQ(Byte_CompareTo(ten, 0, Slot()), 1);
  // The other operand is a full int32 and is not narrowed to a byte: 10 - 300 = -290 and 255 -
  // (-1) = 256. For 255 and INT_MIN + 255 the exact difference is 2147483648, one more than
  // INT_MAX, so that row already saturates.
  const std::vector<std::tuple<uint8_t, int32_t, int32_t>> rows = {
      {10, 300, -290},
      {255, -1, 256},
      {0, INT_MAX, -INT_MAX},
      {255, INT_MIN + 255, INT_MAX},
      // The exact difference leaves the int32 range here; it saturates with the right sign.
      {0, INT_MIN, INT_MAX},
      {255, INT_MIN, INT_MAX},
  };
  for (const auto& [value, other, expected] : rows) {
    EXPECT_EQ(Byte_CompareToV(Byte_CreateV(value, Slot()), other, Slot()), expected) << int(value) << " " << other;
  }
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Byte_CompareTo(ten, Boolean_CreateV(1, Slot()), Slot()), 0);
  EXPECT_EQ(SlotText(), "Arg_MustBeByte:");
}

TEST_F(ByteTest, EqualsOnlyAnotherByte) {
  const TorviHandle seven = Byte_CreateV(7, Slot());
  EXPECT_EQ(Byte_Equals(seven, Byte_CreateV(7, Slot()), Slot()), 1);
  // An int16 or int32 holding the same 7 is unequal, because the type has to match before the
  // value counts.
  EXPECT_EQ(Byte_Equals(seven, Make<int16_t>(7), Slot()), 0);
  EXPECT_EQ(Byte_Equals(seven, Make<int32_t>(7), Slot()), 0);
  EXPECT_EQ(Byte_Equals(seven, 0, Slot()), 0);
  EXPECT_EQ(Byte_EqualsO(seven, 7, Slot()), 1);
  // 263 - 256 = 7, so narrowing the argument to a byte first would wrongly report equality.
  EXPECT_EQ(Byte_EqualsO(seven, 263, Slot()), 0);  // not taken modulo 256
  EXPECT_FALSE(Failed());
}

TEST_F(ByteTest, ScalarsAndTexts) {
  const TorviHandle h = Byte_CreateV(200, Slot());
  EXPECT_EQ(Byte_Value(h, Slot()), 200);
  EXPECT_EQ(Byte_GetHashCode(h, Slot()), 200);
  EXPECT_EQ(Byte_GetTypeCode(h, Slot()), 6);
  EXPECT_EQ(Byte_Value(Byte_Create(Slot()), Slot()), 0);
  EXPECT_EQ(Byte_MaxValue(Slot()), 255);
  EXPECT_EQ(Byte_MinValue(Slot()), 0);
  EXPECT_EQ(Take(Byte_ToString(h, Slot())), "200");
  EXPECT_EQ(Take(Byte_ToString(0, Slot())), "0");
  // 200 is 12 * 16 + 8, hence C8. An empty or null format gives the same decimal text as
  // Byte_ToString.
  EXPECT_EQ(Take(Byte_ToStringF(h, L"X2", Slot())), "C8");
  EXPECT_EQ(Take(Byte_ToStringF(h, L"", Slot())), "200");
  EXPECT_EQ(Take(Byte_ToStringF(h, nullptr, Slot())), "200");
  EXPECT_FALSE(Failed());
  // Q is no known format, so no number text comes back and the message names the specifier.
  EXPECT_EQ(Take(Byte_ToStringF(h, L"Q", Slot())), "<null>");
  EXPECT_EQ(Message(), "Format_BadFormatSpecifier, Q");
  // The result does not depend on the value, but the handle is still checked.
  EXPECT_EQ(Byte_GetTypeCode(Boolean_CreateV(1, Slot()), Slot()), 0);
  EXPECT_EQ(SlotText(), "Arg_InvalidCastException:");
}

}  // namespace
}  // namespace torvi::types::testing
