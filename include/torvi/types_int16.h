/* Int16 values behind handles: comparison, hash, text and parsing; the constants and
   the parse result are handles. */
#ifndef TORVI_TYPES_INT16_H
#define TORVI_TYPES_INT16_H

#include "torvi/core.h"

TORVI_BEGIN_DECLS

TORVI_API TorviHandle Int16_Create(TorviErrorSlot error);
TORVI_API TorviHandle Int16_CreateV(int16_t value, TorviErrorSlot error);
TORVI_API int16_t Int16_Value(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t Int16_CompareTo(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API int32_t Int16_CompareToV(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API TorviBool Int16_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot error);
TORVI_API TorviBool Int16_EqualsO(TorviHandle self, TorviHandle obj, TorviErrorSlot error);
TORVI_API int32_t Int16_GetHashCode(TorviHandle self, TorviErrorSlot error);
TORVI_API char* Int16_ToString(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Int16_Parse(const wchar_t* s, TorviErrorSlot error);
TORVI_API int32_t Int16_GetTypeCode(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Int16_MaxValue(TorviErrorSlot error);
TORVI_API TorviHandle Int16_MinValue(TorviErrorSlot error);

TORVI_END_DECLS

#endif
