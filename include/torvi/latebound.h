/* Late-bound member access: read or write a public field or property, or call a public
 * method, of the object behind a handle, naming the member by text.
 *
 * Method arguments come as one parameter text of items "keyword : value" separated by
 * ", ". The keywords are intptr (a handle), string, int, long, double, bool or boolean
 * and datetime; an item without a keyword is an int when it reads as one, otherwise
 * text. A text beginning "${item:type}" sets other separators ("${;:=}int=5;string=x"),
 * and "${item}" only the item separator. Numbers and dates are read culture-
 * invariantly. NULL, like "", means no arguments.
 *
 * These functions take no error slot and never fail loudly: an unknown handle or name,
 * a member of another type, arguments that fit no overload, or a member that fails all
 * give the empty outcome (0, false, 0.0, NULL, no effect). */
#ifndef TORVI_LATEBOUND_H
#define TORVI_LATEBOUND_H

#include "torvi/core.h"

TORVI_BEGIN_DECLS

/* A new handle of the member's value; 0 for none. */
TORVI_API TorviHandle Torvi_GetIntPtr(TorviHandle self, const wchar_t* name, const wchar_t* parameters);
/* Writes the object behind value (none for 0) into a field or property, or calls a
 * method of one parameter with it. */
TORVI_API void Torvi_SetIntPtr(TorviHandle self, const wchar_t* name, TorviHandle value);

TORVI_API int32_t Torvi_GetIntValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters);
TORVI_API TorviBool Torvi_GetBoolValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters);
TORVI_API double Torvi_GetDoubleValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters);
/* A new UTF-8 buffer (release it with Torvi_FreeHGlobal); NULL when no member passes or
 * the value is absent. */
TORVI_API char* Torvi_GetStringValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters);
/* A new handle of a date-time value; of 0001-01-01 00:00:00 when no member passes. */
TORVI_API TorviHandle Torvi_GetDateTimeValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters);

/* The setters write the value into a field or property of a fitting type, or call a
 * method: with the parameter text's arguments when there are any (the value is then
 * unused), otherwise with the value as its one argument. */
TORVI_API void Torvi_SetIntValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters, int32_t value);
TORVI_API void Torvi_SetBoolValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters, TorviBool value);
TORVI_API void Torvi_SetDoubleValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters, double value);
TORVI_API void Torvi_SetStringValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters,
                                    const wchar_t* value);
/* value is a handle of a date-time value; 0 stands for 0001-01-01 00:00:00. */
TORVI_API void Torvi_SetDateTimeValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters,
                                      TorviHandle value);

TORVI_END_DECLS

#endif
