/* Character values behind handles: one UTF-16 code unit (0..0xFFFF) with its Unicode
 * 14.0 properties, case conversion, and conversions between code units and code points.
 * The "SI" forms read a text at a position counted in UTF-16 units: a character above
 * U+FFFF in a wide text takes two positions. Their receiver, and that of the surrogate
 * pair exports and Char_ConvertFromUtf32, is a character handle (or 0) that is not read. */
#ifndef TORVI_TYPES_CHAR_H
#define TORVI_TYPES_CHAR_H

#include "torvi/core.h"

TORVI_BEGIN_DECLS

TORVI_API TorviHandle Char_Create(TorviErrorSlot error);
TORVI_API TorviHandle Char_CreateV(uint16_t value, TorviErrorSlot error);
TORVI_API uint16_t Char_Value(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Char_MaxValue(TorviErrorSlot error);
TORVI_API TorviHandle Char_MinValue(TorviErrorSlot error);
TORVI_API int32_t Char_GetHashCode(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t Char_GetTypeCode(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Char_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot error);
TORVI_API TorviBool Char_EqualsO(TorviHandle self, TorviHandle obj, TorviErrorSlot error);
TORVI_API int32_t Char_CompareTo(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API int32_t Char_CompareToV(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API char* Char_ToString(TorviHandle self, TorviErrorSlot error);
TORVI_API char* Char_ToStringC(TorviHandle c, TorviErrorSlot error);
TORVI_API char* Char_ToStringP(TorviHandle self, TorviHandle provider, TorviErrorSlot error);
TORVI_API TorviHandle Char_Parse(const wchar_t* s, TorviErrorSlot error);

/* Classification by the unit's general category (a surrogate unit is category 16). */
TORVI_API TorviBool Char_IsControl(TorviHandle c, TorviErrorSlot error);
TORVI_API TorviBool Char_IsDigit(TorviHandle c, TorviErrorSlot error);
TORVI_API TorviBool Char_IsLetter(TorviHandle c, TorviErrorSlot error);
TORVI_API TorviBool Char_IsLetterOrDigit(TorviHandle c, TorviErrorSlot error);
TORVI_API TorviBool Char_IsLower(TorviHandle c, TorviErrorSlot error);
TORVI_API TorviBool Char_IsUpper(TorviHandle c, TorviErrorSlot error);
TORVI_API TorviBool Char_IsNumber(TorviHandle c, TorviErrorSlot error);
TORVI_API TorviBool Char_IsPunctuation(TorviHandle c, TorviErrorSlot error);
TORVI_API TorviBool Char_IsSeparator(TorviHandle c, TorviErrorSlot error);
TORVI_API TorviBool Char_IsSymbol(TorviHandle c, TorviErrorSlot error);
TORVI_API TorviBool Char_IsWhiteSpace(TorviHandle c, TorviErrorSlot error);
TORVI_API TorviBool Char_IsSurrogate(TorviHandle c, TorviErrorSlot error);
TORVI_API TorviBool Char_IsHighSurrogate(TorviHandle c, TorviErrorSlot error);
TORVI_API TorviBool Char_IsLowSurrogate(TorviHandle c, TorviErrorSlot error);
/* 0 Lu, 1 Ll, 2 Lt, 3 Lm, 4 Lo, 5 Mn, 6 Mc, 7 Me, 8 Nd, 9 Nl, 10 No, 11 Zs, 12 Zl, 13 Zp,
 * 14 Cc, 15 Cf, 16 Cs, 17 Co, 18 Pc, 19 Pd, 20 Ps, 21 Pe, 22 Pi, 23 Pf, 24 Po, 25 Sm,
 * 26 Sc, 27 Sk, 28 So, 29 Cn. */
TORVI_API int32_t Char_GetUnicodeCategory(TorviHandle c, TorviErrorSlot error);
/* The Numeric_Value (0.5 for U+00BD), -1 for none. */
TORVI_API double Char_GetNumericValue(TorviHandle c, TorviErrorSlot error);

/* The same at a position of a text. Control, white space and the surrogate tests read
 * the unit at the position; the others read the code point starting there (a high
 * surrogate joined with the low surrogate after it). */
TORVI_API TorviBool Char_IsControlSI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);
TORVI_API TorviBool Char_IsDigitSI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);
TORVI_API TorviBool Char_IsLetterSI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);
TORVI_API TorviBool Char_IsLetterOrDigitSI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);
TORVI_API TorviBool Char_IsLowerSI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);
TORVI_API TorviBool Char_IsUpperSI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);
TORVI_API TorviBool Char_IsNumberSI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);
TORVI_API TorviBool Char_IsPunctuationSI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);
TORVI_API TorviBool Char_IsSeparatorSI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);
TORVI_API TorviBool Char_IsSymbolSI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);
TORVI_API TorviBool Char_IsWhiteSpaceSI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);
TORVI_API TorviBool Char_IsSurrogateSI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);
TORVI_API TorviBool Char_IsHighSurrogateSI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);
TORVI_API TorviBool Char_IsLowSurrogateSI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);
TORVI_API int32_t Char_GetUnicodeCategorySI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);
TORVI_API double Char_GetNumericValueSI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);

/* Surrogate pairs and code points. */
TORVI_API TorviBool Char_IsSurrogatePair(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);
TORVI_API TorviBool Char_IsSurrogatePairHL(TorviHandle self, TorviHandle highSurrogate, TorviHandle lowSurrogate,
                                           TorviErrorSlot error);
TORVI_API int32_t Char_ConvertToUtf32(TorviHandle self, TorviHandle highSurrogate, TorviHandle lowSurrogate,
                                      TorviErrorSlot error);
TORVI_API int32_t Char_ConvertToUtf32SI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot error);
/* The code point (0..0xD7FF or 0xE000..0x10FFFF) as a UTF-8 text. */
TORVI_API char* Char_ConvertFromUtf32(TorviHandle self, int32_t utf32, TorviErrorSlot error);

/* Simple case mappings, one unit to one unit. The culture forms follow Turkish and
 * Azerbaijani rules for i and I; the invariant forms leave U+0131 and U+0130 as they are.
 * The C forms use the calling thread's current culture. */
TORVI_API TorviHandle Char_ToUpper(TorviHandle c, TorviHandle culture, TorviErrorSlot error);
TORVI_API TorviHandle Char_ToLower(TorviHandle c, TorviHandle culture, TorviErrorSlot error);
TORVI_API TorviHandle Char_ToUpperC(TorviHandle c, TorviErrorSlot error);
TORVI_API TorviHandle Char_ToLowerC(TorviHandle c, TorviErrorSlot error);
TORVI_API TorviHandle Char_ToUpperInvariant(TorviHandle c, TorviErrorSlot error);
TORVI_API TorviHandle Char_ToLowerInvariant(TorviHandle c, TorviErrorSlot error);

TORVI_END_DECLS

#endif
