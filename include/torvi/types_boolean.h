/* Boolean values behind handles: creation, comparison, text. */
#ifndef TORVI_TYPES_BOOLEAN_H
#define TORVI_TYPES_BOOLEAN_H

#include "torvi/core.h"

TORVI_BEGIN_DECLS

/* Boolean: a bool behind a handle. Texts out are new UTF-8 buffers (Torvi_FreeHGlobal). */
TORVI_API TorviHandle Boolean_Create(TorviErrorSlot error);
TORVI_API TorviHandle Boolean_CreateV(TorviBool value, TorviErrorSlot error);
/* A 0 result means either false or a failed call; only the error slot tells them apart. */
TORVI_API TorviBool Boolean_Value(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t Boolean_GetHashCode(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t Boolean_GetTypeCode(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Boolean_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot error);
/* Takes the other operand as a plain boolean, where Boolean_Equals takes a handle, so no second
   handle has to be made and released. */
TORVI_API TorviBool Boolean_EqualsO(TorviHandle self, TorviBool obj, TorviErrorSlot error);
/* A failed call also returns 0, the result for equal values, so test the slot before using the
   order. */
TORVI_API int32_t Boolean_CompareTo(TorviHandle self, TorviHandle obj, TorviErrorSlot error);
TORVI_API int32_t Boolean_CompareToV(TorviHandle self, TorviBool value, TorviErrorSlot error);
TORVI_API TorviBool Boolean_Parse(const wchar_t* value, TorviErrorSlot error);
TORVI_API char* Boolean_ToString(TorviHandle self, TorviErrorSlot error);
/* Needs no receiver; the caller still owns the returned buffer, as with Boolean_ToString. */
TORVI_API char* Boolean_TrueString(TorviErrorSlot error);
TORVI_API char* Boolean_FalseString(TorviErrorSlot error);

TORVI_END_DECLS

#endif
