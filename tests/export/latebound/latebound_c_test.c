/* Late-bound member access as a C caller sees it: libtorvi.so loaded with dlopen, real
 * objects (rectangles, points, colours) read and written by member name. */
#include <wchar.h>

#include "c_check.h"
#include "torvi/torvi.h"

static TorviHandle (*getIntPtr)(TorviHandle, const wchar_t*, const wchar_t*);
static void (*setIntPtr)(TorviHandle, const wchar_t*, TorviHandle);
static int32_t (*getInt)(TorviHandle, const wchar_t*, const wchar_t*);
static TorviBool (*getBool)(TorviHandle, const wchar_t*, const wchar_t*);
static double (*getDouble)(TorviHandle, const wchar_t*, const wchar_t*);
static char* (*getString)(TorviHandle, const wchar_t*, const wchar_t*);
static TorviHandle (*getDateTime)(TorviHandle, const wchar_t*, const wchar_t*);
static void (*setInt)(TorviHandle, const wchar_t*, const wchar_t*, int32_t);
static void (*setBool)(TorviHandle, const wchar_t*, const wchar_t*, TorviBool);
static void (*setDouble)(TorviHandle, const wchar_t*, const wchar_t*, double);
static void (*setString)(TorviHandle, const wchar_t*, const wchar_t*, const wchar_t*);
static void (*setDateTime)(TorviHandle, const wchar_t*, const wchar_t*, TorviHandle);

static TorviHandle (*createRectangle)(int32_t, int32_t, int32_t, int32_t, TorviErrorSlot);
static int32_t (*rectangleWidth)(TorviHandle, TorviErrorSlot);
static int32_t (*rectangleX)(TorviHandle, TorviErrorSlot);
static TorviHandle (*createPoint)(int32_t, int32_t, TorviErrorSlot);
static TorviHandle (*createColor)(int32_t, int32_t, int32_t, int32_t);
static TorviHandle (*createStream)(const uint8_t*, int32_t);
static int32_t (*streamReadByte)(TorviHandle, TorviErrorSlot);
static int64_t (*streamPosition)(TorviHandle, TorviErrorSlot);
static void (*freeAll)(void);

static void ResolveAll(void) {
  RESOLVE(getIntPtr, "Torvi_GetIntPtr");
  RESOLVE(setIntPtr, "Torvi_SetIntPtr");
  RESOLVE(getInt, "Torvi_GetIntValue");
  RESOLVE(getBool, "Torvi_GetBoolValue");
  RESOLVE(getDouble, "Torvi_GetDoubleValue");
  RESOLVE(getString, "Torvi_GetStringValue");
  RESOLVE(getDateTime, "Torvi_GetDateTimeValue");
  RESOLVE(setInt, "Torvi_SetIntValue");
  RESOLVE(setBool, "Torvi_SetBoolValue");
  RESOLVE(setDouble, "Torvi_SetDoubleValue");
  RESOLVE(setString, "Torvi_SetStringValue");
  RESOLVE(setDateTime, "Torvi_SetDateTimeValue");
  RESOLVE(createRectangle, "Rectangle_CreateXYWH");
  RESOLVE(rectangleWidth, "Rectangle_get_Width");
  RESOLVE(rectangleX, "Rectangle_get_X");
  RESOLVE(createPoint, "Point_CreateXY");
  RESOLVE(createColor, "Torvi_CreateColor");
  RESOLVE(createStream, "Torvi_CreateStream");
  RESOLVE(streamReadByte, "Stream_ReadByte");
  RESOLVE(streamPosition, "Stream_get_Position");
  RESOLVE(freeAll, "Torvi_FreeAllAllocated");
}

/* "intptr : <handle>" for the parameter text. */
static const wchar_t* Intptr(wchar_t* buffer, size_t size, TorviHandle handle) {
  swprintf(buffer, size, L"intptr : %lu", (unsigned long)handle);
  return buffer;
}

static void TestBoxFields(void) {
  char* error = NULL;
  TorviHandle box = createRectangle(10, 20, 30, 40, &error);
  CHECK(box != 0 && error == NULL);

  CHECK(getInt(box, L"X", NULL) == 10);
  CHECK(getInt(box, L"Y", NULL) == 20);
  CHECK(getInt(box, L"Width", NULL) == 30);
  CHECK(getInt(box, L"Height", L"") == 40);

  /* Written late-bound, read back through the rectangle's own export. */
  setInt(box, L"Width", NULL, 35);
  CHECK(rectangleWidth(box, &error) == 35 && error == NULL);
  CHECK(getInt(box, L"Right", NULL) == 45);

  /* A field of another type is not reached by these typed calls. */
  CHECK(getDouble(box, L"X", NULL) == 0.0);
  CHECK(getString(box, L"X", NULL) == NULL);
  setString(box, L"X", NULL, L"7");
  setDouble(box, L"X", NULL, 7.0);
  setBool(box, L"X", NULL, 1);
  CHECK(rectangleX(box, &error) == 10);

  /* A value that does not convert fails inside the member: no effect, no crash. */
  TorviHandle color = createColor(255, 0, 128, 255);
  setIntPtr(box, L"X", color);
  CHECK(rectangleX(box, &error) == 10);
}

