/* Boundary types and the core functions: handles, buffers and their release. */
#ifndef TORVI_CORE_H
#define TORVI_CORE_H

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

/* The declarations have C linkage in C++ callers too. */
#ifdef __cplusplus
#define TORVI_BEGIN_DECLS extern "C" {
#define TORVI_END_DECLS }
#else
#define TORVI_BEGIN_DECLS
#define TORVI_END_DECLS
#endif

/* TORVI_API marks every exported function. The library's own build defines
 * TORVI_BUILDING and exports them; a caller's build leaves it undefined and imports
 * them. */
#if defined(_WIN32)
#if defined(TORVI_BUILDING)
#define TORVI_API __declspec(dllexport)
#else
#define TORVI_API __declspec(dllimport)
#endif
#elif defined(TORVI_BUILDING)
#define TORVI_API __attribute__((visibility("default")))
#else
#define TORVI_API
#endif

/* One strong reference to an object of the library. 0 means no object; a value that
 * was freed or never handed out also reads as no object. */
typedef uintptr_t TorviHandle;

/* Booleans cross the boundary as one byte: 0 is false, anything else true. */
typedef uint8_t TorviBool;

/* The last argument of every export that can fail (except the core functions): the
 * address of an 8-byte slot. The caller stores 0 there before the call. After a failure
 * it holds a new UTF-8 text "message:stack", released with Torvi_FreeHGlobal; after a
 * success it is left as it was. So test it after every call, and release and clear it
 * before the next: a failure leaves a zero result that later calls would only report
 * as a later, misleading failure. The value exports' messages are short identifiers
 * ("Arg_InvalidCastException"), followed by ", " and each value the failure carries.
 *
 * Texts go in as const wchar_t*: UTF-32 where wchar_t is 4 bytes (Linux, macOS), UTF-16
 * where it is 2 (Windows); NULL reads as "". Texts come out as new UTF-8 buffers. */
typedef char** TorviErrorSlot;

/* A list result, returned by value: 88 bytes, packed. count is the number of items.
 * Up to ten handles stand in slots 0..count-1; more than ten handles, and every list of
 * strings or bytes, put the address of one native buffer in slot 0.
 *
 * The caller owns all of it:
 * - handles: each handle with Torvi_FreeHandle and, above ten, the buffer of handles
 *   in slot 0 with Torvi_FreeHGlobal;
 * - strings: each string buffer and the buffer of their addresses in slot 0 (there
 *   for every count, 0 included), each with Torvi_FreeHGlobal;
 * - bytes: the byte buffer in slot 0 with Torvi_FreeHGlobal.
 * Freeing the slot-0 buffer frees neither the handles nor the strings it lists. */
#pragma pack(push, 4)
typedef struct TorviIntPtrArray {
  int32_t count;
  uintptr_t slots[10];
  int32_t reserved; /* always 0 */
} TorviIntPtrArray;
#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(TorviIntPtrArray) == 88, "TorviIntPtrArray is 88 bytes");
#else
_Static_assert(sizeof(TorviIntPtrArray) == 88, "TorviIntPtrArray is 88 bytes");
#endif

TORVI_BEGIN_DECLS

/* Releases one handle. Unknown handles and 0 are ignored. The object is not disposed;
 * other handles of it stay valid. */
TORVI_API void Torvi_FreeHandle(TorviHandle handle);

/* Releases one buffer the library handed out. Other addresses are ignored. */
TORVI_API void Torvi_FreeHGlobal(void* buffer);

/* Releases every handle and every buffer handed out so far in the process, those that
 * other threads and other callers hold included: a call for the end of the process, not
 * for the end of one task. */
TORVI_API void Torvi_FreeAllAllocated(void);

/* Sets the process-wide debug flag (0 off, anything else on). */
TORVI_API void Torvi_LogDebug(uint8_t flag);

/* A handle of a new colour value; 0 when a component lies outside 0..255. */
TORVI_API TorviHandle Torvi_CreateColor(int32_t alpha, int32_t red, int32_t green, int32_t blue);

TORVI_END_DECLS

#endif
