/*
 * Translates date-time values to and from three outside number formats, checking ranges before any
 * ticks reach FromTicks. File times are a shift of origin, the binary form reuses the value's own
 * word except for local times, and OLE dates go through whole milliseconds. Zone work is left to
 * local_time.
 */
#include "foundation/values/date_time_conversions.h"

#include <cmath>

#include "foundation/errors.h"
#include "foundation/values/local_time.h"

namespace torvi::date_time_conversions {
namespace {

constexpr std::int64_t kTwoTo62 = std::int64_t{1} << 62;
constexpr std::int64_t kMsPerDay = 86400000;
constexpr std::int64_t kOaOriginMs = 59926435200000;
constexpr std::int64_t kMaxMs = 315537897599999;

[[noreturn]] void ThrowBadBinary() { throw ArgumentException("Argument_DateTimeBadBinaryData", "dateData"); }

}  // namespace

DateTime FromFileTimeUtc(std::int64_t fileTime) {
  // Testing before the addition keeps the sum within kMaxTicks and free of overflow.
  if (fileTime < 0 || fileTime > kMaxFileTime) {
    throw ArgumentOutOfRangeException("ArgumentOutOfRange_FileTimeInvalid", "fileTime");
  }
  return DateTime::FromTicks(fileTime + kFileTimeOriginTicks, DateTimeKind::Utc);
}

DateTime FromFileTime(std::int64_t fileTime) { return local_time::ToLocalTime(FromFileTimeUtc(fileTime)); }

std::int64_t ToFileTimeUtc(DateTime value) {
  const DateTime utc = value.IsLocal() ? local_time::ToUniversalTime(value) : value;
  const std::int64_t fileTime = utc.Ticks() - kFileTimeOriginTicks;
  if (fileTime < 0) throw ArgumentOutOfRangeException("ArgumentOutOfRange_FileTimeInvalid");
  return fileTime;
}

std::int64_t ToFileTime(DateTime value) { return ToFileTimeUtc(local_time::ToUniversalTime(value)); }

std::int64_t ToBinary(DateTime value) {
  if (!value.IsLocal()) return static_cast<std::int64_t>(value.data);
  std::int64_t utc = local_time::LocalToUtcTicks(value.Ticks(), value.KindBits() == DateTime::kLocalAmbiguousDst);
  // A local time near year 1 in a zone ahead of UTC has a negative instant: -36000000000 is stored
  // as 2^62 - 36000000000, which fits the tick bits and leaves bit 63 free as the local flag.
  if (utc < 0) utc += kTwoTo62;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | (std::uint64_t{1} << 63));
}

DateTime FromBinary(std::int64_t data) {
  const auto word = static_cast<std::uint64_t>(data);
  const auto ticks = static_cast<std::int64_t>(word & DateTime::kTicksMask);
  if ((word >> 63) == 0) {
    if (ticks > DateTime::kMaxTicks) ThrowBadBinary();
    return DateTime{word};
  }
  std::int64_t utc = ticks;
  // Undoes the shift made by ToBinary. The last day below 2^62 lies far above kMaxTicks, so no
  // valid positive instant is mistaken for a negative one.
  if (utc > kTwoTo62 - DateTime::kTicksPerDay) utc -= kTwoTo62;
  // Only the zone lookup uses the clamped instant; the sum below starts from the unclamped one.
  const std::int64_t probe = utc < 0 ? 0 : utc > DateTime::kMaxTicks ? DateTime::kMaxTicks : utc;
  const DateTime local = local_time::ToLocal(probe);
  const std::int64_t offset = local_time::AtUtc(probe).ticks;
  std::int64_t result = utc + offset;
  // A result just before year 1 moves on one day and keeps its time of day: one hour below zero
  // becomes 0001-01-01 23:00.
  if (result < 0) result += DateTime::kTicksPerDay;
  if (result < 0 || result > DateTime::kMaxTicks) ThrowBadBinary();
  return DateTime::FromTicks(result, local.KindBits());
}

DateTime FromOADate(double date) {
  // Written as a negated test so that NaN fails too.
  if (!(date > -657435.0 && date < 2958466.0)) throw ArgumentException("Arg_OleAutDateInvalid");
  std::int64_t ms = static_cast<std::int64_t>(date * static_cast<double>(kMsPerDay) + (date >= 0 ? 0.5 : -0.5));
  // The remainder is negative, so subtracting it twice flips the time of day forward: -1.5 is
  // -129600000 ms, remainder -43200000, giving -43200000, noon on 1899-12-29.
  if (ms < 0) ms -= 2 * (ms % kMsPerDay);
  ms += kOaOriginMs;
  if (ms < 0 || ms > kMaxMs) throw ArgumentException("Arg_OleAutDateScale");
  return DateTime::FromTicks(ms * DateTime::kTicksPerMillisecond, DateTimeKind::Unspecified);
}

double ToOADate(DateTime value) {
  std::int64_t ticks = value.Ticks();
  if (ticks == 0) return 0.0;
  // A value within the first day counts as a bare time of day on the OLE origin: 0001-01-01 06:00
  // gives 0.25.
  if (ticks < DateTime::kTicksPerDay) ticks += kOaOriginTicks;
  if (ticks < kOaFirstTicks) throw ArgumentException("Arg_OleAutDateInvalid");
  std::int64_t ms = (ticks - kOaOriginTicks) / DateTime::kTicksPerMillisecond;
  if (ms < 0) {
    const std::int64_t fraction = ms % kMsPerDay;
    // Reverses the flip in FromOADate: -43200000 ms loses 2 x 43200000 and becomes -129600000, or
    // -1.5. Whole days need no change.
    if (fraction != 0) ms -= 2 * (kMsPerDay + fraction);
  }
  return static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

}  // namespace torvi::date_time_conversions
