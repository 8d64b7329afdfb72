/* The library's C interface: every exported function, by family.
 *
 * Names. An export is <Type>_<Member><suffix>: <Type> is the class whose member it
 * calls, properties read as get_<Name> and set_<Name>, constructors are Create, and the
 * object a member is called on is always the first argument, as a handle. The core
 * functions begin with Torvi_. Overloads of one member differ by a suffix of capital
 * letters, the initials of their parameters:
 *   V value            O object (another value of the type)   S string, size or stream
 *   P point or provider F file or format                       I input or integer
 *   C count, culture or cancellation token                     T two values
 *   D destination      B buffer size                           ML model path, language
 *   XY, WH             the two coordinates, width and height
 *   LS                 location and size                       AB two rectangles
 *   PS                 point and size                          RXY rectangle, x and y
 * For example OcrScanner_ScanF (file), OcrScanner_ScanSI (stream, integer),
 * Stream_CopyToDB (destination, buffer size), Stream_FlushAsyncC (cancellation token).
 *
 * Every export that can fail takes a TorviErrorSlot last (see core.h). */
#ifndef TORVI_TORVI_H
#define TORVI_TORVI_H

#include "torvi/core.h"
#include "torvi/latebound.h"
#include "torvi/ocr.h"
#include "torvi/stream.h"
#include "torvi/types_boolean.h"
#include "torvi/types_byte.h"
#include "torvi/types_char.h"
#include "torvi/types_collections.h"
#include "torvi/types_color.h"
#include "torvi/types_culture.h"
#include "torvi/types_datetime.h"
#include "torvi/types_double.h"
#include "torvi/types_encoding.h"
#include "torvi/types_geometry.h"
#include "torvi/types_int16.h"
#include "torvi/types_regex.h"
#include "torvi/types_timespan.h"
#include "torvi/types_values.h"

#endif
