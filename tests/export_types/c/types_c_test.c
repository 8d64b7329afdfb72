/* The value exports as a C caller binds them: libtorvi.so loaded with dlopen and a
 * sample of the Boolean, Byte, Char, Color, geometry, culture and number exports found by name. */
#include <math.h>
#include <stdint.h>

#include "c_check.h"
#include "torvi/torvi.h"

/* These types must agree with the exports they are bound to. A function looked up by name arrives
   as a bare address, so the compiler cannot notice a wrong parameter or return type, and calling
   through one is undefined behaviour. */
typedef void (*FreeHGlobalFn)(void*);
typedef void (*FreeAllFn)(void);
typedef TorviBool (*ParseBoolFn)(const wchar_t*, TorviErrorSlot);
typedef uint8_t (*ParseByteFn)(const wchar_t*, TorviErrorSlot);
typedef TorviHandle (*ByteCreateFn)(uint8_t, TorviErrorSlot);
typedef char* (*ToStringFFn)(TorviHandle, const wchar_t*, TorviErrorSlot);
/* Serves both points and sizes, which take the same two integers. The float variant needs a type
   of its own, since floats are not passed the way integers are. */
typedef TorviHandle (*CreateXYFn)(int32_t, int32_t, TorviErrorSlot);
typedef TorviHandle (*CreateXYFFn)(float, float, TorviErrorSlot);
typedef TorviHandle (*UnaryFn)(TorviHandle, TorviErrorSlot);
typedef TorviHandle (*BinaryFn)(TorviHandle, TorviHandle, TorviErrorSlot);
typedef int32_t (*GetIntFn)(TorviHandle, TorviErrorSlot);
typedef float (*GetFloatFn)(TorviHandle, TorviErrorSlot);
typedef char* (*ToStringFn)(TorviHandle, TorviErrorSlot);
typedef TorviHandle (*Create4Fn)(int32_t, int32_t, int32_t, int32_t, TorviErrorSlot);
typedef TorviHandle (*Create4FFn)(float, float, float, float, TorviErrorSlot);
typedef TorviBool (*ContainsFn)(TorviHandle, int32_t, int32_t, TorviErrorSlot);
/* The comparison is between the second and third handles. The first stands for the instance: 0 is
   accepted there, but an object of another type is refused. */
typedef TorviBool (*Ternary3BoolFn)(TorviHandle, TorviHandle, TorviHandle, TorviErrorSlot);
typedef TorviHandle (*CeilingFn)(TorviHandle, TorviHandle, TorviErrorSlot);
typedef void (*OffsetFn)(TorviHandle, int32_t, int32_t, TorviErrorSlot);
typedef TorviHandle (*CultureByNameFn)(const wchar_t*, TorviErrorSlot);
typedef void (*SetCultureFn)(TorviHandle, TorviErrorSlot);
typedef TorviHandle (*DoubleCreateFn)(double, TorviErrorSlot);
typedef double (*DoubleParseFn)(const wchar_t*, TorviErrorSlot);
typedef char* (*ToStringPFn)(TorviHandle, TorviHandle, TorviErrorSlot);
/* Returns a handle to the parsed value, which Int16ValueFn then reads, whereas the Byte and Double
   parsers return the number itself. */
typedef TorviHandle (*Int16ParseFn)(const wchar_t*, TorviErrorSlot);
typedef int16_t (*Int16ValueFn)(TorviHandle, TorviErrorSlot);
typedef TorviHandle (*CharCreateFn)(uint16_t, TorviErrorSlot);
typedef int32_t (*PositionIntFn)(TorviHandle, const wchar_t*, int32_t, TorviErrorSlot);
typedef char* (*FromUtf32Fn)(TorviHandle, int32_t, TorviErrorSlot);
typedef TorviHandle (*GetterFn)(TorviErrorSlot);
typedef TorviHandle (*FromNameFn)(const wchar_t*, TorviErrorSlot);
typedef TorviHandle (*FromArgbARGBFn)(int32_t, int32_t, int32_t, int32_t, TorviErrorSlot);

/* Shared by the two helpers below, so it must be resolved before either of them runs. */
static FreeHGlobalFn freeHGlobal;

/* Compares a text result and releases it. */
static int TextIs(char* text, const char* expected) {
  int same = text != NULL && strcmp(text, expected) == 0;
  /* Printed before the release, because the text is no longer valid after it. */
  if (!same) fprintf(stderr, "text \"%s\", expected \"%s\"\n", text ? text : "(null)", expected);
  /* Runs on a mismatch too, and text may be null here, which Torvi_FreeHGlobal accepts. */
  freeHGlobal(text);
  return same;
}

