#!/usr/bin/env python3
"""Writes regex_cases.inc: patterns x inputs with the results of Python's `re` for the
syntax it shares with PCRE2. The C++ test drives PCRE2 directly on every case and the
library's exports, and compares all three.

Each case: pattern, option bits, input, replacement ($n, ${name}, $$ as the library
reads them), whether Python shares the syntax. Run: python3 make_regex_cases.py"""

import os
import re

I, M, N, S, X, E = 1, 2, 4, 16, 32, 256

# (pattern, options, inputs, replacement, python shares it)
PATTERNS = [
    # anchors
    (r"^abc", 0, ["abc", "xabc", "abc\nabc"], "[$0]", True),
    (r"abc$", 0, ["abc", "abc\n", "abcx"], "[$0]", True),
    (r"^\w+$", M, ["one\ntwo\nthree", "a b\nc"], "<$0>", True),
    (r"^", M, ["a\nb\nc"], ">", True),
    (r"$", M, ["a\nb"], "<", True),
    (r"\bcat\b", 0, ["cat catalog concat cat.", "bobcat", "CAT cat"], "dog", True),
    (r"\Bo\B", 0, ["foo boo o"], "0", True),
    (r"\Aab", 0, ["abab", "xab"], "-", True),
    # classes
    (r"[aeiou]", 0, ["education", "rhythm", "AEIOU aeiou"], "*", True),
    (r"[^aeiou\s]+", 0, ["quick brown fox", "aeiou"], "($0)", True),
    (r"[a-f0-9]+", I, ["DeadBeef 12 xyz CAFE"], "#", True),
    (r"\d+", 0, ["a1b22c333", "\u0661\u0662 and 34"], "N", True),
    (r"\w+", 0, ["h\u00e9llo w\u00f6rld_1", "\u043f\u0440\u0438\u0432\u0435\u0442 \u4e16\u754c"], "W", True),
    (r"\s+", 0, ["a \t b\n\nc", "nospace", "\u00a0x\u2003y"], "_", True),
    (r"[\d\s]+", 0, ["12 34\t56x"], "|", True),
    (r"[.]", 0, ["a.b.c"], "!", True),
    (r"[\]\-^]", 0, ["a]b-c^d"], "?", True),
    (r"\p{Lu}+", 0, ["abcDEFghiJK", "\u00c0\u00c9xyz"], "U", False),
    (r"\P{L}+", 0, ["ab12cd!?"], "#", False),
    (r"[[:digit:]]+", 0, ["ab12cd345"], "D", False),
    (r"\x41\x42", 0, ["xABy"], "ab", True),
    (r"\d+", E, ["\u0661\u0662 and 34"], "N", True),
    (r"\w+", E, ["h\u00e9llo", "abc_123"], "W", True),
    # dot and single line
    (r"a.c", 0, ["abc a\nc aXc", "a\u00e9c a\U0001F600c"], "-", True),
    (r"a.c", S, ["abc a\nc aXc"], "-", True),
    (r"<.*>", S, ["<a>\n<b>"], "T", True),
    # quantifiers
    (r"a*", 0, ["baaac", "", "aaa"], "X", True),
    (r"a+", 0, ["baaac aa", "", "bbb"], "X", True),
    (r"a?b", 0, ["ab b aab"], "X", True),
    (r"a{2}", 0, ["aaaaa"], "X", True),
    (r"a{2,3}", 0, ["aaaaaaa", "a aa aaa aaaa"], "X", True),
    (r"a{2,}", 0, ["a aa aaaaa"], "X", True),
    (r"(ab)+", 0, ["ababab abx", "aabbab"], "[$1]", True),
    (r"x*", 0, ["axb", "xx"], "-", True),
    (r"\d{3}-\d{4}", 0, ["call 555-1234 or 555-98765", "1234-567"], "###-####", True),
    # lazy
    (r"<.+?>", 0, ["<a><bb><ccc>", "<<>>", "no tags"], "T", True),
    (r"a+?", 0, ["aaa"], "X", True),
    (r"a{2,4}?", 0, ["aaaaaaa"], "X", True),
    (r"\d*?x", 0, ["123x45x"], "Y", True),
    (r"(.*?),", 0, ["a,b,,c", ",,,"], "[$1]", True),
    # possessive and atomic
    (r"a++b", 0, ["aaab aa", "b ab"], "X", True),
    (r"a*+a", 0, ["aaaa"], "X", True),
    (r"(?>a+)b", 0, ["aaab aab", "b"], "X", True),
    (r"(?>x|xy)z", 0, ["xyz xz"], "Q", True),
    (r"\d++\.", 0, ["12.5 3."], "D", True),
    # numbered groups
    (r"(\w+)@(\w+)\.com", 0, ["ann@example.com, bob@test.com", "nobody@home", "x@y.com@z.com"], "$2 at $1", True),
    (r"(a)|(b)", 0, ["abc", "bab", "ccc"], "[$1|$2]", True),
    (r"(a)?b", 0, ["b ab", "aab"], "<$1>", True),
    (r"((a)(b))", 0, ["ab ab"], "$3$2$1", True),
    (r"(\d)(\d)(\d)(\d)(\d)(\d)(\d)(\d)(\d)(\d)(\d)", 0, ["12345678901"], "$11-$10-$1", True),
    (r"(?:ab)+(c)", 0, ["ababc"], "$1", True),
    (r"(a)(?:b)(c)", N, ["abc"], "[$0]", False),
    (r"(?<y>\d{4})-(?<m>\d\d)", N, ["2024-07"], "${m}/${y}", False),
    # named groups
    (r"(?P<year>\d{4})-(?P<month>\d{2})-(?P<day>\d{2})", 0, ["on 2024-07-01 and 1999-12-31", "2024-7-1"], "${day}.${month}.${year}", True),
    (r"(?<word>\w+) (?<num>\d+)", 0, ["apple 3, pear 12"], "${num}x${word}", False),
    (r"(?'q'[a-z])\d", 0, ["a1 b2"], "${q}", False),
    (r"(x)(?P<n>y)(z)", 0, ["xyz"], "$3${n}$1", True),
    # back-references
    (r"(\w)\1", 0, ["hello book  aabb", "abc", "\u00e9\u00e9"], "<$1$1>", True),
    (r"(?P<c>[ab])(?P=c)", 0, ["aa ab bb"], "=", True),
    (r"(?<c>[ab])\k<c>", 0, ["aa ab bb"], "=", False),
    (r"\b(\w+) \1\b", I, ["the The cat cat sat", "no no"], "$1", True),
    (r"(a|b)\1+", 0, ["aaab bbb ab"], "#", True),
    # look-around
    (r"\d+(?=px)", 0, ["10px 20em 30px", "px5px"], "N", True),
    (r"\d+(?!px|\d)", 0, ["10px 20em 30px"], "N", True),
    (r"(?<=\$)\d+", 0, ["cost $42 or 17", "$$1$2"], "N", True),
    (r"(?<!\$)\b\d+", 0, ["cost $42 or 17"], "N", True),
    (r"(?=(\w\w))", 0, ["abcd", "a"], "[$1]", True),
    (r"q(?=u)", 0, ["queen qatar"], "Q", True),
    (r"(?<=a)b|(?<=c)d", 0, ["ab cd ad cb"], "_", True),
    # alternation
    (r"cat|category", 0, ["category cat", "ca"], "X", True),
    (r"gr(a|e)y", 0, ["gray grey gruy", "GRAY"], "$1", True),
    (r"(?:one|two|three)+", 0, ["onetwothree twoone"], "#", True),
    (r"a|", 0, ["bab"], "-", True),
    # options
    (r"hello", I, ["Hello HELLO hello hElLo", "h\u0130llo"], "hi", True),
    ("stra\u00dfe", I, ["STRA\u00dfE Stra\u00dfe"], "x", True),
    ("\u00e9t\u00e9", I, ["\u00c9T\u00c9 \u00e9t\u00e9"], "x", True),
    (r"(?i)abc", 0, ["ABC aBc"], "x", True),
    (r"a(?i)b", 0, ["aB AB ab"], "x", False),
    (r"a b c # letters", X, ["abc a b c", "ab c"], "x", True),
    (r"[ ]x", X, ["a x"], "_", True),
    (r"(?x) \d + \s * (?# a comment) $", 0, ["12  ", "12 a"], "n", False),
    (r"^a.c$", M | S, ["abc\na\nc\nadc", "abc"], "*", True),
    (r"(?s)a.b", 0, ["a\nb"], "*", True),
    (r"(?m)^x", 0, ["x\nx"], "y", True),
    # unicode
    ("\U0001F600+", 0, ["a\U0001F600\U0001F600b"], "<>", False),
    (r".", 0, ["a\U0001F600b", "\u4e16\U00020000"], "[$0]", True),
    ("\u4e16\u754c", 0, ["\u4f60\u597d\u4e16\u754c"], "world", True),
    # empty and edge inputs
    (r"", 0, ["abc", "", "\U0001F600"], "-", True),
    (r"b*", 0, ["abba", "bbb"], "X", True),
    (r"\b", 0, ["ab cd"], "|", True),
    (r"$", 0, ["abc"], "!", True),
    (r"(a*)*", 0, ["b", "aab"], "[$1]", True),
    (r"(a|ab)(c|bcd)(d*)", 0, ["abcd", "acdd"], "$1,$2,$3", True),
    # replacement syntax
    (r"(\w+)", 0, ["a b", "x"], "$$1", True),
    (r"(\w+)", 0, ["a b"], "${1}0", True),
    (r"o", 0, ["foo"], "$", True),
    (r"(o)", 0, ["foo"], "$2", False),
]