static void TestOverloadsByParameterType(void) {
  char* error = NULL;
  wchar_t text[64];
  TorviHandle box = createRectangle(10, 20, 30, 40, &error);
  TorviHandle inside = createPoint(15, 25, &error);
  TorviHandle outside = createPoint(5, 25, &error);
  TorviHandle inner = createRectangle(12, 22, 5, 5, &error);
  TorviHandle color = createColor(255, 1, 2, 3);

  CHECK(getBool(box, L"Contains", L"15, 25") == 1); /* (int, int) */
  CHECK(getBool(box, L"Contains", L"int : 5, int : 25") == 0);
  CHECK(getBool(box, L"Contains", Intptr(text, 64, inside)) == 1); /* (Point) */
  CHECK(getBool(box, L"Contains", Intptr(text, 64, outside)) == 0);
  CHECK(getBool(box, L"Contains", Intptr(text, 64, inner)) == 1); /* (Rectangle) */
  /* Arguments that fit no overload call none of them. */
  CHECK(getBool(box, L"Contains", Intptr(text, 64, color)) == 0);
  CHECK(getBool(box, L"Contains", L"string : 15, int : 25") == 0);
  CHECK(getBool(box, L"Contains", L"15") == 0);
  CHECK(getBool(box, L"Contains", NULL) == 0);
  CHECK(error == NULL);
}

static void TestColorMembers(void) {
  TorviHandle color = createColor(255, 0, 128, 255);
  CHECK(getInt(color, L"A", NULL) == 255);
  CHECK(getInt(color, L"R", NULL) == 0);
  CHECK(getInt(color, L"G", NULL) == 128);
  CHECK(getInt(color, L"B", NULL) == 255);
  CHECK(getInt(color, L"ToArgb", NULL) == (int32_t)0xFF0080FFu);
  CHECK(getBool(color, L"IsEmpty", NULL) == 0);
}

static void TestStreamMembers(void) {
  char* error = NULL;
  wchar_t text[64];
  const uint8_t bytes[4] = {7, 8, 9, 10};
  TorviHandle stream = createStream(bytes, 4);
  const uint8_t zeros[4] = {0, 0, 0, 0};
  TorviHandle copy = createStream(zeros, 4); /* fixed-size: copies land within it */
  CHECK(stream != 0 && copy != 0);

  CHECK(getBool(stream, L"CanRead", NULL) == 1);
  CHECK(getInt(stream, L"ReadByte", NULL) == 7);
  CHECK(streamPosition(stream, &error) == 1);
  /* Length is a long: an int read does not reach it, an untyped read does. */
  CHECK(getInt(stream, L"Length", NULL) == 0);
  CHECK(getIntPtr(stream, L"Length", NULL) != 0);

  /* Seek(long, SeekOrigin): the origin is an enumeration given as an int. */
  CHECK(getIntPtr(stream, L"Seek", L"long : 2, int : 0") != 0);
  CHECK(streamReadByte(stream, &error) == 9);
  CHECK(getIntPtr(stream, L"Seek", L"2, 0") == 0); /* an int is no long: not called */
  CHECK(streamPosition(stream, &error) == 3);

  /* CopyTo(Stream) by handle: the rest of the bytes land in the other stream. */
  CHECK(getIntPtr(stream, L"CopyTo", Intptr(text, 64, copy)) == 0);
  CHECK(streamPosition(copy, &error) == 1);
  CHECK(getIntPtr(copy, L"Seek", L"long : 0, int : 0") != 0);
  CHECK(streamReadByte(copy, &error) == 10);
  CHECK(error == NULL);

  /* Once closed, the stream's members throw; late-bound calls give the empty result. */
  CHECK(getIntPtr(stream, L"Close", NULL) == 0);
  CHECK(getBool(stream, L"CanRead", NULL) == 0);
  CHECK(getInt(stream, L"ReadByte", NULL) == 0);
  CHECK(getIntPtr(stream, L"Position", NULL) == 0);
  CHECK(getIntPtr(stream, L"Seek", L"long : 0, int : 0") == 0);
  setIntPtr(stream, L"Position", getIntPtr(copy, L"Length", NULL));
}

static void TestUnknownNamesGiveTheEmptyResult(void) {
  char* error = NULL;
  TorviHandle box = createRectangle(1, 2, 3, 4, &error);
  const TorviHandle handles[] = {box, 0, (TorviHandle)0x7fffffff};
  for (size_t i = 0; i < sizeof handles / sizeof handles[0]; ++i) {
    TorviHandle h = handles[i];
    CHECK(getIntPtr(h, L"Depth", NULL) == 0);
    CHECK(getInt(h, L"Depth", NULL) == 0);
    CHECK(getInt(h, L"x", NULL) == 0); /* names are case-sensitive */
    CHECK(getBool(h, L"Depth", NULL) == 0);
    CHECK(getDouble(h, L"Depth", NULL) == 0.0);
    CHECK(getString(h, L"Depth", NULL) == NULL);
    CHECK(getInt(h, NULL, NULL) == 0);
    /* Even a failed date-time read hands out a handle (of the zero date-time). */
    CHECK(getDateTime(h, L"Depth", NULL) != 0);
    setInt(h, L"Depth", NULL, 1);
    setDateTime(h, L"Depth", NULL, 0);
    setIntPtr(h, L"Depth", box);
  }
  CHECK(getInt(box, L"X", NULL) == 1);
}

int main(int argc, char** argv) {
  OpenLibrary(argc, argv);
  ResolveAll();
  TestBoxFields();
  TestOverloadsByParameterType();
  TestColorMembers();
  TestStreamMembers();
  TestUnknownNamesGiveTheEmptyResult();
  freeAll();
  return CloseLibrary("latebound_c_test");
}
