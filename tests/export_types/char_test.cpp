// The Char family through its exports: values and comparison, text positions and
// surrogates, code point conversions, and case rules by culture.
#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "export_types/char.h"
#include "export_types/culture_seam.h"
#include "support.h"

namespace torvi::types::testing {
namespace {

// Checks the Char exports on chosen values where their rules differ or end. Characters travel as
// handles that Char makes and Unit reads back, and an export reports failure through the shared
// slot, whose text the tests read with SlotText or Message. Because a failing export also returns
// a plain 0 or null, the tests check the slot along with the result. The position readers behind
// the exports are called directly as well, and these throw instead of filling a slot. The case
// tests switch the current culture, which TearDown resets before the base class cleans up.
class CharTest : public ExportTest {
 protected:
  TorviHandle Char(char16_t c) { return Char_CreateV(c, Slot()); }
  char16_t Unit(TorviHandle h) { return Read<char16_t>(h); }
  TorviHandle Culture(std::u16string_view name) { return exports::Helper<Object>::ObjectToPtr(CultureByName(name)); }
  void TearDown() override {
    // The current culture belongs to the thread and outlives the fixture, so a culture left set
    // here would change the C forms in later tests.
    SetCurrentCulture(nullptr);
    ExportTest::TearDown();
  }
};

TEST_F(CharTest, ValuesAndTheirDefaults) {
  EXPECT_EQ(Char_Value(Char_Create(Slot()), Slot()), 0);
  EXPECT_EQ(Char_Value(Char_MaxValue(Slot()), Slot()), 0xFFFF);
  EXPECT_EQ(Char_Value(Char_MinValue(Slot()), Slot()), 0);
  EXPECT_EQ(Char_Value(0, Slot()), 0);  // no object reads as U+0000
  // The hash holds the unit in both halves of 32 bits: 65 * 65537 is 0x00410041. For 0xFFFF every
  // bit is set, which reads as -1 when signed.
  EXPECT_EQ(Char_GetHashCode(Char(u'A'), Slot()), 65 * 65537);
  EXPECT_EQ(Char_GetHashCode(Char(0xFFFF), Slot()), -1);
  EXPECT_EQ(Char_GetTypeCode(0, Slot()), 4);
  // Handles stand for objects, not values, so two handles of equal characters differ. Equality of
  // values needs Char_EqualsO or Char_Equals.
  EXPECT_NE(Char(u'a'), Char(u'a'));
  EXPECT_FALSE(Failed());
}

TEST_F(CharTest, ComparesWithCharactersOnly) {
  const TorviHandle a = Char(u'a');
  // The result is the difference of the two units, 97 - 65 = 32, and not just its sign.
  EXPECT_EQ(Char_CompareToV(a, Char(u'A'), Slot()), 32);
  EXPECT_EQ(Char_CompareToV(Char(0), Char(0xFFFF), Slot()), -65535);
  EXPECT_EQ(Char_CompareTo(Char(0xFFFF), Char(0), Slot()), 65535);
  // A character sorts after no object, with a fixed 1 rather than the difference of 97 that U+0000
  // would give.
  EXPECT_EQ(Char_CompareTo(a, 0, Slot()), 1);
  EXPECT_EQ(Char_EqualsO(a, Char(u'a'), Slot()), 1);
  EXPECT_EQ(Char_EqualsO(a, Char(u'A'), Slot()), 0);
  EXPECT_EQ(Char_Equals(a, Char(u'a'), Slot()), 1);
  EXPECT_EQ(Char_Equals(a, Byte_CreateV(97, Slot()), Slot()), 0);  // a byte 97 is no character
  EXPECT_EQ(Char_Equals(a, 0, Slot()), 0);
  EXPECT_FALSE(Failed());
  // Char_Equals answers false for another type, but the comparison fails. Its 0 is then no sign of
  // equality, and only the slot tells the two apart.
  EXPECT_EQ(Char_CompareTo(a, Byte_CreateV(97, Slot()), Slot()), 0);
  EXPECT_EQ(SlotText(), "Arg_MustBeChar:");
}

TEST_F(CharTest, TextsOfOneUnit) {
  EXPECT_EQ(Take(Char_ToString(Char(u'\u00e9'), Slot())), "\xc3\xa9");
  EXPECT_EQ(Take(Char_ToStringC(Char(u'x'), Slot())), "x");
  EXPECT_EQ(Take(Char_ToString(Char(0xD800), Slot())), "\xef\xbf\xbd");  // a lone surrogate is written replaced
  // No format provider is accepted, and so is a culture. An object of another type is refused
  // below, even though the text does not depend on the provider in these cases.
  EXPECT_EQ(Take(Char_ToStringP(Char(u'x'), 0, Slot())), "x");
  EXPECT_EQ(Take(Char_ToStringP(Char(u'x'), Culture(u"de-DE"), Slot())), "x");
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Take(Char_ToStringP(Char(u'x'), Char(u'y'), Slot())), "<null>");
  EXPECT_EQ(SlotText(), "Arg_InvalidCastException:");

