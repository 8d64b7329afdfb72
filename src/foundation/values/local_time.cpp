#include "foundation/values/local_time.h"

#include <time.h>

#include <algorithm>
#include <chrono>

namespace torvi::local_time {
namespace {

constexpr std::int64_t kUnixEpochTicks = 621355968000000000;  // 1970-01-01 00:00:00
constexpr std::int64_t kTicksPerSecond = DateTime::kTicksPerSecond;
// Zone transitions lie more than this apart, so the offsets a day before and a day
// after a reading are the only two that can apply to it.
constexpr std::int64_t kProbe = DateTime::kTicksPerDay;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

Offset Lookup(std::int64_t utcTicks) {
  utcTicks = std::clamp<std::int64_t>(utcTicks, 0, DateTime::kMaxTicks);
  const time_t seconds = static_cast<time_t>(FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond));
  tm fields{};
  if (localtime_r(&seconds, &fields) == nullptr) return Offset{0, false};
  return Offset{static_cast<std::int64_t>(fields.tm_gmtoff) * kTicksPerSecond, fields.tm_isdst > 0};
}

// The offsets under which the local reading names a real instant: none (skipped hour),
// one, or two (repeated hour). `before` is the offset in force a day earlier.
struct Candidates {
  Offset found[2];
  int count = 0;
  Offset before;
};

Candidates Resolve(std::int64_t localTicks) {
  Candidates result;
  result.before = Lookup(localTicks - kProbe);
  const Offset after = Lookup(localTicks + kProbe);
  for (const Offset& guess : {result.before, after}) {
    const Offset actual = Lookup(localTicks - guess.ticks);
    if (actual.ticks != guess.ticks) continue;
    if (result.count == 1 && result.found[0].ticks == actual.ticks) continue;
    result.found[result.count++] = actual;
  }
  return result;
}

DateTime ClampedLocal(std::int64_t ticks, std::uint64_t kindBits) {
  if (ticks < 0) return DateTime::FromTicks(0, DateTimeKind::Local);
  if (ticks > DateTime::kMaxTicks) return DateTime::FromTicks(DateTime::kMaxTicks, DateTimeKind::Local);
  return DateTime::FromTicks(ticks, kindBits);
}

}  // namespace

Offset AtUtc(std::int64_t utcTicks) {
  tzset();
  return Lookup(utcTicks);
}

std::int64_t LocalToUtcTicks(std::int64_t localTicks, bool preferDst) {
  tzset();
  const Candidates c = Resolve(localTicks);
  if (c.count == 0) {
    // The skipped hour: the offset before the gap, which is the standard one.
    return localTicks - c.before.ticks;
  }
  if (c.count == 2) {
    const Offset& dst = c.found[0].isDst ? c.found[0] : c.found[1];
    const Offset& standard = c.found[0].isDst ? c.found[1] : c.found[0];
    return localTicks - (preferDst ? dst : standard).ticks;
  }
  return localTicks - c.found[0].ticks;
}

bool IsDaylightSaving(std::int64_t localTicks, bool preferDst) {
  tzset();
  const Candidates c = Resolve(localTicks);
  if (c.count == 0) return false;
  if (c.count == 2) return preferDst && (c.found[0].isDst || c.found[1].isDst);
  return c.found[0].isDst;
}

DateTime ToLocal(std::int64_t utcTicks) {
  tzset();
  const Offset offset = Lookup(utcTicks);
  const std::int64_t local = utcTicks + offset.ticks;
  std::uint64_t kind = static_cast<std::uint64_t>(DateTimeKind::Local);
  if (offset.isDst) {
    // The daylight-saving occurrence of a repeated hour: the same reading also names a
    // later instant under the standard offset.
    const Candidates c = Resolve(local);
    if (c.count == 2) kind = DateTime::kLocalAmbiguousDst;
  }
  return ClampedLocal(local, kind);
}

DateTime ToLocalTime(DateTime value) {
  if (value.IsLocal()) return value;
  return ToLocal(value.Ticks());
}

DateTime ToUniversalTime(DateTime value) {
  if (value.Kind() == DateTimeKind::Utc) return value;
  const std::int64_t utc = LocalToUtcTicks(value.Ticks(), value.KindBits() == DateTime::kLocalAmbiguousDst);
  return DateTime::FromTicks(std::clamp<std::int64_t>(utc, 0, DateTime::kMaxTicks), DateTimeKind::Utc);
}

std::int64_t UtcNowTicks() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochTicks +
         std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(now).count();
}

}  // namespace torvi::local_time
