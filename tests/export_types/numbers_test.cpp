// The Double, Int16, small value and String exports through the C interface: bits kept
// exactly, the comparison and hash rules, constants, culture and provider handling.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "support.h"
#include "torvi/torvi.h"

namespace torvi::types::testing {
namespace {

// Values go through the C interface as handles and come back as plain numbers or text, with every
// call given an error slot that the tests read through Failed and Message. A failed call also
// returns a zero, a null or handle 0, which can look like a real result, so the tests check the
// message next to the value. The current culture is state shared by all tests: UseCulture changes
// it, and TearDown puts the invariant culture back so that a later test does not print 1.5 as
// "1,5".
class NumberExportTest : public ExportTest {
 protected:
  void TearDown() override {
    // The reset has its own slot, so it does not write to the one the test body used.
    char* slot = nullptr;
    CultureInfo_set_CurrentCulture(CultureInfo_get_InvariantCulture(&slot), &slot);
    ExportTest::TearDown();
  }
  TorviHandle D(double v) { return Double_CreateV(v, Slot()); }
  // An ASSERT in a helper ends only the helper, so the calling test runs on after a failure here.
  // The slot text is added to the output to show why the culture was not set.
  void UseCulture(const wchar_t* name) {
    CultureInfo_set_CurrentCulture(CultureInfo_GetCultureInfoN(name, Slot()), Slot());
    ASSERT_FALSE(Failed()) << SlotText();
  }
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(NumberExportTest, DoublesKeepTheirBits) {
  EXPECT_EQ(Double_Value(Double_Create(Slot()), Slot()), 0.0);
  // Handle 0 reads as 0.0 and is no failure, as the next check confirms.
  EXPECT_EQ(Double_Value(0, Slot()), 0.0);
  EXPECT_FALSE(Failed());
  // Minus zero, a signalling NaN with payload bits, a negative quiet NaN with payload bits and the
  // smallest subnormal. They are compared as integers, because as doubles a NaN never equals
  // itself and -0.0 equals 0.0.
  for (std::uint64_t bits : {0x8000000000000000ull, 0x7FF0000000000123ull, 0xFFF8000000000001ull, 1ull}) {
    const double back = Double_Value(D(std::bit_cast<double>(bits)), Slot());
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), bits);
  }
  EXPECT_EQ(Take(Double_ToString(D(-0.0), Slot())), "-0");
  // This NaN has its sign bit set, so the check is on the bits and not just on being a NaN.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(Double_NaN(Slot())), 0xFFF8000000000000ull);
  EXPECT_EQ(Double_MaxValue(Slot()), 1.7976931348623157e308);
  EXPECT_EQ(Double_MinValue(Slot()), -1.7976931348623157e308);
  // The smallest positive double, with bit pattern 1, and not the gap after 1.0 that
  // std::numeric_limits calls epsilon.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(Double_Epsilon(Slot())), 1u);
  EXPECT_TRUE(std::isinf(Double_PositiveInfinity(Slot())) && Double_PositiveInfinity(Slot()) > 0);
  EXPECT_TRUE(std::isinf(Double_NegativeInfinity(Slot())) && Double_NegativeInfinity(Slot()) < 0);
  EXPECT_TRUE(Double_IsNaN(-kNaN, Slot()));
  EXPECT_TRUE(Double_IsInfinity(-HUGE_VAL, Slot()));
  EXPECT_FALSE(Double_IsPositiveInfinity(-HUGE_VAL, Slot()));
  EXPECT_TRUE(Double_IsNegativeInfinity(-HUGE_VAL, Slot()));
}

TEST_F(NumberExportTest, DoubleComparisonsOrderNaNFirstWhileOperatorsFollowIeee) {
  // CompareTo gives a full order: NaN comes before every number and equals itself. The operators
  // below follow IEEE, where any comparison with NaN is false except inequality.
  EXPECT_EQ(Double_CompareToV(D(kNaN), 1.0, Slot()), -1);
  EXPECT_EQ(Double_CompareToV(D(1.0), kNaN, Slot()), 1);
  EXPECT_EQ(Double_CompareToV(D(kNaN), kNaN, Slot()), 0);
  EXPECT_EQ(Double_CompareTo(D(1.0), 0, Slot()), 1);
  EXPECT_EQ(Double_CompareTo(D(1.0), D(2.0), Slot()), -1);
  EXPECT_TRUE(Double_EqualsO(D(kNaN), kNaN, Slot()));
  EXPECT_FALSE(Double_op_Equality(kNaN, kNaN, Slot()));
  EXPECT_TRUE(Double_op_Inequality(kNaN, kNaN, Slot()));
  EXPECT_FALSE(Double_op_LessThan(kNaN, 1, Slot()));
  EXPECT_FALSE(Double_op_GreaterThanOrEqual(kNaN, 1, Slot()));
  EXPECT_TRUE(Double_op_LessThanOrEqual(-0.0, 0.0, Slot()));
  EXPECT_TRUE(Double_op_GreaterThan(2, 1, Slot()));
  const TorviHandle one = Int32_CreateV(1, Slot());
  // Equality with a handle of another type is simply false, though both hold 1. CompareTo with the
  // same handle fails with a message instead.
  EXPECT_FALSE(Double_Equals(D(1.0), one, Slot()));
  EXPECT_TRUE(Double_Equals(D(0.0), D(-0.0), Slot()));
  EXPECT_FALSE(Double_Equals(D(1.0), 0, Slot()));
  Double_CompareTo(D(1.0), one, Slot());
  EXPECT_EQ(Message(), "Arg_MustBeDouble");
  EXPECT_EQ(Double_GetHashCode(D(0.0), Slot()), 0);
  // 0.0 and -0.0 are equal, so they must share a hash. For 1.0 the expected 1072693248 is
  // 0x3FF00000, the upper half of its bits; the lower half is zero.
  EXPECT_EQ(Double_GetHashCode(D(-0.0), Slot()), 0);
  EXPECT_EQ(Double_GetHashCode(D(-kNaN), Slot()), 2146435072);
  EXPECT_EQ(Double_GetHashCode(D(1.0), Slot()), 1072693248);
  EXPECT_EQ(Double_GetTypeCode(0, Slot()), 14);
  EXPECT_EQ(Int16_GetTypeCode(0, Slot()), 7);
  EXPECT_FALSE(Failed());
}

TEST_F(NumberExportTest, TextFollowsTheCurrentCultureOrTheProvider) {
  EXPECT_EQ(Take(Double_ToString(D(1e16), Slot())), "10000000000000000");
  EXPECT_EQ(Take(Double_ToString(D(1e17), Slot())), "1E+17");
  EXPECT_EQ(Take(Double_ToString(D(0.00001), Slot())), "1E-05");
  EXPECT_EQ(Take(Double_ToStringF(D(1234.5), nullptr, Slot())), "1234.5");
  EXPECT_EQ(Take(Double_ToStringF(D(1234.5), L"N1", Slot())), "1,234.5");
  const TorviHandle de = CultureInfo_GetCultureInfoN(L"de-DE", Slot());
  // The provider may be a culture or the number format taken from it, and both give the same text.
  EXPECT_EQ(Take(Double_ToStringP(D(1.5), de, Slot())), "1,5");
  EXPECT_EQ(Take(Double_ToStringP(D(1.5), CultureInfo_get_NumberFormat(de, Slot()), Slot())), "1,5");
  // A date format supplies no number format: the current culture's is used.
  EXPECT_EQ(Take(Double_ToStringP(D(1.5), CultureInfo_get_DateTimeFormat(de, Slot()), Slot())), "1.5");
  EXPECT_EQ(Take(Double_ToStringFP(D(1234.5), L"N2", de, Slot())), "1.234,50");
  // Provider 0 means the current culture, which is still the invariant one at this point.
  EXPECT_EQ(Take(Double_ToStringP(D(1.5), 0, Slot())), "1.5");
  EXPECT_EQ(Take(Double_ToStringP(D(1.5), D(2), Slot())), "<null>");
  EXPECT_EQ(Message(), "Arg_InvalidCastException");
  EXPECT_EQ(Take(Double_ToStringF(D(1.5), L"D2", Slot())), "<null>");
  EXPECT_EQ(Message(), "Argument_BadFormatSpecifier, D2");
  // From here on the current culture is German, so the checks above that expect a point must stay
  // above this line.
  UseCulture(L"de-DE");
  EXPECT_EQ(Take(Double_ToString(D(1.5), Slot())), "1,5");
  EXPECT_EQ(Take(Point_ToString(Point_CreateXY(-1, 2, Slot()), Slot())), "{X=-1,Y=2}");
  EXPECT_EQ(Take(SizeF_ToString(SizeF_CreateWH(2.5f, 1, Slot()), Slot())), "{Width=2,5, Height=1}");
  EXPECT_EQ(Double_Parse(L"1.234,5", Slot()), 1234.5);
  EXPECT_EQ(Int16_Value(Int16_Parse(L"-12", Slot()), Slot()), -12);
}

TEST_F(NumberExportTest, ParsingFailuresCarryTheText) {
  // A double out of range becomes infinity without a failure, whereas Int16_Parse below fails with
  // an overflow message.
  EXPECT_EQ(Double_Parse(L"1e400", Slot()), HUGE_VAL);
  EXPECT_FALSE(Failed());
  EXPECT_TRUE(std::isnan(Double_Parse(L"nan", Slot())));
  // 0.0 is also a valid result, so only the message shows that the parse failed. Null gives the
  // same message as an empty text.
  EXPECT_EQ(Double_Parse(L"", Slot()), 0.0);
  EXPECT_EQ(Message(), "Format_InvalidStringWithValue, ");
  EXPECT_EQ(Double_Parse(nullptr, Slot()), 0.0);
  EXPECT_EQ(Message(), "Format_InvalidStringWithValue, ");
  EXPECT_EQ(Double_Parse(L"12abc", Slot()), 0.0);
  EXPECT_EQ(Message(), "Format_InvalidStringWithValue, 12abc");
  EXPECT_EQ(Int16_Parse(L"32768", Slot()), 0u);
  EXPECT_EQ(Message(), "Overflow_Int16");
  EXPECT_EQ(Int16_Value(Int16_Parse(L"-32768", Slot()), Slot()), -32768);
  EXPECT_EQ(Int16_Parse(L"1.0", Slot()), 0u);
  EXPECT_EQ(Message(), "Format_InvalidStringWithValue, 1.0");
}

TEST_F(NumberExportTest, Int16ValuesAndTheirHandles) {
  const TorviHandle min = Int16_CreateV(-32768, Slot());
  const TorviHandle max = Int16_CreateV(32767, Slot());
  // The result is the difference, not just a sign: -32768 - 32767 = -65535, which needs more than
  // 16 bits.
  EXPECT_EQ(Int16_CompareToV(min, max, Slot()), -65535);
  EXPECT_EQ(Int16_CompareTo(max, min, Slot()), 65535);
  EXPECT_EQ(Int16_CompareTo(max, 0, Slot()), 1);
  Int16_CompareTo(max, Byte_CreateV(1, Slot()), Slot());
  EXPECT_EQ(Message(), "Arg_MustBeInt16");
  EXPECT_TRUE(Int16_EqualsO(Int16_MaxValue(Slot()), max, Slot()));
  EXPECT_FALSE(Int16_Equals(max, Int32_CreateV(32767, Slot()), Slot()));
  EXPECT_EQ(Int16_GetHashCode(min, Slot()), -32768);
  // Each call makes a new handle, so handles cannot be compared to find out whether their values
  // are equal.
  EXPECT_NE(Int16_MaxValue(Slot()), Int16_MaxValue(Slot()));
  EXPECT_EQ(Int16_Value(Int16_MinValue(Slot()), Slot()), -32768);
  EXPECT_EQ(Int16_Value(Int16_Create(Slot()), Slot()), 0);
  EXPECT_EQ(Take(Int16_ToString(min, Slot())), "-32768");
  EXPECT_EQ(Double_MaxValue(Slot()), Double_MaxValue(Slot()));
}

TEST_F(NumberExportTest, SmallFamiliesAreStrictlyTyped) {
  EXPECT_EQ(Int32_Value(Int32_CreateV(-5, Slot()), Slot()), -5);
  EXPECT_EQ(Int64_Value(Int64_CreateV(std::numeric_limits<int64_t>::min(), Slot()), Slot()),
            std::numeric_limits<int64_t>::min());
  EXPECT_EQ(UInt16_Value(UInt16_CreateV(65535, Slot()), Slot()), 65535);
  EXPECT_EQ(UInt32_Value(UInt32_CreateV(4294967295u, Slot()), Slot()), 4294967295u);
  EXPECT_EQ(UInt64_Value(UInt64_CreateV(~0ull, Slot()), Slot()), ~0ull);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(Single_Value(Single_CreateV(-0.0f, Slot()), Slot())), 0x80000000u);
  // A handle is not widened to a larger type: reading an Int32 as Int64 returns 0 and sets the
  // message, even though 1 would fit.
  EXPECT_EQ(Int64_Value(Int32_CreateV(1, Slot()), Slot()), 0);
  EXPECT_EQ(Message(), "Arg_InvalidCastException");
  EXPECT_EQ(UInt32_Value(Int32_CreateV(1, Slot()), Slot()), 0u);
  EXPECT_EQ(Message(), "Arg_InvalidCastException");
  EXPECT_EQ(Int32_Value(Int32_Create(Slot()), Slot()), 0);
  EXPECT_EQ(Single_Value(0, Slot()), 0.0f);
  EXPECT_FALSE(Failed());
}

