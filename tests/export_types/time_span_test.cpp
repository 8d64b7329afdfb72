// Time spans through their exports: construction, reading and arithmetic
// edges, overflow failures instead of wrapping, and the text forms round-tripping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "foundation/values/time_span.h"
#include "support.h"

namespace torvi::types::testing {
namespace {

class TimeSpanExports : public ExportTest {
 protected:
  TorviHandle Span(std::int64_t ticks) { return Make(TimeSpan{ticks}); }
  std::int64_t Ticks(TorviHandle handle) { return Read<TimeSpan>(handle).ticks; }
  std::string Failure() { return Failed() ? Message() : std::string(); }
  std::string Text(TorviHandle handle) { return Take(TimeSpan_ToString(handle, Slot())); }
};

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST_F(TimeSpanExports, ComponentsMayRunOverButTheTotalMustFit) {
  struct Case {
    int d, h, m, s, ms;
    const char* text;  // null: fails with the overflow
  } cases[] = {
      {0, 0, 90, 0, 0, "01:30:00"},
      {-1, 0, 0, 0, 0, "-1.00:00:00"},
      {0, -1, 30, 0, 0, "-00:30:00"},
      {10675199, 2, 48, 5, 477, "10675199.02:48:05.4770000"},
      {10675199, 2, 48, 5, 478, nullptr},
      {-10675199, -2, -48, -5, -477, "-10675199.02:48:05.4770000"},
      {200000000, 0, 0, 0, 0, nullptr},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, nullptr},
      {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, nullptr},
  };
  for (const Case& c : cases) {
    const TorviHandle span = TimeSpan_CreateTimeSpan(c.d, c.h, c.m, c.s, c.ms, Slot());
    if (c.text == nullptr) {
      EXPECT_EQ(Failure(), "Overflow_TimeSpanTooLong") << c.d;
    } else {
      EXPECT_EQ(Text(span), c.text);
    }
  }
}

TEST_F(TimeSpanExports, PartsFollowTheSignAndTotalsAreExact) {
  const TorviHandle minus36h = TimeSpan_FromHours(-36, Slot());
  EXPECT_EQ(TimeSpan_get_Days(minus36h, Slot()), -1);
  EXPECT_EQ(TimeSpan_get_Hours(minus36h, Slot()), -12);
  EXPECT_EQ(TimeSpan_get_TotalDays(minus36h, Slot()), -1.5);
  EXPECT_EQ(TimeSpan_get_TotalMilliseconds(TimeSpan_MaxValue(Slot()), Slot()), 922337203685477.0);
  EXPECT_EQ(TimeSpan_get_TotalMilliseconds(TimeSpan_MinValue(Slot()), Slot()), -922337203685477.0);
  const TorviHandle odd = Span(-(3 * TimeSpan::kTicksPerDay + 4 * TimeSpan::kTicksPerHour +
                                 5 * TimeSpan::kTicksPerMinute + 6 * TimeSpan::kTicksPerSecond + 7 * 10000 + 8));
  EXPECT_EQ(TimeSpan_get_Minutes(odd, Slot()), -5);
  EXPECT_EQ(TimeSpan_get_Seconds(odd, Slot()), -6);
  EXPECT_EQ(TimeSpan_get_Milliseconds(odd, Slot()), -7);
  EXPECT_EQ(TimeSpan_TicksPerDay(Slot()), 864000000000);
  EXPECT_EQ(TimeSpan_GetHashCode(Span(0x100000001), Slot()), 0);
}

TEST_F(TimeSpanExports, FloatingAmountsTruncateAndRefuseNaNAndOverflow) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Ticks(TimeSpan_FromMilliseconds(0.00005, Slot())), 0);
  EXPECT_EQ(Ticks(TimeSpan_FromMilliseconds(1.5, Slot())), 15000);
  EXPECT_EQ(Ticks(TimeSpan_FromMilliseconds(-1.5, Slot())), -15000);
  // 2^63 ticks is the double nearest the largest span.
  EXPECT_EQ(Ticks(TimeSpan_FromTicks(kMax, Slot())), kMax);
  EXPECT_EQ(Ticks(TimeSpan_FromSeconds(9223372036854775808.0 / 1e7, Slot())), kMax);
  TimeSpan_FromDays(nan, Slot());
  EXPECT_EQ(Failure(), "Arg_CannotBeNaN");
  TimeSpan_FromDays(inf, Slot());
  EXPECT_EQ(Failure(), "Overflow_TimeSpanTooLong");
  TimeSpan_FromDays(-1e300, Slot());
  EXPECT_EQ(Failure(), "Overflow_TimeSpanTooLong");
}

