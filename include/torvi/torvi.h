/* The library's C interface: every exported function, by family. */
#ifndef TORVI_TORVI_H
#define TORVI_TORVI_H

#include "torvi/core.h"
#include "torvi/latebound.h"

#endif
