#pragma once
// Date-time values to and from file times, the packed 64-bit form and OLE Automation
// dates. Failures carry the identifiers callers test for.

#include <cstdint>

#include "foundation/values/date_time.h"

namespace torvi::date_time_conversions {

constexpr std::int64_t kFileTimeOriginTicks = 504911232000000000;  // 1601-01-01 00:00:00 UTC
constexpr std::int64_t kMaxFileTime = DateTime::kMaxTicks - kFileTimeOriginTicks;
constexpr std::int64_t kOaOriginTicks = 599264352000000000;  // 1899-12-30 00:00:00
constexpr std::int64_t kOaFirstTicks = 31241376000000000;    // 0100-01-01 00:00:00

// A file time (100 ns since 1601 UTC) as a UTC value; outside 0 to kMaxFileTime fails.
DateTime FromFileTimeUtc(std::int64_t fileTime);
// The same as local time.
DateTime FromFileTime(std::int64_t fileTime);
// Unspecified counts as UTC here and as local time in ToFileTime; a date before 1601
// (in UTC) fails.
std::int64_t ToFileTimeUtc(DateTime value);
std::int64_t ToFileTime(DateTime value);

// Unspecified and UTC values are their word; local values record the UTC instant with
// bit 63 set (a negative instant stored plus 2^62).
std::int64_t ToBinary(DateTime value);
DateTime FromBinary(std::int64_t data);

// Days since 1899-12-30 with the time of day as the fraction; a negative date's
// fraction counts forward from its day (-1.5 is 1899-12-29 12:00).
DateTime FromOADate(double date);
double ToOADate(DateTime value);

}  // namespace torvi::date_time_conversions
