// The core functions: releasing handles and buffers, the debug flag, colours. They take
// no error slot, so nothing they do may throw past them.

#include "export/helper.h"
#include "foundation/values/color.h"
#include "torvi/core.h"

using namespace torvi;
using namespace torvi::exports;

TORVI_EXTERN_C TORVI_API void Torvi_FreeHandle(TorviHandle handle) {
  try {
    HandleTable::Instance().Free(handle);
  } catch (...) {
  }
}

TORVI_EXTERN_C TORVI_API void Torvi_FreeHGlobal(void* buffer) {
  try {
    AllocatedBuffers::Instance().Free(buffer);
  } catch (...) {
  }
}

TORVI_EXTERN_C TORVI_API void Torvi_FreeAllAllocated(void) {
  try {
    HandleTable::Instance().FreeAll();
  } catch (...) {
  }
  try {
    AllocatedBuffers::Instance().FreeAll();
  } catch (...) {
  }
}

TORVI_EXTERN_C TORVI_API void Torvi_LogDebug(uint8_t flag) { SetDebugFlag(flag); }

TORVI_EXTERN_C TORVI_API TorviHandle Torvi_CreateColor(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
  // The range test is unsigned, so negative components are out of range too. Without
  // an error slot, the range error can only show as the null handle.
  for (int32_t component : {alpha, red, green, blue}) {
    if (static_cast<uint32_t>(component) > 255u) return 0;
  }
  try {
    const uint32_t argb = static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
                          static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue);
    return Helper<Color>::ObjectToPtr(Color::FromArgb(argb));
  } catch (...) {
    return 0;
  }
}
