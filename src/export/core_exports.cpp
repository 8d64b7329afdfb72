// The core functions: releasing handles and buffers, the debug flag, colours. They take
// no error slot, so a failure only shows as the zero result.

#include "export/export_call.h"
#include "export/helper.h"
#include "foundation/values/color.h"
#include "torvi/core.h"

using namespace torvi;
using namespace torvi::exports;

namespace {

void FreeHandle(Handle handle) { HandleTable::Instance().Free(handle); }
void FreeBuffer(void* buffer) { AllocatedBuffers::Instance().Free(buffer); }
void FreeAllHandles() { HandleTable::Instance().FreeAll(); }
void FreeAllBuffers() { AllocatedBuffers::Instance().FreeAll(); }

// Without an error slot, a component outside 0..255 can only show as the null handle.
Color CreateColor(std::int32_t alpha, std::int32_t red, std::int32_t green, std::int32_t blue) {
  return Color::FromArgb(alpha, red, green, blue);
}

}  // namespace

extern "C" {

TORVI_API void Torvi_FreeHandle(TorviHandle handle) { Invoke<&FreeHandle>(kNoErrorSlot, handle); }

TORVI_API void Torvi_FreeHGlobal(void* buffer) { Invoke<&FreeBuffer>(kNoErrorSlot, buffer); }

// The buffers are released even when releasing the handles fails.
TORVI_API void Torvi_FreeAllAllocated(void) {
  Invoke<&FreeAllHandles>(kNoErrorSlot);
  Invoke<&FreeAllBuffers>(kNoErrorSlot);
}

TORVI_API void Torvi_LogDebug(uint8_t flag) { Invoke<&SetDebugFlag>(kNoErrorSlot, flag); }

TORVI_API TorviHandle Torvi_CreateColor(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
  return Invoke<&CreateColor>(kNoErrorSlot, alpha, red, green, blue);
}

}  // extern "C"
