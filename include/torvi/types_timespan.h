/* TimeSpan values behind handles: signed durations in ticks of 100 ns, their parts, totals, arithmetic, comparison and text. */
#ifndef TORVI_TYPES_TIMESPAN_H
#define TORVI_TYPES_TIMESPAN_H

#include "torvi/core.h"

TORVI_BEGIN_DECLS

TORVI_API TorviHandle TimeSpan_CreateTimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds,
                                              int32_t milliseconds, TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_CreateTimeSpanT(int64_t ticks, TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_FromTicks(int64_t value, TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_FromDays(double value, TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_FromHours(double value, TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_FromMinutes(double value, TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_FromSeconds(double value, TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_FromMilliseconds(double value, TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_Parse(const wchar_t* s, TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_Zero(TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_MaxValue(TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_MinValue(TorviErrorSlot error);
TORVI_API int64_t TimeSpan_TicksPerMillisecond(TorviErrorSlot error);
TORVI_API int64_t TimeSpan_TicksPerSecond(TorviErrorSlot error);
TORVI_API int64_t TimeSpan_TicksPerMinute(TorviErrorSlot error);
TORVI_API int64_t TimeSpan_TicksPerHour(TorviErrorSlot error);
TORVI_API int64_t TimeSpan_TicksPerDay(TorviErrorSlot error);
TORVI_API int64_t TimeSpan_get_Ticks(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t TimeSpan_get_Days(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t TimeSpan_get_Hours(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t TimeSpan_get_Minutes(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t TimeSpan_get_Seconds(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t TimeSpan_get_Milliseconds(TorviHandle self, TorviErrorSlot error);
TORVI_API double TimeSpan_get_TotalDays(TorviHandle self, TorviErrorSlot error);
TORVI_API double TimeSpan_get_TotalHours(TorviHandle self, TorviErrorSlot error);
TORVI_API double TimeSpan_get_TotalMinutes(TorviHandle self, TorviErrorSlot error);
TORVI_API double TimeSpan_get_TotalSeconds(TorviHandle self, TorviErrorSlot error);
TORVI_API double TimeSpan_get_TotalMilliseconds(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t TimeSpan_GetHashCode(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_Add(TorviHandle self, TorviHandle ts, TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_Subtract(TorviHandle self, TorviHandle ts, TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_op_Addition(TorviHandle t1, TorviHandle t2, TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_op_Subtraction(TorviHandle t1, TorviHandle t2, TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_Negate(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_op_UnaryNegation(TorviHandle t, TorviErrorSlot error);
TORVI_API TorviHandle TimeSpan_Duration(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t TimeSpan_Compare(TorviHandle t1, TorviHandle t2, TorviErrorSlot error);
TORVI_API int32_t TimeSpan_CompareTo(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API int32_t TimeSpan_CompareToV(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API TorviBool TimeSpan_Equals(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API TorviBool TimeSpan_EqualsO(TorviHandle self, TorviHandle obj, TorviErrorSlot error);
TORVI_API TorviBool TimeSpan_EqualsTT(TorviHandle t1, TorviHandle t2, TorviErrorSlot error);
TORVI_API TorviBool TimeSpan_op_Equality(TorviHandle t1, TorviHandle t2, TorviErrorSlot error);
TORVI_API TorviBool TimeSpan_op_Inequality(TorviHandle t1, TorviHandle t2, TorviErrorSlot error);
TORVI_API TorviBool TimeSpan_op_LessThan(TorviHandle t1, TorviHandle t2, TorviErrorSlot error);
TORVI_API TorviBool TimeSpan_op_LessThanOrEqual(TorviHandle t1, TorviHandle t2, TorviErrorSlot error);
TORVI_API TorviBool TimeSpan_op_GreaterThan(TorviHandle t1, TorviHandle t2, TorviErrorSlot error);
TORVI_API TorviBool TimeSpan_op_GreaterThanOrEqual(TorviHandle t1, TorviHandle t2, TorviErrorSlot error);
TORVI_API char* TimeSpan_ToString(TorviHandle self, TorviErrorSlot error);
TORVI_API char* TimeSpan_ToStringF(TorviHandle self, const wchar_t* format, TorviErrorSlot error);

TORVI_END_DECLS

#endif