TEST_F(TimeSpanExports, ArithmeticOverflowsFailInsteadOfWrapping) {
  const TorviHandle max = TimeSpan_MaxValue(Slot());
  const TorviHandle min = TimeSpan_MinValue(Slot());
  const TorviHandle tick = Span(1);
  TimeSpan_Add(max, tick, Slot());
  EXPECT_EQ(Failure(), "Overflow_TimeSpanTooLong");
  TimeSpan_op_Subtraction(min, tick, Slot());
  EXPECT_EQ(Failure(), "Overflow_TimeSpanTooLong");
  TimeSpan_Negate(min, Slot());
  EXPECT_EQ(Failure(), "Overflow_NegateTwosCompNum");
  TimeSpan_Duration(min, Slot());
  EXPECT_EQ(Failure(), "Overflow_Duration");
  EXPECT_EQ(Ticks(TimeSpan_op_UnaryNegation(max, Slot())), -kMax);
  EXPECT_EQ(Ticks(TimeSpan_Duration(Span(-5), Slot())), 5);
  EXPECT_EQ(Ticks(TimeSpan_Add(max, Span(-1), Slot())), kMax - 1);
  EXPECT_EQ(TimeSpan_Compare(min, max, Slot()), -1);
  EXPECT_TRUE(TimeSpan_op_GreaterThanOrEqual(max, max, Slot()));
  EXPECT_EQ(TimeSpan_CompareTo(max, 0, Slot()), 1);
  TimeSpan_CompareTo(max, DateTime_MinValue(Slot()), Slot());
  EXPECT_EQ(Failure(), "Arg_MustBeTimeSpan");
  EXPECT_FALSE(TimeSpan_Equals(max, DateTime_MinValue(Slot()), Slot()));
  EXPECT_TRUE(TimeSpan_Equals(Span(7), Span(7), Slot()));
  EXPECT_EQ(Ticks(TimeSpan_Subtract(0, 0, Slot())), 0);  // no handle reads as zero
}

TEST_F(TimeSpanExports, TextForms) {
  struct Case {
    std::int64_t ticks;
    const wchar_t* format;
    const char* text;
  } cases[] = {
      {0, L"", "00:00:00"},
      {1, L"c", "00:00:00.0000001"},
      {TimeSpan::kTicksPerDay + 1, L"T", "1.00:00:00.0000001"},
      {-90 * TimeSpan::kTicksPerSecond, L"t", "-00:01:30"},
      {kMin, L"c", "-10675199.02:48:05.4775808"},
      {54000000000, L"g", "1:30:00"},
      {54000000000, L"G", "0:01:30:00.0000000"},
      {TimeSpan::kTicksPerDay * 2 + 5000000, L"g", "2:0:00:00.5"},
      {-TimeSpan::kTicksPerHour - 1, L"G", "-0:01:00:00.0000001"},
      {TimeSpan::kTicksPerDay * 3 + 4 * TimeSpan::kTicksPerHour + 1234567, L"d\\.hh\\:mm\\:ss\\.fff", "3.04:00:00.123"},
      {TimeSpan::kTicksPerHour * 5 + 1200000, L"h' h 'FFFFFFF", "5 h 12"},
      {TimeSpan::kTicksPerHour * 5, L"hh\\:mm\\:ss\\.FFF", "05:00:00."},
      {TimeSpan::kTicksPerDay * 12, L"dddd", "0012"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Take(TimeSpan_ToStringF(Span(c.ticks), c.format, Slot())), c.text) << c.ticks;
  }
  EXPECT_EQ(Text(Span(0)), "00:00:00");
  EXPECT_EQ(Take(TimeSpan_ToStringF(Span(1), nullptr, Slot())), "00:00:00.0000001");
  for (const wchar_t* bad : {L"x", L"hhh", L"d.hh", L"'open", L"ddddddddd", L"ffffffff"}) {
    TimeSpan_ToStringF(Span(1), bad, Slot());
    EXPECT_EQ(Failure(), "Format_InvalidString") << std::wstring(bad).size();
  }
}

