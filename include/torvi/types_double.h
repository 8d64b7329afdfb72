/* Double values behind handles: comparison, hash, text under a culture or provider, parsing.
   The constants and Double_Parse return raw doubles. */
#ifndef TORVI_TYPES_DOUBLE_H
#define TORVI_TYPES_DOUBLE_H

#include "torvi/core.h"

TORVI_BEGIN_DECLS

TORVI_API TorviHandle Double_Create(TorviErrorSlot error);
TORVI_API TorviHandle Double_CreateV(double value, TorviErrorSlot error);
TORVI_API double Double_Value(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Double_IsInfinity(double d, TorviErrorSlot error);
TORVI_API TorviBool Double_IsPositiveInfinity(double d, TorviErrorSlot error);
TORVI_API TorviBool Double_IsNegativeInfinity(double d, TorviErrorSlot error);
TORVI_API TorviBool Double_IsNaN(double d, TorviErrorSlot error);
TORVI_API int32_t Double_CompareTo(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API int32_t Double_CompareToV(TorviHandle self, double value, TorviErrorSlot error);
TORVI_API TorviBool Double_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot error);
TORVI_API TorviBool Double_EqualsO(TorviHandle self, double obj, TorviErrorSlot error);
TORVI_API TorviBool Double_op_Equality(double left, double right, TorviErrorSlot error);
TORVI_API TorviBool Double_op_Inequality(double left, double right, TorviErrorSlot error);
TORVI_API TorviBool Double_op_LessThan(double left, double right, TorviErrorSlot error);
TORVI_API TorviBool Double_op_GreaterThan(double left, double right, TorviErrorSlot error);
TORVI_API TorviBool Double_op_LessThanOrEqual(double left, double right, TorviErrorSlot error);
TORVI_API TorviBool Double_op_GreaterThanOrEqual(double left, double right, TorviErrorSlot error);
TORVI_API int32_t Double_GetHashCode(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t Double_GetTypeCode(TorviHandle self, TorviErrorSlot error);
TORVI_API char* Double_ToString(TorviHandle self, TorviErrorSlot error);
TORVI_API char* Double_ToStringF(TorviHandle self, const wchar_t* format, TorviErrorSlot error);
TORVI_API char* Double_ToStringP(TorviHandle self, TorviHandle provider, TorviErrorSlot error);
TORVI_API char* Double_ToStringFP(TorviHandle self, const wchar_t* format, TorviHandle provider, TorviErrorSlot error);
TORVI_API double Double_Parse(const wchar_t* s, TorviErrorSlot error);
TORVI_API double Double_MinValue(TorviErrorSlot error);
TORVI_API double Double_MaxValue(TorviErrorSlot error);
TORVI_API double Double_Epsilon(TorviErrorSlot error);
TORVI_API double Double_NegativeInfinity(TorviErrorSlot error);
TORVI_API double Double_PositiveInfinity(TorviErrorSlot error);
TORVI_API double Double_NaN(TorviErrorSlot error);

TORVI_END_DECLS

#endif
