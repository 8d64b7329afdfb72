// The TimeSpan family: signed durations in 100-ns ticks behind handles.

#include <memory>
#include <string>

#include "export/export_call.h"
#include "export_types/boxed.h"
#include "export_types/formatting.h"
#include "foundation/values/time_span.h"
#include "torvi/types_timespan.h"

namespace torvi::types {
namespace {

struct NLTimeSpan {
  static TimeSpan CreateTimeSpan(std::int32_t days, std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
                                 std::int32_t milliseconds) {
    return TimeSpan::FromComponents(days, hours, minutes, seconds, milliseconds);
  }
  static TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan{ticks}; }
  static TimeSpan FromDays(double value) { return TimeSpan::FromScaled(value, TimeSpan::kTicksPerDay); }
  static TimeSpan FromHours(double value) { return TimeSpan::FromScaled(value, TimeSpan::kTicksPerHour); }
  static TimeSpan FromMinutes(double value) { return TimeSpan::FromScaled(value, TimeSpan::kTicksPerMinute); }
  static TimeSpan FromSeconds(double value) { return TimeSpan::FromScaled(value, TimeSpan::kTicksPerSecond); }
  static TimeSpan FromMilliseconds(double value) { return TimeSpan::FromScaled(value, TimeSpan::kTicksPerMillisecond); }
  static TimeSpan Parse(std::u16string text) {
    return timespan_text::Parse(text, CurrentNumberFormat()->numberDecimalSeparator);
  }
  static TimeSpan Zero() { return TimeSpan{0}; }
  static TimeSpan MaxValue() { return TimeSpan{TimeSpan::kMaxTicks}; }
  static TimeSpan MinValue() { return TimeSpan{TimeSpan::kMinTicks}; }
  static std::int64_t TicksPerMillisecond() { return TimeSpan::kTicksPerMillisecond; }
  static std::int64_t TicksPerSecond() { return TimeSpan::kTicksPerSecond; }
  static std::int64_t TicksPerMinute() { return TimeSpan::kTicksPerMinute; }
  static std::int64_t TicksPerHour() { return TimeSpan::kTicksPerHour; }
  static std::int64_t TicksPerDay() { return TimeSpan::kTicksPerDay; }

  static std::int64_t Ticks(TimeSpan span) { return span.ticks; }
  static std::int32_t Days(TimeSpan span) { return span.Days(); }
  static std::int32_t Hours(TimeSpan span) { return span.Hours(); }
  static std::int32_t Minutes(TimeSpan span) { return span.Minutes(); }
  static std::int32_t Seconds(TimeSpan span) { return span.Seconds(); }
  static std::int32_t Milliseconds(TimeSpan span) { return span.Milliseconds(); }
  static double TotalDays(TimeSpan span) { return span.TotalDays(); }
  static double TotalHours(TimeSpan span) { return span.TotalHours(); }
  static double TotalMinutes(TimeSpan span) { return span.TotalMinutes(); }
  static double TotalSeconds(TimeSpan span) { return span.TotalSeconds(); }
  static double TotalMilliseconds(TimeSpan span) { return span.TotalMilliseconds(); }
  static std::int32_t GetHashCode(TimeSpan span) { return span.GetHashCode(); }

  static TimeSpan Add(TimeSpan a, TimeSpan b) { return a.Add(b); }
  static TimeSpan Subtract(TimeSpan a, TimeSpan b) { return a.Subtract(b); }
  static TimeSpan Negate(TimeSpan span) { return span.Negate(); }
  static TimeSpan Duration(TimeSpan span) { return span.Duration(); }

  static std::int32_t Compare(TimeSpan a, TimeSpan b) { return a.ticks < b.ticks ? -1 : a.ticks > b.ticks ? 1 : 0; }
  static std::int32_t CompareTo(TimeSpan span, std::shared_ptr<Object> other) {
    if (!other) return 1;
    const TimeSpan* value = Unbox<TimeSpan>(other);
    if (value == nullptr) throw ArgumentException("Arg_MustBeTimeSpan");
    return Compare(span, *value);
  }
  static bool Equals(TimeSpan span, std::shared_ptr<Object> other) { return EqualsObject(span, other); }
  static bool Same(TimeSpan a, TimeSpan b) { return a == b; }
  static bool Differ(TimeSpan a, TimeSpan b) { return a != b; }
  static bool Less(TimeSpan a, TimeSpan b) { return a < b; }
  static bool LessOrSame(TimeSpan a, TimeSpan b) { return a <= b; }
  static bool Greater(TimeSpan a, TimeSpan b) { return a > b; }
  static bool GreaterOrSame(TimeSpan a, TimeSpan b) { return a >= b; }