TEST_F(TimeSpanExports, ParseReadsWhatToStringWrote) {
  std::mt19937_64 random(7);
  std::vector<std::int64_t> samples = {0, 1, -1, kMax, kMin, TimeSpan::kTicksPerDay, -TimeSpan::kTicksPerSecond};
  for (int i = 0; i < 2000; ++i) {
    const int shift = static_cast<int>(random() % 63);
    samples.push_back(static_cast<std::int64_t>(random()) >> shift);
  }
  for (std::int64_t ticks : samples) {
    for (const wchar_t* format : {L"c", L"g", L"G"}) {
      const std::string text = Take(TimeSpan_ToStringF(Span(ticks), format, Slot()));
      const std::wstring wide(text.begin(), text.end());
      const TorviHandle parsed = TimeSpan_Parse(wide.c_str(), Slot());
      ASSERT_FALSE(Failed()) << text << ": " << SlotText();
      ASSERT_EQ(Ticks(parsed), ticks) << text;
    }
    Torvi_FreeAllAllocated();
  }
}

TEST_F(TimeSpanExports, ParseRefusesMalformedAndOutOfRangeTexts) {
  struct Case {
    const wchar_t* text;
    std::int64_t ticks;
    const char* failure;
  } cases[] = {
      {L"  1.02:03:04.5  ",
       TimeSpan::kTicksPerDay + 2 * TimeSpan::kTicksPerHour + 3 * TimeSpan::kTicksPerMinute +
           4 * TimeSpan::kTicksPerSecond + 5000000,
       ""},
      {L"12", 12 * TimeSpan::kTicksPerDay, ""},
      {L"-0:30", -30 * TimeSpan::kTicksPerMinute, ""},
      {L"10:20:30", 37230 * TimeSpan::kTicksPerSecond, ""},
      {L"", 0, "Format_BadTimeSpan"},
      {L"-", 0, "Format_BadTimeSpan"},
      {L"1:2:", 0, "Format_BadTimeSpan"},
      {L"1::2", 0, "Format_BadTimeSpan"},
      {L"1 day", 0, "Format_BadTimeSpan"},
      {L"1.2.3", 0, "Format_BadTimeSpan"},
      {L"24:00", 0, "Overflow_TimeSpanElementTooLarge"},
      {L"0:60", 0, "Overflow_TimeSpanElementTooLarge"},
      {L"10675200", 0, "Overflow_TimeSpanElementTooLarge"},
      {L"10675199.02:48:05.4775808", 0, "Overflow_TimeSpanElementTooLarge"},
      {L"0:0:0.12345678", 0, "Overflow_TimeSpanElementTooLarge"},
      {L"99999999999999999999999", 0, "Overflow_TimeSpanElementTooLarge"},
  };
  for (const Case& c : cases) {
    const TorviHandle span = TimeSpan_Parse(c.text, Slot());
    EXPECT_EQ(Failure(), c.failure) << std::wstring(c.text).size();
    if (!Failed()) {
      EXPECT_EQ(Ticks(span), c.ticks);
    }
  }
}

}  // namespace
}  // namespace torvi::types::testing
