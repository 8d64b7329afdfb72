#!/usr/bin/python3
"""Seeds for the sfnt fuzz targets, cut from the edge-case fonts of tests/fonts/data.

Run: /usr/bin/python3 make_sfnt_seeds.py  (writes the sfnt_* folders beside it)
"""
import os

from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "tests", "fonts", "data")


def put(target, name, blob):
    os.makedirs(os.path.join(HERE, target), exist_ok=True)
    with open(os.path.join(HERE, target, name), "wb") as out:
        out.write(blob)


def main():
    put("sfnt_directory", "format6.ttf", open(os.path.join(DATA, "format6.ttf"), "rb").read())
    put("sfnt_collection", "collection.ttc", open(os.path.join(DATA, "collection.ttc"), "rb").read())
    for font in ["full-repertoire.ttf", "symbol-f000.ttf", "format0.ttf", "format6.ttf"]:
        reader = TTFont(os.path.join(DATA, font), lazy=True).reader
        put("sfnt_cmap", font.replace(".ttf", ""), reader["cmap"])
    reader = TTFont(os.path.join(DATA, "format6.ttf"), lazy=True).reader
    for tag, target in [("head", "sfnt_head"), ("hhea", "sfnt_hhea"), ("maxp", "sfnt_maxp"),
                        ("OS/2", "sfnt_os2"), ("name", "sfnt_name")]:
        put(target, "format6", reader[tag])
    # The post target takes the table length, in units of 16 bytes, from two leading bytes.
    post = reader["post"]
    put("sfnt_post", "format6", ((len(post) + 15) // 16).to_bytes(2, "big") + post)


if __name__ == "__main__":
    main()