def python_flags(options):
    flags = 0
    if options & I:
        flags |= re.IGNORECASE
    if options & M:
        flags |= re.MULTILINE
    if options & S:
        flags |= re.DOTALL
    if options & X:
        flags |= re.VERBOSE
    if options & E:
        flags |= re.ASCII
    return flags


def python_replacement(replacement):
    out = []
    i = 0
    while i < len(replacement):
        c = replacement[i]
        if c == "$" and i + 1 < len(replacement):
            nxt = replacement[i + 1]
            if nxt == "$":
                out.append("$")
                i += 2
                continue
            if nxt.isdigit():
                j = i + 1
                while j < len(replacement) and replacement[j].isdigit():
                    j += 1
                out.append("\\g<" + replacement[i + 1:j] + ">")
                i = j
                continue
            if nxt == "{":
                j = replacement.index("}", i)
                out.append("\\g<" + replacement[i + 2:j] + ">")
                i = j + 1
                continue
        out.append("\\\\" if c == "\\" else c)
        i += 1
    return "".join(out)


def units(text, index):
    """The UTF-16 offset of a code-point offset."""
    return len(text[:index].encode("utf-16-le")) // 2


def literal(text):
    out = ['u"']
    for ch in text:
        cp = ord(ch)
        if ch == '"' or ch == "\\":
            out.append("\\" + ch)
        elif 0x20 <= cp < 0x7F and ch != "?":
            out.append(ch)
        elif cp > 0xFFFF:
            out.append("\\U%08X" % cp)
        else:
            out.append("\\u%04X" % cp if cp >= 0xA0 else "\\x%02X\" u\"" % cp)
    out.append('"')
    return "".join(out)