  EXPECT_EQ(Unit(Char_Parse(L"\u00e9", Slot())), u'\u00e9');
  EXPECT_FALSE(Failed());
  // An empty, a null and a longer text all fail alike. The last one is a single code point but two
  // UTF-16 units, so it does not fit one Char either.
  for (const wchar_t* text : {L"", static_cast<const wchar_t*>(nullptr), L"ab", L"\U0001F600"}) {
    EXPECT_EQ(Char_Parse(text, Slot()), 0u);
    EXPECT_EQ(SlotText(), "Format_NeedSingleChar:");
  }
}

TEST_F(CharTest, ClassificationOfTellingCharacters) {
  // The array holds one wide character, but positions count UTF-16 units, so both 0 and 1 are
  // valid indexes into it.
  const wchar_t pair[] = {0x1D400, 0};  // MATHEMATICAL BOLD CAPITAL A: U+D835 U+DC00
  EXPECT_EQ(Char_IsLetter(Char(0xD835), Slot()), 0);
  EXPECT_EQ(Char_IsLetterSI(0, pair, 0, Slot()), 1);
  // Index 1 is the low half. It is read on its own, and a lone surrogate has category 16 and is no
  // letter.
  EXPECT_EQ(Char_IsLetterSI(0, pair, 1, Slot()), 0);
  EXPECT_EQ(Char_GetUnicodeCategorySI(0, pair, 0, Slot()), 0);
  EXPECT_EQ(Char_GetUnicodeCategorySI(0, pair, 1, Slot()), 16);
  EXPECT_EQ(Char_IsControlSI(0, pair, 0, Slot()), 0);
  EXPECT_EQ(Char_IsHighSurrogateSI(0, pair, 0, Slot()), 1);

  EXPECT_EQ(Char_GetNumericValue(Char(u'a'), Slot()), -1.0);
  EXPECT_EQ(Char_GetNumericValue(Char(0x00BD), Slot()), 0.5);
  EXPECT_EQ(Char_GetNumericValue(Char(0x0665), Slot()), 5.0);
  EXPECT_EQ(Char_GetNumericValue(Char(0x2167), Slot()), 8.0);
  EXPECT_EQ(Char_GetNumericValue(Char(0x4E00), Slot()), -1.0);  // Unihan values are not used
  EXPECT_EQ(Char_GetNumericValue(Char(0x5341), Slot()), -1.0);
  EXPECT_EQ(Char_GetNumericValue(Char(0xF96B), Slot()), 3.0);  // a compatibility ideograph keeps its own
  // IsNumber also accepts letter numbers and other numbers such as one half, while IsDigit accepts
  // decimal digits only.
  EXPECT_EQ(Char_IsNumber(Char(0x00BD), Slot()), 1);
  EXPECT_EQ(Char_IsDigit(Char(0x00BD), Slot()), 0);
  EXPECT_EQ(Char_IsSeparator(Char(0x00A0), Slot()), 1);
  // A tab is a control character by category, so it is no separator, yet it counts as white space.
  EXPECT_EQ(Char_IsSeparator(Char(0x0009), Slot()), 0);
  EXPECT_EQ(Char_IsWhiteSpace(Char(0x0009), Slot()), 1);
  // Assigned in Unicode 15.0, so unassigned here.
  EXPECT_EQ(Char_GetUnicodeCategory(Char(0x0ECE), Slot()), 29);
  EXPECT_EQ(Char_IsLetterOrDigit(Char(0x0ECE), Slot()), 0);
  EXPECT_FALSE(Failed());
}

// Lone surrogates cannot come through a wide text here (the boundary replaces them),
// so the position readers are tested on UTF-16 texts directly.
TEST_F(CharTest, PositionReadersNeverJoinBackwardsOrReadPastTheText) {
  // Index 0 is a plain letter, 1 and 2 form a pair, 3 is a low surrogate left over, and 4 is a
  // high surrogate with nothing after it.
  const std::u16string text = u"a\xD835\xDC00\xDC00\xD800";
  EXPECT_EQ(CodePointAt(text, 0), u'a');
  EXPECT_EQ(CodePointAt(text, 1), 0x1D400);
  EXPECT_EQ(CodePointAt(text, 2), 0xDC00);  // a low surrogate never joins the unit before it
  EXPECT_EQ(CodePointAt(text, 4), 0xD800);  // a high surrogate at the end stands alone
  EXPECT_TRUE(IsSurrogatePairAt(text, 1));
  EXPECT_FALSE(IsSurrogatePairAt(text, 4));
  EXPECT_EQ(UnitAt(text, 2), 0xDC00);
  EXPECT_EQ(ConvertToUtf32At(text, 1), 0x1D400);
  EXPECT_EQ(ConvertToUtf32At(text, 0), u'a');

  // The message depends on the unit found at the index: a low surrogate there is reported as such
  // even at index 2, where it is the second half of a pair. The index is part of the message.
  const std::vector<std::tuple<std::int32_t, std::string>> unpaired = {
      {2, "Argument_InvalidLowSurrogate, 2 Arg_ParamName_Name, s"},
      {3, "Argument_InvalidLowSurrogate, 3 Arg_ParamName_Name, s"},
      {4, "Argument_InvalidHighSurrogate, 4 Arg_ParamName_Name, s"},
  };
  for (const auto& [index, message] : unpaired) {
    try {
      ConvertToUtf32At(text, index);
      // Reached only if the call did not throw, which would otherwise pass unnoticed.
      ADD_FAILURE() << index;
    } catch (const ArgumentException& e) {
      EXPECT_EQ(e.Message(), message);
    }
  }
  // A high surrogate followed by another high surrogate is unpaired as well.
  EXPECT_THROW(ConvertToUtf32At(u"\xD800\xD800", 0), ArgumentException);

  const std::u16string lone(1, char16_t(0xD800));
  // For a text of one unit, index 1 is the first one out of range. INT_MAX is there because a
  // check that computed index + 1 would overflow.
  for (std::int32_t index : {-1, 1, INT_MIN, INT_MAX}) {
    EXPECT_THROW(UnitAt(lone, index), ArgumentOutOfRangeException);
    EXPECT_THROW(CodePointAt(lone, index), ArgumentOutOfRangeException);
    EXPECT_THROW(IsSurrogatePairAt(lone, index), ArgumentOutOfRangeException);
    EXPECT_THROW(ConvertToUtf32At(lone, index), ArgumentOutOfRangeException);
  }
}

// Runs each position export on the same bad indexes. All return zero and name the parameter index,
// but the conversion to a code point has a message of its own.
TEST_F(CharTest, EveryPositionExportChecksItsIndex) {
  using PositionBool = TorviBool (*)(TorviHandle, const wchar_t*, int32_t, TorviErrorSlot);
  const std::vector<PositionBool> bools = {
      Char_IsControlSI,    Char_IsDigitSI,     Char_IsLetterSI,        Char_IsLetterOrDigitSI, Char_IsLowerSI,
      Char_IsUpperSI,      Char_IsNumberSI,    Char_IsPunctuationSI,   Char_IsSeparatorSI,     Char_IsSymbolSI,
      Char_IsWhiteSpaceSI, Char_IsSurrogateSI, Char_IsHighSurrogateSI, Char_IsLowSurrogateSI,  Char_IsSurrogatePair,
  };
  const std::string outOfRange = "Arg_ArgumentOutOfRangeException Arg_ParamName_Name, index";
  // The first row has an index equal to the length. A null text behaves like an empty one, so
  // index 0 is out of range and there is no separate null error. The last row is one wide
  // character but two units, which makes 2 its first bad index.
  const std::vector<std::tuple<const wchar_t*, int32_t>> rows = {
      {L"ab", 2}, {L"ab", -1}, {L"ab", INT_MAX}, {L"ab", INT_MIN}, {L"", 0}, {nullptr, 0}, {L"\U0001F600", 2},
  };
  for (const auto& [text, index] : rows) {
    for (PositionBool f : bools) {
      EXPECT_EQ(f(0, text, index, Slot()), 0);
      EXPECT_EQ(Message(), outOfRange) << index;
    }
    EXPECT_EQ(Char_GetUnicodeCategorySI(0, text, index, Slot()), 0);
    EXPECT_EQ(Message(), outOfRange);
    EXPECT_EQ(Char_GetNumericValueSI(0, text, index, Slot()), 0.0);
    EXPECT_EQ(Message(), outOfRange);
    EXPECT_EQ(Char_ConvertToUtf32SI(0, text, index, Slot()), 0);
    EXPECT_EQ(Message(), "ArgumentOutOfRange_IndexMustBeLess Arg_ParamName_Name, index");
  }
  // The last position is in range; a pair cannot start there.
  EXPECT_EQ(Char_IsSurrogatePair(0, L"ab", 1, Slot()), 0);
  EXPECT_FALSE(Failed());
  const wchar_t pair[] = {0x1F600, 0};
  EXPECT_EQ(Char_IsSurrogatePair(0, pair, 0, Slot()), 1);
  // Index 1 is in range but holds the low half, so the pair test answers no without an error. The
  // conversion at the same index, below, does fail.
  EXPECT_EQ(Char_IsSurrogatePair(0, pair, 1, Slot()), 0);
  EXPECT_EQ(Char_ConvertToUtf32SI(0, L"A", 0, Slot()), 65);
  EXPECT_EQ(Char_ConvertToUtf32SI(0, pair, 0, Slot()), 0x1F600);
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Char_ConvertToUtf32SI(0, pair, 1, Slot()), 0);
  EXPECT_EQ(Message(), "Argument_InvalidLowSurrogate, 1 Arg_ParamName_Name, s");
}

