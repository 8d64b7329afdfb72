/* DateTime values behind handles: calendar fields, arithmetic, comparison, local time and UTC, file times, OLE Automation dates, the packed form and text. */
#ifndef TORVI_TYPES_DATETIME_H
#define TORVI_TYPES_DATETIME_H

#include "torvi/core.h"

TORVI_BEGIN_DECLS

TORVI_API TorviHandle DateTime_CreateDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                              int32_t second, int32_t millisecond, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_MinValue(TorviErrorSlot error);
TORVI_API TorviHandle DateTime_MaxValue(TorviErrorSlot error);
TORVI_API TorviHandle DateTime_get_Now(TorviErrorSlot error);
TORVI_API TorviHandle DateTime_get_UtcNow(TorviErrorSlot error);
TORVI_API TorviHandle DateTime_get_Today(TorviErrorSlot error);
TORVI_API int32_t DateTime_DaysInMonth(int32_t year, int32_t month, TorviErrorSlot error);
TORVI_API TorviBool DateTime_IsLeapYear(int32_t year, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_get_Date(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t DateTime_get_Day(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t DateTime_get_DayOfWeek(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t DateTime_get_DayOfYear(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t DateTime_get_Hour(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t DateTime_get_Kind(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t DateTime_get_Millisecond(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t DateTime_get_Minute(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t DateTime_get_Month(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t DateTime_get_Second(TorviHandle self, TorviErrorSlot error);
TORVI_API int64_t DateTime_get_Ticks(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_get_TimeOfDay(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t DateTime_get_Year(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t DateTime_GetHashCode(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t DateTime_GetTypeCode(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_Add(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_AddDays(TorviHandle self, double value, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_AddHours(TorviHandle self, double value, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_AddMilliseconds(TorviHandle self, double value, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_AddMinutes(TorviHandle self, double value, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_AddMonths(TorviHandle self, int32_t months, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_AddSeconds(TorviHandle self, double value, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_AddTicks(TorviHandle self, int64_t value, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_AddYears(TorviHandle self, int32_t value, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_Subtract(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_SubtractV(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_op_Addition(TorviHandle d, TorviHandle t, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_op_Subtraction(TorviHandle d, TorviHandle t, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_op_SubtractionDD(TorviHandle d1, TorviHandle d2, TorviErrorSlot error);
TORVI_API int32_t DateTime_Compare(TorviHandle t1, TorviHandle t2, TorviErrorSlot error);
TORVI_API int32_t DateTime_CompareTo(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API int32_t DateTime_CompareToV(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API TorviBool DateTime_Equals(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API TorviBool DateTime_EqualsV(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API TorviBool DateTime_EqualsTT(TorviHandle t1, TorviHandle t2, TorviErrorSlot error);
TORVI_API TorviBool DateTime_op_Equality(TorviHandle d1, TorviHandle d2, TorviErrorSlot error);
TORVI_API TorviBool DateTime_op_Inequality(TorviHandle d1, TorviHandle d2, TorviErrorSlot error);
TORVI_API TorviBool DateTime_op_LessThan(TorviHandle t1, TorviHandle t2, TorviErrorSlot error);
TORVI_API TorviBool DateTime_op_LessThanOrEqual(TorviHandle t1, TorviHandle t2, TorviErrorSlot error);
TORVI_API TorviBool DateTime_op_GreaterThan(TorviHandle t1, TorviHandle t2, TorviErrorSlot error);
TORVI_API TorviBool DateTime_op_GreaterThanOrEqual(TorviHandle t1, TorviHandle t2, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_ToLocalTime(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_ToUniversalTime(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool DateTime_IsDaylightSavingTime(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_FromFileTime(int64_t fileTime, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_FromFileTimeUtc(int64_t fileTime, TorviErrorSlot error);
TORVI_API int64_t DateTime_ToFileTime(TorviHandle self, TorviErrorSlot error);
TORVI_API int64_t DateTime_ToFileTimeUtc(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_FromBinary(void* unused, int64_t dateData, TorviErrorSlot error);
TORVI_API int64_t DateTime_ToBinary(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_FromOADate(double d, TorviErrorSlot error);
TORVI_API double DateTime_ToOADate(TorviHandle self, TorviErrorSlot error);
TORVI_API char* DateTime_ToString(TorviHandle self, TorviErrorSlot error);
TORVI_API char* DateTime_ToStringF(TorviHandle self, const wchar_t* format, TorviErrorSlot error);
TORVI_API char* DateTime_ToLongDateString(TorviHandle self, TorviErrorSlot error);
TORVI_API char* DateTime_ToLongTimeString(TorviHandle self, TorviErrorSlot error);
TORVI_API char* DateTime_ToShortDateString(TorviHandle self, TorviErrorSlot error);
TORVI_API char* DateTime_ToShortTimeString(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviIntPtrArray DateTime_GetDateTimeFormats(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle DateTime_Parse(const wchar_t* s, TorviErrorSlot error);

TORVI_END_DECLS

#endif