def python_results(pattern, options, text, replacement):
    compiled = re.compile(pattern, python_flags(options))
    matches = []
    for m in compiled.finditer(text):
        groups = []
        for g in range(1, compiled.groups + 1):
            if m.start(g) < 0:
                groups.append("{-1, -1}")
            else:
                start, end = units(text, m.start(g)), units(text, m.end(g))
                groups.append("{%d, %d}" % (start, end - start))
        start, end = units(text, m.start()), units(text, m.end())
        matches.append("{%d, %d, {%s}}" % (start, end - start, ", ".join(groups)))
    replaced = compiled.sub(python_replacement(replacement), text)
    pieces = [p for p in compiled.split(text) if p is not None]
    return matches, replaced, pieces


def main():
    lines = ["// Made by make_regex_cases.py from Python's re; do not edit.", ""]
    count = 0
    for pattern, options, inputs, replacement, shared in PATTERNS:
        for text in inputs:
            count += 1
            if shared:
                matches, replaced, pieces = python_results(pattern, options, text, replacement)
                lines.append(
                    "{%s, %d, %s, %s, true, {%s}, %s, {%s}},"
                    % (literal(pattern), options, literal(text), literal(replacement), ", ".join(matches),
                       literal(replaced), ", ".join(literal(p) for p in pieces)))
            else:
                lines.append("{%s, %d, %s, %s, false, {}, u\"\", {}}," % (
                    literal(pattern), options, literal(text), literal(replacement)))
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "regex_cases.inc")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print(count, "cases")


if __name__ == "__main__":
    main()
