#!/usr/bin/env python3
"""Writes the character-property goldens under char/ from Unicode 14.0.

Sources, each checked against the others where they overlap:
- Python 3.11's unicodedata (Unicode 14.0): general categories, numeric values, and
  which code points are assigned.
- The Unicode Character Database text files of Debian's unicode-data package
  (/usr/share/unicode): simple case mappings (UnicodeData.txt fields 12 and 13), the
  White_Space property (PropList.txt) and the numeric field of UnicodeData.txt. Only
  code points that Unicode 14.0 assigns are taken from them.
- ICU through ctypes (libicuuc.so.72), when present: its simple case mappings must
  agree for every code point Unicode 14.0 assigns.

Files (hexadecimal code points, one record per line):
- categories.txt: "first last category" runs over U+0000..U+10FFFF, with the category
  numbered 0 (Lu) to 29 (Cn) as the value exports report it.
- white_space.txt: "first last" runs of White_Space code points.
- numeric.txt: "code_point value" for each code point with a Numeric_Value in
  UnicodeData.txt (the values Unihan alone gives the unified CJK ideographs are left
  out; the compatibility ideographs that UnicodeData.txt gives one keep it); value as
  Python's repr.
- case.txt: "unit upper lower" for each BMP unit whose simple upper or lower mapping
  (within one unit) differs from itself.
"""
import ctypes
import os
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "char")
UCD = "/usr/share/unicode"

CATEGORIES = ["Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No", "Zs", "Zl", "Zp", "Cc",
              "Cf", "Cs", "Co", "Pc", "Pd", "Ps", "Pe", "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So", "Cn"]
LAST = 0x10FFFF


def category(c):
    return unicodedata.category(chr(c))


def assigned(c):
    return category(c) != "Cn"


def runs(values):
    """(first, last, value) runs of a list indexed by code point."""
    out = []
    start = 0
    for c in range(1, len(values) + 1):
        if c == len(values) or values[c] != values[start]:
            out.append((start, c - 1, values[start]))
            start = c
    return out


def read_unicode_data():
    records = {}
    pending = None
    with open(os.path.join(UCD, "UnicodeData.txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split(";")
            code = int(fields[0], 16)
            if fields[1].endswith("First>"):
                pending = code
                continue
            if fields[1].endswith("Last>"):
                for c in range(pending, code + 1):
                    records[c] = fields
                continue
            records[code] = fields
    return records


def read_white_space():
    spaces = set()
    with open(os.path.join(UCD, "PropList.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#")[0].strip()
            if not line:
                continue
            cps, prop = [p.strip() for p in line.split(";")]
            if prop != "White_Space":
                continue
            first, _, last = cps.partition("..")
            for c in range(int(first, 16), int(last or first, 16) + 1):
                spaces.add(c)
    return spaces


def icu_case_functions():
    try:
        icu = ctypes.CDLL("libicuuc.so.72")
        return getattr(icu, "u_toupper_72"), getattr(icu, "u_tolower_72")
    except (OSError, AttributeError):
        return None


def main():
    if unicodedata.unidata_version != "14.0.0":
        sys.exit("needs Python's Unicode 14.0 data, found " + unicodedata.unidata_version)
    os.makedirs(OUT, exist_ok=True)
    ucd = read_unicode_data()

    categories = [CATEGORIES.index(category(c)) for c in range(LAST + 1)]
    with open(os.path.join(OUT, "categories.txt"), "w") as f:
        for first, last, value in runs(categories):
            f.write("%X %X %d\n" % (first, last, value))

    spaces = {c for c in read_white_space() if assigned(c)}
    python_spaces = {c for c in range(LAST + 1) if chr(c).isspace()}
    # Python also counts the information separators U+001C..U+001F (bidi class B/S).
    assert python_spaces - spaces == set(range(0x1C, 0x20)) and not spaces - python_spaces
    with open(os.path.join(OUT, "white_space.txt"), "w") as f:
        for first, last, value in runs([c in spaces for c in range(LAST + 1)]):
            if value:
                f.write("%X %X\n" % (first, last))

    with open(os.path.join(OUT, "numeric.txt"), "w") as f:
        for c in range(LAST + 1):
            python_value = unicodedata.numeric(chr(c), None)
            field = ucd[c][8] if assigned(c) and c in ucd else ""
            if not field:
                # Python adds the Unihan values of the unified ideographs.
                assert python_value is None or unicodedata.name(chr(c)).startswith("CJK UNIFIED IDEOGRAPH"), hex(c)
                continue
            num, _, den = field.partition("/")
            value = float(num) / float(den or 1)
            assert value == python_value, hex(c)
            f.write("%X %r\n" % (c, value))

    icu = icu_case_functions()
    with open(os.path.join(OUT, "case.txt"), "w") as f:
        for c in range(0x10000):
            upper = lower = c
            if assigned(c) and c in ucd:
                upper = int(ucd[c][12], 16) if ucd[c][12] else c
                lower = int(ucd[c][13], 16) if ucd[c][13] else c
                # Python's mappings are the full ones; where they give one character,
                # the simple mapping is the same.
                for full, simple in ((chr(c).upper(), upper), (chr(c).lower(), lower)):
                    assert len(full) != 1 or ord(full) == simple, hex(c)
            if icu and assigned(c):
                assert icu[0](c) == upper and icu[1](c) == lower, hex(c)
            upper = upper if upper <= 0xFFFF else c
            lower = lower if lower <= 0xFFFF else c
            if upper != c or lower != c:
                f.write("%04X %04X %04X\n" % (c, upper, lower))


if __name__ == "__main__":
    main()