TEST_F(NumberExportTest, StringsRoundTripAndNoTextFails) {
  EXPECT_EQ(Take(String_Value(String_Create(Slot()), Slot())), "");
  EXPECT_NE(String_Create(Slot()), String_Create(Slot()));
  EXPECT_EQ(Take(String_Value(String_CreateV(L"gr\u00fc\u00dfe \U0001F600", Slot()), Slot())),
            "gr\u00fc\u00dfe \U0001F600");
  EXPECT_EQ(Take(String_Value(String_CreateV(nullptr, Slot()), Slot())), "");
  // Unlike the number families, where handle 0 reads as zero, a string read from handle 0 is a
  // failure. A null text given to String_CreateV, by contrast, makes an empty string.
  EXPECT_EQ(String_Value(0, Slot()), nullptr);
  EXPECT_EQ(Message(), "ArgumentNull_Generic Arg_ParamName_Name, s");
  EXPECT_EQ(String_Value(Int32_Create(Slot()), Slot()), nullptr);
  EXPECT_EQ(Message(), "Arg_InvalidCastException");
  // A text handed out by the member access reads the same way.
  const TorviHandle name = Torvi_GetIntPtr(CultureInfo_GetCultureInfoN(L"fr-FR", Slot()), L"Name", nullptr);
  EXPECT_EQ(Take(String_Value(name, Slot())), "fr-FR");
}

}  // namespace
}  // namespace torvi::types::testing
