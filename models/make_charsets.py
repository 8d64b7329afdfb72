#!/usr/bin/env python3
"""Writes the character list of each language folder (models/data/<folder>/charset.txt)
from the character set of the language's own model, as Debian's tesseract-ocr-<lang>
packages install it: every character the model can answer with, one per line, in the
model's order. The lists are committed; run this again when the models change.

A .traineddata file starts with a count of components and one 64-bit offset per
component (-1 for one that is absent); component 21 is the recognizer's character
set, a text whose first line counts the entries that follow. Entries 0 to 2 are the
model's own markers (space, "Joined", "|Broken|0|1"), not characters of a page.
"""
import os
import struct
import sys

TESSDATA = "/usr/share/tesseract-ocr/5/tessdata"
# model sub-folder -> model name, as the default model folder pairs them
LANGUAGES = {"en": "eng", "de": "deu", "fr": "fra", "es": "spa", "it": "ita",
             "pt": "por", "ru": "rus", "zh": "chi_sim", "ja": "jpn"}
LSTM_UNICHARSET = 21
MARKERS = 3


def characters(model):
    with open(model, "rb") as f:
        data = f.read()
    (count,) = struct.unpack_from("<i", data, 0)
    offsets = struct.unpack_from("<%dq" % count, data, 4)
    start = offsets[LSTM_UNICHARSET]
    if start <= 0:
        sys.exit("%s has no recognizer character set" % model)
    end = min([o for o in offsets if o > start] + [len(data)])
    lines = data[start:end].decode("utf-8").split("\n")
    entries = int(lines[0])
    chars = [line.split(" ", 1)[0] for line in lines[1 + MARKERS:1 + entries]]
    if any(not c or c.isspace() for c in chars):
        sys.exit("%s lists an empty or blank character" % model)
    return chars


here = os.path.dirname(os.path.abspath(__file__))
for folder, name in LANGUAGES.items():
    chars = characters(os.path.join(TESSDATA, name + ".traineddata"))
    out = os.path.join(here, "data", folder)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "charset.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(c + "\n" for c in chars))
    print(folder, name, len(chars))
