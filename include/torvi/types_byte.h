/* Byte values behind handles: creation, comparison, text and numeric formats. */
#ifndef TORVI_TYPES_BYTE_H
#define TORVI_TYPES_BYTE_H

#include "torvi/core.h"

TORVI_BEGIN_DECLS

/* Byte: an unsigned 8-bit value behind a handle. */
TORVI_API TorviHandle Byte_Create(TorviErrorSlot error);
TORVI_API TorviHandle Byte_CreateV(uint8_t value, TorviErrorSlot error);
TORVI_API uint8_t Byte_Value(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t Byte_GetHashCode(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t Byte_GetTypeCode(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Byte_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot error);
/* The operand is a plain 32-bit integer, wider than the stored value, so a caller can pass numbers
   no byte can equal, such as 256 or -1. */
TORVI_API TorviBool Byte_EqualsO(TorviHandle self, int32_t obj, TorviErrorSlot error);
TORVI_API int32_t Byte_CompareTo(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API int32_t Byte_CompareToV(TorviHandle self, int32_t value, TorviErrorSlot error);
/* A parsed "0" and a failure both return 0, so the slot has to be tested before the value is used. */
TORVI_API uint8_t Byte_Parse(const wchar_t* s, TorviErrorSlot error);
TORVI_API char* Byte_ToString(TorviHandle self, TorviErrorSlot error);
/* A NULL format reads as "", like other texts passed in; the result is a new buffer for
   Torvi_FreeHGlobal. */
TORVI_API char* Byte_ToStringF(TorviHandle self, const wchar_t* format, TorviErrorSlot error);
/* The limits come back as plain bytes, not as handles like those of Char_MaxValue, so there is
   nothing to release. */
TORVI_API uint8_t Byte_MaxValue(TorviErrorSlot error);
TORVI_API uint8_t Byte_MinValue(TorviErrorSlot error);

TORVI_END_DECLS

#endif
