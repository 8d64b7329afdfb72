#!/usr/bin/env python3
"""Writes tests/export_types/data/double_repr.txt: random double bit patterns (NaNs,
infinities, subnormals and negative zero among them) with Python's repr of each, the
shortest-digits oracle the double text tests compare against. Run once; the output is
committed."""
import random
import struct
import sys
from pathlib import Path

COUNT = 10000
OUT = Path(__file__).resolve().parents[2] / "tests/export_types/data/double_repr.txt"


def main():
    rng = random.Random(20261231)
    patterns = [0, 1 << 63, 1, (1 << 63) | 1, 0x000FFFFFFFFFFFFF, 0x0010000000000000, 0x7FEFFFFFFFFFFFFF,
                0x7FF0000000000000, 0xFFF0000000000000, 0x7FF8000000000000, 0xFFF8000000000000,
                0x3FF0000000000000, 0x3FB999999999999A, 0x4340000000000000, 0x4341C37937E08000]
    while len(patterns) < COUNT:
        kind = rng.randrange(4)
        if kind == 0:  # any bits
            patterns.append(rng.getrandbits(64))
        elif kind == 1:  # subnormal
            patterns.append((rng.getrandbits(1) << 63) | rng.getrandbits(52))
        elif kind == 2:  # a short decimal, as people write numbers
            value = rng.randrange(1, 10**rng.randrange(1, 10)) / 10**rng.randrange(0, 8)
            patterns.append(struct.unpack("<Q", struct.pack("<d", value))[0])
        else:  # an exponent near the edges of the plain range
            exponent = rng.choice([1019, 1020, 1021, 1022, 1023, 1076, 1077, 1078, 1079, 1080])
            patterns.append((rng.getrandbits(1) << 63) | (exponent << 52) | rng.getrandbits(52))
    with OUT.open("w") as out:
        for bits in patterns:
            value = struct.unpack("<d", struct.pack("<Q", bits))[0]
            out.write(f"{bits:016x} {value!r}\n")
    print(f"wrote {len(patterns)} lines to {OUT}", file=sys.stderr)


if __name__ == "__main__":
    main()
