#!/usr/bin/env python3
"""Writes the recorded engine answers the result tests read.

Each is the JSON text the engine gives for one scan: region texts are Base64 of their
UTF-8 bytes, points the four corners (or x,y,width,height). The matching .golden files
hold the blocks, the whole text and the visual lines the library makes of them.
"""
import base64
import json


def b64(text):
    return base64.b64encode(text.encode("utf-8")).decode("ascii")


def quad(x, y, w, h):
    return f"[[{x},{y}],[{x + w},{y}],[{x + w},{y + h}],[{x},{y + h}]]"


def region(text, points, score, **extra):
    r = {"points": points, "score": score, "text": b64(text)}
    r.update(extra)
    return r


def write(name, answer, compact=False):
    with open(name, "w", encoding="utf-8", newline="") as out:
        if compact:
            json.dump(answer, out, ensure_ascii=False, separators=(",", ":"))
        else:
            json.dump(answer, out, ensure_ascii=False, indent=1)


# A region with lines and words, one whose group has no lines, one without a group and
# with its score as a string; listed bottom-up so the order has to be made.
write("nested.json", {
    "status": "ok", "message": "", "count": 3, "elapsed": 0.25,
    "regions": [
        region("second line", quad(20, 60, 200, 30), 0.91, group={
            "kind": "block", "label": "", "value": 1,
            "lines": [region("second line", quad(20, 60, 200, 30), 0.91, words=[
                region("second", "20,60,80,30", 0.95),
                region("line", "110,60,110,30", 0.87),
            ])],
        }),
        region("first line", quad(20, 10, 280, 30), 0.97, group={"kind": "block", "lines": []}),
        region("no group", "10,100,50,20", "0.5"),
    ],
})

# Two columns of six rows, in no particular order, as a two-column page gives them.
rows = [("Invoice", "No. 2041"), ("Date", "2024-03-05"), ("Customer", "Ada Lovelace"),
        ("Item", "Analytical engine"), ("Quantity", "1"), ("Total", "1,842.00")]
regions = []
for r, (label, value) in enumerate(rows):
    y = 10 + 40 * r
    regions.append(region(value, quad(400, y + (r % 2), 12 * len(value), 24), 0.9 - r / 100))
    regions.append(region(label, quad(10, y, 12 * len(label), 24), 0.95 - r / 100))
regions = regions[6:] + regions[:6]
write("twelve.json", {"status": "ok", "message": "", "count": 12, "elapsed": 1.5e-1, "regions": regions}, compact=True)

write("no_regions.json", {"status": "ok", "message": "nothing found", "count": 0, "elapsed": 0.01, "regions": []})

# Scripts beyond Latin: CJK counts two columns per character; the emoji is a surrogate
# pair; the rotated quadrilateral gives the box around its corners.
write("non_latin.json", {
    "status": "ok", "message": "", "count": 5, "elapsed": 0.3,
    "regions": [
        region("Привет мир", quad(300, 12, 200, 30), 0.88),
        region("日本語のテキスト", quad(10, 10, 240, 32), 0.93),
        region("Ελληνικά", quad(10, 60, 160, 30), 0.9),
        region("مرحبا", "[[300,70],[400,60],[404,90],[304,100]]", 0.8),
        region("😀 ok", quad(10, 110, 90, 30), 0.7),
    ],
})
