/* The small value families: Int32, Int64, Single, UInt16, UInt32, UInt64 and String
   values made and read back through handles. */
#ifndef TORVI_TYPES_VALUES_H
#define TORVI_TYPES_VALUES_H

#include "torvi/core.h"

TORVI_BEGIN_DECLS

TORVI_API TorviHandle Int32_Create(TorviErrorSlot error);
TORVI_API TorviHandle Int32_CreateV(int32_t value, TorviErrorSlot error);
TORVI_API int32_t Int32_Value(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Int64_Create(TorviErrorSlot error);
TORVI_API TorviHandle Int64_CreateV(int64_t value, TorviErrorSlot error);
TORVI_API int64_t Int64_Value(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Single_Create(TorviErrorSlot error);
TORVI_API TorviHandle Single_CreateV(float value, TorviErrorSlot error);
TORVI_API float Single_Value(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle UInt16_Create(TorviErrorSlot error);
TORVI_API TorviHandle UInt16_CreateV(uint16_t value, TorviErrorSlot error);
TORVI_API uint16_t UInt16_Value(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle UInt32_Create(TorviErrorSlot error);
TORVI_API TorviHandle UInt32_CreateV(uint32_t value, TorviErrorSlot error);
TORVI_API uint32_t UInt32_Value(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle UInt64_Create(TorviErrorSlot error);
TORVI_API TorviHandle UInt64_CreateV(uint64_t value, TorviErrorSlot error);
TORVI_API uint64_t UInt64_Value(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle String_Create(TorviErrorSlot error);
TORVI_API TorviHandle String_CreateV(const wchar_t* value, TorviErrorSlot error);
TORVI_API char* String_Value(TorviHandle self, TorviErrorSlot error);

TORVI_END_DECLS

#endif
