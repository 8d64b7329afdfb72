/* The boundary as a C caller sees it: the library is loaded with dlopen and every
 * function is found by name, the way a wrapper in another language binds it. */
#include <stddef.h>

#include "c_check.h"
#include "torvi/torvi.h"

typedef void (*FreeHandleFn)(TorviHandle);
typedef void (*FreeHGlobalFn)(void*);
typedef void (*FreeAllFn)(void);
typedef void (*LogDebugFn)(uint8_t);
typedef TorviHandle (*CreateColorFn)(int32_t, int32_t, int32_t, int32_t);

static void TestIntPtrArrayLayout(void) {
  CHECK(sizeof(TorviIntPtrArray) == 88);
  CHECK(offsetof(TorviIntPtrArray, count) == 0);
  for (int k = 0; k < 10; ++k) {
    CHECK(offsetof(TorviIntPtrArray, slots) + sizeof(uintptr_t) * (size_t)k == 4 + 8 * (size_t)k);
  }
  CHECK(offsetof(TorviIntPtrArray, reserved) == 84);
}

static void TestCore(void) {
  FreeHandleFn freeHandle;
  RESOLVE(freeHandle, "Torvi_FreeHandle");
  FreeHGlobalFn freeHGlobal;
  RESOLVE(freeHGlobal, "Torvi_FreeHGlobal");
  FreeAllFn freeAll;
  RESOLVE(freeAll, "Torvi_FreeAllAllocated");
  LogDebugFn logDebug;
  RESOLVE(logDebug, "Torvi_LogDebug");
  CreateColorFn createColor;
  RESOLVE(createColor, "Torvi_CreateColor");

  TorviHandle first = createColor(255, 0, 128, 255);
  TorviHandle second = createColor(255, 0, 128, 255);
  CHECK(first != 0);
  CHECK(second != 0);
  CHECK(first != second);

  /* Out of range in any position, negative included: no handle, no crash. */
  CHECK(createColor(256, 0, 0, 0) == 0);
  CHECK(createColor(0, -1, 0, 0) == 0);
  CHECK(createColor(0, 0, 0, 1000) == 0);

  /* Freeing what the library never handed out is ignored. */
  char foreign[16];
  freeHGlobal(foreign);
  freeHGlobal(NULL);
  freeHandle(0);
  freeHandle((TorviHandle)0x7fffffff);

  freeHandle(first);
  freeHandle(first); /* a second free does nothing */
  logDebug(1);
  logDebug(0);
  freeAll();
  freeAll();
}

typedef TorviHandle (*CreateStreamFn)(const uint8_t*, int32_t);
typedef int32_t (*ReadByteFn)(TorviHandle, TorviErrorSlot);
typedef int64_t (*LengthFn)(TorviHandle, TorviErrorSlot);

/* The error slot seen from C: untouched on success, "message:stack" after a failure,
 * and handles dead after Torvi_FreeAllAllocated. */
static void TestErrorSlot(void) {
  CreateStreamFn createStream;
  RESOLVE(createStream, "Torvi_CreateStream");
  ReadByteFn readByte;
  RESOLVE(readByte, "Stream_ReadByte");
  LengthFn length;
  RESOLVE(length, "Stream_get_Length");
  CreateColorFn createColor;
  RESOLVE(createColor, "Torvi_CreateColor");
  FreeHGlobalFn freeHGlobal;
  RESOLVE(freeHGlobal, "Torvi_FreeHGlobal");
  FreeAllFn freeAll;
  RESOLVE(freeAll, "Torvi_FreeAllAllocated");

  const uint8_t bytes[3] = {7, 8, 9};
  TorviHandle stream = createStream(bytes, 3);
  CHECK(stream != 0);
  char sentinel[] = "caller's value";
  char* slot = sentinel;
  CHECK(readByte(stream, &slot) == 7);
  CHECK(slot == sentinel);

  TorviHandle color = createColor(255, 1, 2, 3);
  slot = NULL;
  CHECK(length(color, &slot) == 0);
  CHECK(slot != NULL && strcmp(slot, "Arg_InvalidCastException:") == 0);
  freeHGlobal(slot);

  freeAll();
  slot = NULL;
  CHECK(readByte(stream, &slot) == 0);
  CHECK(slot != NULL && strchr(slot, ':') != NULL);
  freeAll();
}

int main(int argc, char** argv) {
  OpenLibrary(argc, argv);
  TestIntPtrArrayLayout();
  TestCore();
  TestErrorSlot();
  return CloseLibrary("c_boundary_test");
}