  static std::u16string ToString(TimeSpan span) { return timespan_text::Constant(span); }
  static std::u16string ToStringF(TimeSpan span, std::u16string format) {
    return timespan_text::Format(span, format, CurrentNumberFormat()->numberDecimalSeparator);
  }
};

}  // namespace
}  // namespace torvi::types

using namespace torvi::types;
using torvi::exports::H;
using torvi::exports::Invoke;
using S = NLTimeSpan;

extern "C" {
TORVI_API TorviHandle TimeSpan_CreateTimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds,
                                              int32_t milliseconds, TorviErrorSlot e) {
  return Invoke<&S::CreateTimeSpan>(e, days, hours, minutes, seconds, milliseconds);
}
TORVI_API TorviHandle TimeSpan_CreateTimeSpanT(int64_t ticks, TorviErrorSlot e) {
  return Invoke<&S::FromTicks>(e, ticks);
}
TORVI_API TorviHandle TimeSpan_FromTicks(int64_t value, TorviErrorSlot e) { return Invoke<&S::FromTicks>(e, value); }
TORVI_API TorviHandle TimeSpan_FromDays(double value, TorviErrorSlot e) { return Invoke<&S::FromDays>(e, value); }
TORVI_API TorviHandle TimeSpan_FromHours(double value, TorviErrorSlot e) { return Invoke<&S::FromHours>(e, value); }
TORVI_API TorviHandle TimeSpan_FromMinutes(double value, TorviErrorSlot e) { return Invoke<&S::FromMinutes>(e, value); }
TORVI_API TorviHandle TimeSpan_FromSeconds(double value, TorviErrorSlot e) { return Invoke<&S::FromSeconds>(e, value); }
TORVI_API TorviHandle TimeSpan_FromMilliseconds(double value, TorviErrorSlot e) {
  return Invoke<&S::FromMilliseconds>(e, value);
}
TORVI_API TorviHandle TimeSpan_Parse(const wchar_t* s, TorviErrorSlot e) { return Invoke<&S::Parse>(e, s); }
TORVI_API TorviHandle TimeSpan_Zero(TorviErrorSlot e) { return Invoke<&S::Zero>(e); }
TORVI_API TorviHandle TimeSpan_MaxValue(TorviErrorSlot e) { return Invoke<&S::MaxValue>(e); }
TORVI_API TorviHandle TimeSpan_MinValue(TorviErrorSlot e) { return Invoke<&S::MinValue>(e); }
TORVI_API int64_t TimeSpan_TicksPerMillisecond(TorviErrorSlot e) { return Invoke<&S::TicksPerMillisecond>(e); }
TORVI_API int64_t TimeSpan_TicksPerSecond(TorviErrorSlot e) { return Invoke<&S::TicksPerSecond>(e); }
TORVI_API int64_t TimeSpan_TicksPerMinute(TorviErrorSlot e) { return Invoke<&S::TicksPerMinute>(e); }
TORVI_API int64_t TimeSpan_TicksPerHour(TorviErrorSlot e) { return Invoke<&S::TicksPerHour>(e); }
TORVI_API int64_t TimeSpan_TicksPerDay(TorviErrorSlot e) { return Invoke<&S::TicksPerDay>(e); }
TORVI_API int64_t TimeSpan_get_Ticks(TorviHandle self, TorviErrorSlot e) { return Invoke<&S::Ticks>(e, H{self}); }
TORVI_API int32_t TimeSpan_get_Days(TorviHandle self, TorviErrorSlot e) { return Invoke<&S::Days>(e, H{self}); }
TORVI_API int32_t TimeSpan_get_Hours(TorviHandle self, TorviErrorSlot e) { return Invoke<&S::Hours>(e, H{self}); }
TORVI_API int32_t TimeSpan_get_Minutes(TorviHandle self, TorviErrorSlot e) { return Invoke<&S::Minutes>(e, H{self}); }
TORVI_API int32_t TimeSpan_get_Seconds(TorviHandle self, TorviErrorSlot e) { return Invoke<&S::Seconds>(e, H{self}); }
TORVI_API int32_t TimeSpan_get_Milliseconds(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&S::Milliseconds>(e, H{self});
}
TORVI_API double TimeSpan_get_TotalDays(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&S::TotalDays>(e, H{self});
}
TORVI_API double TimeSpan_get_TotalHours(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&S::TotalHours>(e, H{self});
}
TORVI_API double TimeSpan_get_TotalMinutes(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&S::TotalMinutes>(e, H{self});
}
TORVI_API double TimeSpan_get_TotalSeconds(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&S::TotalSeconds>(e, H{self});
}
TORVI_API double TimeSpan_get_TotalMilliseconds(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&S::TotalMilliseconds>(e, H{self});
}
TORVI_API int32_t TimeSpan_GetHashCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&S::GetHashCode>(e, H{self});
}
TORVI_API TorviHandle TimeSpan_Add(TorviHandle self, TorviHandle ts, TorviErrorSlot e) {
  return Invoke<&S::Add>(e, H{self}, H{ts});
}
TORVI_API TorviHandle TimeSpan_Subtract(TorviHandle self, TorviHandle ts, TorviErrorSlot e) {
  return Invoke<&S::Subtract>(e, H{self}, H{ts});
}
TORVI_API TorviHandle TimeSpan_op_Addition(TorviHandle t1, TorviHandle t2, TorviErrorSlot e) {
  return Invoke<&S::Add>(e, H{t1}, H{t2});
}
TORVI_API TorviHandle TimeSpan_op_Subtraction(TorviHandle t1, TorviHandle t2, TorviErrorSlot e) {
  return Invoke<&S::Subtract>(e, H{t1}, H{t2});
}
TORVI_API TorviHandle TimeSpan_Negate(TorviHandle self, TorviErrorSlot e) { return Invoke<&S::Negate>(e, H{self}); }
TORVI_API TorviHandle TimeSpan_op_UnaryNegation(TorviHandle t, TorviErrorSlot e) { return Invoke<&S::Negate>(e, H{t}); }
TORVI_API TorviHandle TimeSpan_Duration(TorviHandle self, TorviErrorSlot e) { return Invoke<&S::Duration>(e, H{self}); }
TORVI_API int32_t TimeSpan_Compare(TorviHandle t1, TorviHandle t2, TorviErrorSlot e) {
  return Invoke<&S::Compare>(e, H{t1}, H{t2});
}
TORVI_API int32_t TimeSpan_CompareTo(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&S::CompareTo>(e, H{self}, H{value});
}
TORVI_API int32_t TimeSpan_CompareToV(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&S::Compare>(e, H{self}, H{value});
}
TORVI_API TorviBool TimeSpan_Equals(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&S::Equals>(e, H{self}, H{value});
}
TORVI_API TorviBool TimeSpan_EqualsO(TorviHandle self, TorviHandle obj, TorviErrorSlot e) {
  return Invoke<&S::Same>(e, H{self}, H{obj});
}
TORVI_API TorviBool TimeSpan_EqualsTT(TorviHandle t1, TorviHandle t2, TorviErrorSlot e) {
  return Invoke<&S::Same>(e, H{t1}, H{t2});
}
TORVI_API TorviBool TimeSpan_op_Equality(TorviHandle t1, TorviHandle t2, TorviErrorSlot e) {
  return Invoke<&S::Same>(e, H{t1}, H{t2});
}
TORVI_API TorviBool TimeSpan_op_Inequality(TorviHandle t1, TorviHandle t2, TorviErrorSlot e) {
  return Invoke<&S::Differ>(e, H{t1}, H{t2});
}
TORVI_API TorviBool TimeSpan_op_LessThan(TorviHandle t1, TorviHandle t2, TorviErrorSlot e) {
  return Invoke<&S::Less>(e, H{t1}, H{t2});
}
TORVI_API TorviBool TimeSpan_op_LessThanOrEqual(TorviHandle t1, TorviHandle t2, TorviErrorSlot e) {
  return Invoke<&S::LessOrSame>(e, H{t1}, H{t2});
}
TORVI_API TorviBool TimeSpan_op_GreaterThan(TorviHandle t1, TorviHandle t2, TorviErrorSlot e) {
  return Invoke<&S::Greater>(e, H{t1}, H{t2});
}
TORVI_API TorviBool TimeSpan_op_GreaterThanOrEqual(TorviHandle t1, TorviHandle t2, TorviErrorSlot e) {
  return Invoke<&S::GreaterOrSame>(e, H{t1}, H{t2});
}
TORVI_API char* TimeSpan_ToString(TorviHandle self, TorviErrorSlot e) { return Invoke<&S::ToString>(e, H{self}); }
TORVI_API char* TimeSpan_ToStringF(TorviHandle self, const wchar_t* format, TorviErrorSlot e) {
  return Invoke<&S::ToStringF>(e, H{self}, format);
}
}
