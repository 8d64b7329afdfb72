#!/usr/bin/env python3
"""Times Python's re on the texts bench/regex.cpp builds (the same generator), for the
numbers that benchmark prints beside its own: `\\w+` over 1 MB (findall, and finditer
walking match objects) and `\\d\\d\\d` over 100,000 characters with no match.
Run: python3 bench/regex_reference.py"""

import re
import time


def words_text(length):
    letters = "abcdefghijklmnopqrstuvwxyz\u00e9\u00fc\u00f1\u00df"
    gaps = [" ", " ", " ", ", ", ". "]
    x = 20240601
    out = []
    size = 0

    def step():
        nonlocal x
        x = (x * 1103515245 + 12345) & 0xFFFFFFFF
        return (x >> 16) & 0x7FFF

    while size < length:
        count = 1 + step() % 10
        word = "".join(letters[step() % 30] for _ in range(count))
        gap = gaps[step() % 5]
        out.append(word + gap)
        size += len(word) + len(gap)
    return "".join(out)[:length]


def best_of(runs, work):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        result = work()
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best, result


def main():
    text = words_text(1 << 20)
    pattern = re.compile(r"\w+")
    seconds, count = best_of(10, lambda: len(pattern.findall(text)))
    print("findall \\w+ over 1 MB: %d matches, %.1f ms" % (count, seconds * 1e3))
    seconds, count = best_of(10, lambda: sum(1 for _ in pattern.finditer(text)))
    print("finditer \\w+ over 1 MB: %d matches, %.1f ms" % (count, seconds * 1e3))
    short = words_text(100000)
    digits = re.compile(r"\d\d\d")
    seconds, found = best_of(50, lambda: digits.search(short))
    print("search \\d\\d\\d over 100,000 characters: %s, %.3f ms" % (found, seconds * 1e3))


if __name__ == "__main__":
    main()
