#!/usr/bin/python3
"""Exits non-zero unless fontTools reads the same charset, encoding and FDSelect from
each rewritten font as from its source. Arguments: source rewritten [source rewritten ...]
"""
import sys

from fontTools.ttLib import TTFont


def naming(path):
    top = TTFont(path)["CFF "].cff.topDictIndex[0]
    fd_select = list(top.FDSelect.gidArray) if hasattr(top, "FDSelect") else None
    encoding = None if hasattr(top, "ROS") else top.Encoding
    return list(top.charset), encoding, fd_select


failed = False
arguments = sys.argv[1:]
for source, rewritten in zip(arguments[0::2], arguments[1::2]):
    try:
        if naming(source) != naming(rewritten):
            print("%s: charset, encoding or FDSelect differs from %s" % (rewritten, source))
            failed = True
    except Exception as error:  # report every font, not only the first
        print("%s: %s" % (rewritten, error))
        failed = True
sys.exit(1 if failed else 0)
