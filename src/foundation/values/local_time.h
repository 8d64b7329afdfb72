#pragma once
// The machine's local time zone, read through the C library's time-zone functions over
// the zone database (the TZ variable is honoured and read again at every call). Ticks
// are date-time ticks (100 ns since 0001-01-01).
//
// Local clock readings can be ambiguous: the hour that the end of daylight-saving time
// repeats happens twice (its daylight-saving occurrence first), and the hour that its
// start skips never happens. Conversions resolve both without failing.

#include <cstdint>

#include "foundation/values/date_time.h"

namespace torvi::local_time {

struct Offset {
  std::int64_t ticks;  // local minus UTC
  bool isDst;
};

// The offset in force at a UTC instant. Instants outside the date-time range are
// brought to its ends first.
Offset AtUtc(std::int64_t utcTicks);

// The UTC instant of a local clock reading: in the repeated hour the daylight-saving
// occurrence when preferDst, else the standard one; in the skipped hour the reading is
// taken with the standard offset in force before the gap. May leave the date-time range.
std::int64_t LocalToUtcTicks(std::int64_t localTicks, bool preferDst);

// Whether a local clock reading lies in daylight-saving time: false in the skipped
// hour; in the repeated hour only when preferDst (its daylight-saving occurrence).
bool IsDaylightSaving(std::int64_t localTicks, bool preferDst);

// UTC to local time, clamped to the date-time range; kind 3 marks the daylight-saving
// occurrence of a repeated hour, else kind 2.
DateTime ToLocal(std::int64_t utcTicks);

// The value as local time (a local value unchanged) and as UTC (a UTC value unchanged;
// unspecified counts as local), both clamped to the range.
DateTime ToLocalTime(DateTime value);
DateTime ToUniversalTime(DateTime value);

// The clock: UTC now.
std::int64_t UtcNowTicks();

}  // namespace torvi::local_time
