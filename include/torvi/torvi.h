/* The library's C interface: every exported function, by family. */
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