TEST_F(CharTest, SurrogatePairsFromTwoCharacters) {
  // The first two valid rows are the lowest and highest pairs. The third works out as 0x10000 +
  // (0x3D << 10) + 0x200 = 0x1F600. The failing rows include units just outside the range each
  // half allows, such as 0xDC00 as high and 0xE000 as low.
  const std::vector<std::tuple<char16_t, char16_t, TorviBool, int32_t, std::string>> rows = {
      {0xD800, 0xDC00, 1, 0x10000, ""},
      {0xDBFF, 0xDFFF, 1, 0x10FFFF, ""},
      {0xD83D, 0xDE00, 1, 0x1F600, ""},
      {0xDC00, 0xDC00, 0, 0, "ArgumentOutOfRange_InvalidHighSurrogate Arg_ParamName_Name, highSurrogate"},
      {u'a', 0xDC00, 0, 0, "ArgumentOutOfRange_InvalidHighSurrogate Arg_ParamName_Name, highSurrogate"},
      {0xD800, 0xD800, 0, 0, "ArgumentOutOfRange_InvalidLowSurrogate Arg_ParamName_Name, lowSurrogate"},
      {0xDBFF, 0xE000, 0, 0, "ArgumentOutOfRange_InvalidLowSurrogate Arg_ParamName_Name, lowSurrogate"},
  };
  for (const auto& [high, low, isPair, codePoint, message] : rows) {
    // The pair test only answers yes or no. The message checked below comes from the conversion,
    // and it is empty for a valid pair.
    EXPECT_EQ(Char_IsSurrogatePairHL(0, Char(high), Char(low), Slot()), isPair);
    EXPECT_EQ(Char_ConvertToUtf32(0, Char(high), Char(low), Slot()), codePoint);
    EXPECT_EQ(Message(), message);
  }
}