/* A failure: the slot holds "message:stack"; the caller frees it. */
static int FailedWith(char** slot, const char* message) {
  /* The colon must follow the message directly, so a longer message that merely begins with the
     expected words does not pass. The index stays inside the text, because strncmp has already
     matched everything before it. */
  int ok = *slot != NULL && strncmp(*slot, message, strlen(message)) == 0 && (*slot)[strlen(message)] == ':';
  if (*slot != NULL) freeHGlobal(*slot);
  *slot = NULL;
  return ok;
}

int main(int argc, char** argv) {
  OpenLibrary(argc, argv);
  FreeAllFn freeAll;
  /* Comes first because TextIs and FailedWith release their texts through this pointer. */
  RESOLVE(freeHGlobal, "Torvi_FreeHGlobal");
  RESOLVE(freeAll, "Torvi_FreeAllAllocated");
  char* slot = NULL;

  ParseBoolFn booleanParse;
  RESOLVE(booleanParse, "Boolean_Parse");
  /* 0 is the result both for "false" and for a failure, so the slot is checked along with the
     value. The order around && matters as well: the call has to fill the slot before the
     right-hand side reads it. */
  CHECK(booleanParse(L" TRUE\t", &slot) == 1 && slot == NULL);
  CHECK(booleanParse(L"yes", &slot) == 0 && FailedWith(&slot, "Format_BadBoolean, yes"));

  ParseByteFn byteParse;
  ByteCreateFn byteCreate;
  ToStringFFn byteToStringF;
  RESOLVE(byteParse, "Byte_Parse");
  RESOLVE(byteCreate, "Byte_CreateV");
  RESOLVE(byteToStringF, "Byte_ToStringF");
  CHECK(byteParse(L" 42 ", &slot) == 42 && slot == NULL);
  CHECK(byteParse(L"256", &slot) == 0 && FailedWith(&slot, "Overflow_Byte"));
  /* 171 is 10 * 16 + 11, hence AB. The handle made inside the call is not kept; freeAll at the end
     takes care of it. */
  CHECK(TextIs(byteToStringF(byteCreate(171, &slot), L"X2", &slot), "AB"));

  CharCreateFn charCreate;
  GetIntFn charCategory;
  PositionIntFn charCategoryAt;
  PositionIntFn charToUtf32At;
  FromUtf32Fn charFromUtf32;
  RESOLVE(charCreate, "Char_CreateV");
  RESOLVE(charCategory, "Char_GetUnicodeCategory");
  RESOLVE(charCategoryAt, "Char_GetUnicodeCategorySI");
  RESOLVE(charToUtf32At, "Char_ConvertToUtf32SI");
  RESOLVE(charFromUtf32, "Char_ConvertFromUtf32");
  /* 0xD835 is the high half of the pair for U+1D400, and taken alone it gives 16. In the next
     check position 0 sees the whole pair and gives the category of the character, 0, while
     position 1 sees only the low half and gives 16 again. Positions count UTF-16 units, although
     the wide text holds the character as one element. */
  CHECK(charCategory(charCreate(0xD835, &slot), &slot) == 16);
  /* U+1D400 takes positions 0 and 1 of the text. */
  CHECK(charCategoryAt(0, L"\U0001D400", 0, &slot) == 0 && charCategoryAt(0, L"\U0001D400", 1, &slot) == 16);
  CHECK(TextIs(charFromUtf32(0, 0x1F600, &slot), "\xF0\x9F\x98\x80") && slot == NULL);
  /* The text has a single position, 0, so index 1 is the first one out of range. */
  CHECK(charToUtf32At(0, L"a", 1, &slot) == 0 &&
        FailedWith(&slot, "ArgumentOutOfRange_IndexMustBeLess Arg_ParamName_Name, index"));

  GetterFn colorRed;
  FromNameFn colorFromName;
  FromArgbARGBFn colorFromArgb;
  GetIntFn colorToArgb;
  ToStringFn colorToString;
  GetFloatFn colorHue;
  RESOLVE(colorRed, "Color_get_Red");
  RESOLVE(colorFromName, "Color_FromName");
  RESOLVE(colorFromArgb, "Color_FromArgbARGB");
  RESOLVE(colorToArgb, "Color_ToArgb");
  RESOLVE(colorToString, "Color_ToString");
  RESOLVE(colorHue, "Color_GetHue");
  /* -65536 is 0xFFFF0000 read as a signed number: alpha 255, red 255, green and blue 0. */
  CHECK(colorToArgb(colorRed(&slot), &slot) == -65536);
  /* The lookup ignores case, and the text shows the name in its own spelling and not in the
     caller's. */
  CHECK(TextIs(colorToString(colorFromName(L"rebeccapurple", &slot), &slot), "Color [RebeccaPurple]"));
  /* Full red and blue without green lie at 300 degrees. 300 is exact in a float, so == is enough. */
  CHECK(colorHue(colorFromArgb(255, 255, 0, 255, &slot), &slot) == 300.0f && slot == NULL);
  CHECK(colorFromArgb(300, 0, 0, 0, &slot) == 0 && FailedWith(&slot, "InvalidEx2BoundArgument, alpha, 300, 0, 255"));

  CreateXYFn pointCreate;
  CreateXYFn sizeCreate;
  BinaryFn pointAdd;
  GetIntFn pointX;
  ToStringFn pointToString;
  UnaryFn pointRound;
  CreateXYFFn pointFCreate;
  RESOLVE(pointCreate, "Point_CreateXY");
  RESOLVE(sizeCreate, "Size_CreateWH");
  RESOLVE(pointAdd, "Point_op_Addition");
  RESOLVE(pointX, "Point_get_X");
  RESOLVE(pointToString, "Point_ToString");
  RESOLVE(pointRound, "Point_Round");
  RESOLVE(pointFCreate, "PointF_CreateXY");
  /* Addition wraps without an error: INT32_MAX + 1 becomes INT32_MIN, while Y is -3 + 10 = 7. */
  TorviHandle p = pointCreate(INT32_MAX, -3, &slot);
  TorviHandle moved = pointAdd(p, sizeCreate(1, 10, &slot), &slot);
  CHECK(pointX(moved, &slot) == INT32_MIN);
  CHECK(TextIs(pointToString(moved, &slot), "{X=-2147483648,Y=7}"));
  /* 2.5 lies halfway and goes to the even neighbour, 2. NaN has no integer value and comes out as
     INT32_MIN. */
  CHECK(TextIs(pointToString(pointRound(pointFCreate(2.5f, NAN, &slot), &slot), &slot), "{X=2,Y=-2147483648}"));
  CHECK(slot == NULL);
  /* A size holds two integers just as a point does, but the type behind the handle is checked, so
     it cannot pass for a point. */
  CHECK(pointX(sizeCreate(1, 2, &slot), &slot) == 0 && FailedWith(&slot, "Arg_InvalidCastException"));

  GetFloatFn pointFY;
  ToStringFn pointFToString;
  RESOLVE(pointFY, "PointF_get_Y");
  RESOLVE(pointFToString, "PointF_ToString");
  /* Printed here with decimal points, and once more near the end of main after the culture has
     changed. */
  TorviHandle pf = pointFCreate(1.5f, -0.25f, &slot);
  CHECK(pointFY(pf, &slot) == -0.25f);
  CHECK(TextIs(pointFToString(pf, &slot), "{X=1.5, Y=-0.25}"));

  Create4Fn rectCreate;
  Create4FFn rectFCreate;
  ContainsFn rectContains;
  BinaryFn rectIntersect;
  ToStringFn rectToString;
  Ternary3BoolFn rectEquality;
  CeilingFn rectCeiling;
  OffsetFn rectOffset;
  RESOLVE(rectCreate, "Rectangle_CreateXYWH");
  RESOLVE(rectFCreate, "RectangleF_CreateXYWH");
  RESOLVE(rectContains, "Rectangle_Contains");
  RESOLVE(rectIntersect, "Rectangle_IntersectAB");
  RESOLVE(rectToString, "Rectangle_ToString");
  RESOLVE(rectEquality, "Rectangle_op_Equality");
  RESOLVE(rectCeiling, "Rectangle_Ceiling");
  RESOLVE(rectOffset, "Rectangle_OffsetXY");
  TorviHandle a = rectCreate(0, 0, 10, 10, &slot);
  TorviHandle b = rectCreate(10, 0, 5, 5, &slot);
  /* The left and top edges belong to the rectangle and the right one does not: with X 0 and width
     10, x = 10 is already outside. */
  CHECK(rectContains(a, 0, 0, &slot) == 1 && rectContains(a, 10, 5, &slot) == 0);
  /* The two rectangles only touch, at x = 10. The result keeps that place, with width 0 and the
     smaller height, 5, and is not reset to zeros. */
  CHECK(TextIs(rectToString(rectIntersect(a, b, &slot), &slot), "{X=10,Y=0,Width=0,Height=5}"));
  CHECK(rectEquality(0, a, a, &slot) == 1);
  /* Rectangle_Ceiling never reads its first argument: any value will do. */
  TorviHandle ceiled = rectCeiling((TorviHandle)0x12345, rectFCreate(0.5f, 0, 1.2f, 1, &slot), &slot);
  /* Each component is rounded up by itself: X 0.5 to 1 and width 1.2 to 2, while 0 and 1 stay as
     they are. */
  CHECK(TextIs(rectToString(ceiled, &slot), "{X=1,Y=0,Width=2,Height=1}"));
  rectOffset(a, 5, 5, &slot);
  /* The offset by 5 and 5 reports no error but does not reach the rectangle behind the handle,
     which still prints at 0,0. */
  CHECK(TextIs(rectToString(a, &slot), "{X=0,Y=0,Width=10,Height=10}"));
  CHECK(slot == NULL);
  /* p is a point: 0 is accepted as first argument above, but an object of the wrong type is not. */
  CHECK(rectEquality(p, a, a, &slot) == 0 && FailedWith(&slot, "Arg_InvalidCastException"));

  CultureByNameFn cultureByName;
  SetCultureFn setCurrentCulture;
  ToStringFn cultureName;
  DoubleCreateFn doubleCreate;
  DoubleParseFn doubleParse;
  ToStringPFn doubleToStringP;
  ToStringFn doubleToString;
  Int16ParseFn int16Parse;
  Int16ValueFn int16Value;
  RESOLVE(cultureByName, "CultureInfo_GetCultureInfoN");
  RESOLVE(setCurrentCulture, "CultureInfo_set_CurrentCulture");
  RESOLVE(cultureName, "CultureInfo_get_Name");
  RESOLVE(doubleCreate, "Double_CreateV");
  RESOLVE(doubleParse, "Double_Parse");
  RESOLVE(doubleToStringP, "Double_ToStringP");
  RESOLVE(doubleToString, "Double_ToString");
  RESOLVE(int16Parse, "Int16_Parse");
  RESOLVE(int16Value, "Int16_Value");
  TorviHandle de = cultureByName(L"de-de", &slot);
  /* The name was asked for in lower case and comes back in its standard form. */
  CHECK(TextIs(cultureName(de, &slot), "de-DE"));
  /* The culture is passed in the call, so the decimal comma appears although the current culture
     has not been changed yet. */
  CHECK(TextIs(doubleToStringP(doubleCreate(-1234.5, &slot), de, &slot), "-1234,5"));
  CHECK(TextIs(doubleToString(doubleCreate(1e-5, &slot), &slot), "1E-05"));
  CHECK(doubleParse(L" 2.5e3 ", &slot) == 2500.0 && slot == NULL);
  /* From here on, calls without a culture argument follow German rules: the point separates groups
     and the comma marks decimals, so "1.234,5" is 1234.5. Checks that expect a decimal point, such
     as " 2.5e3 ", have to stay above this line. */
  setCurrentCulture(de, &slot);
  CHECK(doubleParse(L"1.234,5", &slot) == 1234.5 && slot == NULL);
  /* The comma between the coordinates is fixed, so the text now has commas in both roles, told
     apart only by the space. */
  CHECK(TextIs(pointFToString(pf, &slot), "{X=1,5, Y=-0,25}"));
  CHECK(int16Value(int16Parse(L"-7", &slot), &slot) == -7);
  /* 40000 is well formed but above 32767, the largest int16. */
  CHECK(int16Parse(L"40000", &slot) == 0 && FailedWith(&slot, "Overflow_Int16"));
  CHECK(cultureByName(L"xx-XX", &slot) == 0 && slot != NULL);
  /* The check above asks only for some error, so the text is released by hand and not through
     FailedWith. */
  freeHGlobal(slot);
  slot = NULL;

  /* Releases the handles and buffers the checks left behind. It must come before CloseLibrary,
     since the function itself lives in the library. */
  freeAll();
  return CloseLibrary("types_c_test");
}
