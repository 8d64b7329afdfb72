#!/usr/bin/env python3
"""Writes the date-time reference tables the DateTime tests read, computed with
Python's datetime, timedelta and zoneinfo (the machine's zone database), independently
of the library.

  date_time_cases.txt  one random date-time per line:
      ticks year month day hour minute second millisecond dayOfWeek dayOfYear
      months ticksAfterAddMonths years ticksAfterAddYears otherTicks differenceTicks
    (after-add ticks are -1 where the result leaves years 1-9999)
  zone_cases.txt       lines "utc <zone> <utcTicks> <localTicks> <isRepeatedDstOccurrence>"
                       and "local <zone> <localTicks> <kind> <utcTicks> <isDst>"
    around every offset change of 2020-2030 (and a few instants of zones without any).

Run: python3 make_date_time_goldens.py  (writes beside itself)
"""
import calendar
import datetime as dt
import os
import random
from zoneinfo import ZoneInfo

HERE = os.path.dirname(os.path.abspath(__file__))
EPOCH = dt.datetime(1, 1, 1)
TICKS_PER_US = 10
UTC = dt.timezone.utc


def ticks_of(value):
    delta = value - EPOCH
    return (delta.days * 86400 + delta.seconds) * 10_000_000 + delta.microseconds * TICKS_PER_US


def add_months(value, months):
    index = value.month - 1 + months
    year = value.year + index // 12
    month = index % 12 + 1
    if not 1 <= year <= 9999:
        return None
    day = min(value.day, calendar.monthrange(year, month)[1])
    return value.replace(year=year, month=month, day=day)


def add_years(value, years):
    year = value.year + years
    if not 1 <= year <= 9999:
        return None
    day = value.day
    if value.month == 2 and day == 29 and not calendar.isleap(year):
        day = 28
    return value.replace(year=year, day=day)


def random_date(rng):
    # Whole microseconds stay exact in datetime; add a random tick digit below them.
    seconds = rng.randrange(0, 315537897600)
    value = EPOCH + dt.timedelta(seconds=seconds, microseconds=rng.randrange(0, 1_000_000))
    return value


def date_cases(rng, count=10000):
    lines = []
    specials = [EPOCH, dt.datetime(9999, 12, 31, 23, 59, 59, 999999), dt.datetime(2024, 2, 29, 12),
                dt.datetime(1900, 2, 28), dt.datetime(2000, 2, 29), dt.datetime(2023, 1, 31, 23, 59, 59)]
    values = specials + [random_date(rng) for _ in range(count - len(specials))]
    for value in values:
        months = rng.choice([1, -1, 12, -13, rng.randrange(-1200, 1200), rng.randrange(-120000, 120001)])
        years = rng.choice([1, -1, 4, rng.randrange(-100, 100), rng.randrange(-10000, 10001)])
        after_months = add_months(value, months)
        after_years = add_years(value, years)
        other = random_date(rng)
        lines.append(" ".join(str(x) for x in [
            ticks_of(value), value.year, value.month, value.day, value.hour, value.minute, value.second,
            value.microsecond // 1000, (value.weekday() + 1) % 7, value.timetuple().tm_yday,
            months, ticks_of(after_months) if after_months else -1,
            years, ticks_of(after_years) if after_years else -1,
            ticks_of(other), ticks_of(value) - ticks_of(other)]))
    return lines


def transitions(zone):
    """UTC instants (whole minutes) where the zone's offset changes, 2020-2030."""
    found = []
    step = dt.timedelta(hours=1)
    t = dt.datetime(2020, 1, 1, tzinfo=UTC)
    end = dt.datetime(2031, 1, 1, tzinfo=UTC)
    previous = t.astimezone(zone).utcoffset()
    while t < end:
        nxt = t + step
        offset = nxt.astimezone(zone).utcoffset()
        if offset != previous:
            lo, hi = t, nxt  # the change lies in (lo, hi]
            while hi - lo > dt.timedelta(minutes=1):
                mid = lo + (hi - lo) / 2
                mid = mid.replace(second=0, microsecond=0)
                if mid.astimezone(zone).utcoffset() == previous:
                    lo = mid
                else:
                    hi = mid
            found.append(hi)
            previous = offset
        t = nxt
    return found


def naive_ticks(value):
    return ticks_of(value.replace(tzinfo=None))


def zone_cases():
    lines = []
    for name in ["Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "Asia/Kolkata"]:
        zone = ZoneInfo(name)
        instants = transitions(zone)
        if not instants:
            instants = [dt.datetime(2020, 3, 29, 1, tzinfo=UTC), dt.datetime(2026, 10, 25, 1, tzinfo=UTC)]
        for change in instants:
            # UTC to local, every 15 minutes over two hours each side.
            for quarter in range(-8, 9):
                utc = change + dt.timedelta(minutes=15 * quarter)
                local = utc.astimezone(zone)
                repeated = local.replace(fold=1 - local.fold).utcoffset() != local.utcoffset()
                same_wall = local.replace(fold=1 - local.fold)
                # Repeated (not skipped): the other fold maps back to the same wall time.
                ambiguous = repeated and same_wall.astimezone(UTC).astimezone(zone).replace(tzinfo=None) == \
                    local.replace(tzinfo=None)
                dst_occurrence = ambiguous and local.fold == 0
                lines.append(f"utc {name} {naive_ticks(utc)} {naive_ticks(local)} {int(dst_occurrence)}")
            # Local readings around the local time of the change, as kind 2 and kind 3.
            wall = change.astimezone(zone).replace(tzinfo=None)
            for quarter in range(-8, 9):
                reading = wall + dt.timedelta(minutes=15 * quarter)
                first = reading.replace(tzinfo=zone, fold=0)
                second = reading.replace(tzinfo=zone, fold=1)
                o0, o1 = first.utcoffset(), second.utcoffset()
                for kind in (2, 3):
                    if o0 == o1:
                        chosen = first
                    else:
                        back0 = first.astimezone(UTC).astimezone(zone).replace(tzinfo=None) == reading
                        if back0:  # repeated hour: fold 0 is the daylight-saving occurrence
                            chosen = first if kind == 3 else second
                        else:  # skipped hour: the offset in force before the gap (fold 0)
                            chosen = first
                    skipped = o0 != o1 and first.astimezone(UTC).astimezone(zone).replace(tzinfo=None) != reading
                    is_dst = 0 if skipped else int(bool(chosen.dst()))
                    if o0 != o1 and not skipped and kind == 2:
                        is_dst = 0
                    utc_ticks = naive_ticks(reading) - int(chosen.utcoffset().total_seconds()) * 10_000_000
                    lines.append(f"local {name} {naive_ticks(reading)} {kind} {utc_ticks} {is_dst}")
    return lines


def main():
    rng = random.Random(20261231)
    with open(os.path.join(HERE, "date_time_cases.txt"), "w") as out:
        out.write("\n".join(date_cases(rng)) + "\n")
    with open(os.path.join(HERE, "zone_cases.txt"), "w") as out:
        out.write("\n".join(zone_cases()) + "\n")


if __name__ == "__main__":
    main()