TEST_F(CharTest, CodePointsToText) {
  // The rows sit at the edges where UTF-8 grows by a byte, 0x7F to 0x80, 0x7FF to 0x800 and 0xFFFF
  // to 0x10000, and on both sides of the surrogate gap.
  const std::vector<std::tuple<int32_t, std::string>> valid = {
      {0x41, "A"},
      {0x7F, "\x7f"},
      {0x80, "\xc2\x80"},
      {0x7FF, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},
      {0xD7FF, "\xed\x9f\xbf"},
      {0xE000, "\xee\x80\x80"},
      {0xFFFF, "\xef\xbf\xbf"},
      {0x10000, "\xf0\x90\x80\x80"},
      {0x1F600, "\xf0\x9f\x98\x80"},
      {0x10FFFF, "\xf4\x8f\xbf\xbf"},
  };
  for (const auto& [codePoint, utf8] : valid) {
    EXPECT_EQ(Take(Char_ConvertFromUtf32(0, codePoint, Slot())), utf8);
    EXPECT_FALSE(Failed()) << codePoint;
  }
  // Both ends of each surrogate half are refused, as are the first value past 0x10FFFF and
  // negative numbers.
  for (int32_t codePoint : {0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0x110000, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(Take(Char_ConvertFromUtf32(0, codePoint, Slot())), "<null>");
    EXPECT_EQ(Message(), "ArgumentOutOfRange_InvalidUTF32 Arg_ParamName_Name, utf32") << codePoint;
  }
  // U+0000 is a scalar value: its text is the one NUL byte, so the buffer reads as "".
  EXPECT_EQ(Take(Char_ConvertFromUtf32(0, 0, Slot())), "");
  EXPECT_FALSE(Failed());
}

// i, I, dotless i (U+0131) and capital I with dot (U+0130) under each rule.
TEST_F(CharTest, DottedAndDotlessIByCulture) {
  struct Row {
    const char* rules;
    std::vector<char16_t> upper;  // of i, I, U+0131, U+0130
    std::vector<char16_t> lower;
  };
  // The order of these units fixes the order in each Row: entry i of upper and lower is the
  // expected mapping of units[i].
  const std::vector<char16_t> units = {u'i', u'I', 0x131, 0x130};
  // Only the ASCII letters change here; the dotless and dotted forms map to themselves both ways.
  const Row invariant = {"invariant", {u'I', u'I', 0x131, 0x130}, {u'i', u'i', 0x131, 0x130}};
  // These mappings do not round-trip: U+0131 goes up to I, which comes back down as i.
  const Row simple = {"simple", {u'I', u'I', u'I', 0x130}, {u'i', u'i', 0x131, u'i'}};
  // Here the letters form two clean pairs, i with U+0130 and U+0131 with I, and each goes up and
  // back down to itself.
  const Row turkic = {"Turkic", {0x130, u'I', u'I', 0x130}, {u'i', 0x131, 0x131, u'i'}};

  // The language alone, "tr", follows the same rules as "tr-TR", and the empty name selects the
  // invariant rules.
  const std::vector<std::tuple<std::u16string, const Row*>> cultures = {
      {u"tr-TR", &turkic}, {u"tr", &turkic},    {u"az-Latn-AZ", &turkic},
      {u"en-US", &simple}, {u"de-DE", &simple}, {u"", &invariant},
  };
  for (const auto& [name, row] : cultures) {
    const TorviHandle culture = Culture(name);
    for (std::size_t i = 0; i < units.size(); ++i) {
      EXPECT_EQ(Unit(Char_ToUpper(Char(units[i]), culture, Slot())), row->upper[i]) << row->rules << " " << i;
      EXPECT_EQ(Unit(Char_ToLower(Char(units[i]), culture, Slot())), row->lower[i]) << row->rules << " " << i;
    }
    // The C forms follow the thread's current culture.
    SetCurrentCulture(CultureByName(name));
    for (std::size_t i = 0; i < units.size(); ++i) {
      EXPECT_EQ(Unit(Char_ToUpperC(Char(units[i]), Slot())), row->upper[i]) << row->rules << " " << i;
      EXPECT_EQ(Unit(Char_ToLowerC(Char(units[i]), Slot())), row->lower[i]) << row->rules << " " << i;
    }
  }
  for (std::size_t i = 0; i < units.size(); ++i) {
    EXPECT_EQ(Unit(Char_ToUpperInvariant(Char(units[i]), Slot())), invariant.upper[i]) << i;
    EXPECT_EQ(Unit(Char_ToLowerInvariant(Char(units[i]), Slot())), invariant.lower[i]) << i;
  }
  EXPECT_FALSE(Failed()) << SlotText();
}

TEST_F(CharTest, CaseMappingsStayWithinOneUnit) {
  // Each row is a unit, its upper case and its lower case. The title case letter differs from
  // both. The micro sign goes up to a Greek capital, though its own lower case is itself.
  const std::vector<std::tuple<char16_t, char16_t, char16_t>> rows = {
      {0x00DF, 0x00DF, 0x00DF},  // sharp s: its upper case needs two units
      {0x01C5, 0x01C4, 0x01C6},  // title case Dz
      {0x1F80, 0x1F88, 0x1F80},  // the simple mapping, not the full one
      {0xD801, 0xD801, 0xD801},  // a surrogate unit of Deseret letters stays
      {0x00B5, 0x039C, 0x00B5},  // micro sign
      {0x2C65, 0x023A, 0x2C65},  // a lower case whose upper case has a shorter UTF-8 form
  };
  for (const auto& [unit, upper, lower] : rows) {
    // The unit is printed as an int because std::hex works on integers, so a failure shows the
    // code in hexadecimal.
    EXPECT_EQ(Unit(Char_ToUpperInvariant(Char(unit), Slot())), upper) << std::hex << int{unit};
    EXPECT_EQ(Unit(Char_ToLowerInvariant(Char(unit), Slot())), lower) << std::hex << int{unit};
  }
}

TEST_F(CharTest, CultureArgumentsMustBeCultures) {
  // A missing culture is an error here, unlike the missing format provider that Char_ToStringP
  // accepts. A handle of another type fails with a cast error instead of the null one.
  EXPECT_EQ(Char_ToUpper(Char(u'a'), 0, Slot()), 0u);
  EXPECT_EQ(Message(), "ArgumentNull_Generic Arg_ParamName_Name, culture");
  EXPECT_EQ(Char_ToLower(Char(u'a'), 0, Slot()), 0u);
  EXPECT_EQ(Message(), "ArgumentNull_Generic Arg_ParamName_Name, culture");
  EXPECT_EQ(Char_ToUpper(Char(u'a'), Char(u'b'), Slot()), 0u);
  EXPECT_EQ(SlotText(), "Arg_InvalidCastException:");
  // A receiver that is not read is still a character.
  EXPECT_EQ(Char_ConvertFromUtf32(Byte_CreateV(1, Slot()), 65, Slot()), nullptr);
  EXPECT_EQ(SlotText(), "Arg_InvalidCastException:");
  EXPECT_EQ(Char_IsLetterSI(Boolean_CreateV(1, Slot()), L"a", 0, Slot()), 0);
  EXPECT_EQ(SlotText(), "Arg_InvalidCastException:");
  EXPECT_EQ(Char_IsLetterSI(Char(u'z'), L"a", 0, Slot()), 1);
  EXPECT_FALSE(Failed());
}

}  // namespace
}  // namespace torvi::types::testing
