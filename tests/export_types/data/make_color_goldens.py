#!/usr/bin/env python3
"""Writes colors.txt: the 175 known colours with their numbers, names, kinds and ARGB
values, and the brightness, hue and saturation of each in single precision.

- Numbers: 1..26 the system colours in their fixed order, 27 Transparent, 28..167 the
  other web colours by name in plain character-code order, 168..174 the later system
  colours, 175 RebeccaPurple.
- ARGB of the web colours: Inkscape renders one pixel per CSS colour name into a PNG,
  read back by ImageMagick. Transparent is 0x00FFFFFF by definition (Inkscape draws an
  unknown fill as black).
- ARGB of the system colours: the library's choice for systems without a system palette,
  listed here by Windows system-colour index.
- Brightness, hue and saturation: the HSL formulas computed with every operation rounded
  to IEEE single precision (each step is exact in double and rounded once, which gives
  the single-precision result for +, -, * and /).

Each line: "number name kind argb brightness hue saturation", kind "system" or "web",
argb as eight hexadecimal digits, the three floats as the hexadecimal bits of the
single-precision value followed by its decimal form in parentheses.
"""
import os
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

SYSTEM_FIRST = ["ActiveBorder", "ActiveCaption", "ActiveCaptionText", "AppWorkspace", "Control", "ControlDark",
                "ControlDarkDark", "ControlLight", "ControlLightLight", "ControlText", "Desktop", "GrayText",
                "Highlight", "HighlightText", "HotTrack", "InactiveBorder", "InactiveCaption",
                "InactiveCaptionText", "Info", "InfoText", "Menu", "MenuText", "ScrollBar", "Window",
                "WindowFrame", "WindowText"]
SYSTEM_LATER = ["ButtonFace", "ButtonHighlight", "ButtonShadow", "GradientActiveCaption",
                "GradientInactiveCaption", "MenuBar", "MenuHighlight"]

# The colour getters' names, as the exports spell them (Transparent comes first).
WEB = """AliceBlue AntiqueWhite Aqua Aquamarine Azure Beige Bisque Black BlanchedAlmond Blue BlueViolet
Brown BurlyWood CadetBlue Chartreuse Chocolate Coral CornflowerBlue Cornsilk Crimson Cyan DarkBlue
DarkCyan DarkGoldenrod DarkGray DarkGreen DarkKhaki DarkMagenta DarkOliveGreen DarkOrange DarkOrchid
DarkRed DarkSalmon DarkSeaGreen DarkSlateBlue DarkSlateGray DarkTurquoise DarkViolet DeepPink
DeepSkyBlue DimGray DodgerBlue Firebrick FloralWhite ForestGreen Fuchsia Gainsboro GhostWhite Gold
Goldenrod Gray Green GreenYellow Honeydew HotPink IndianRed Indigo Ivory Khaki Lavender LavenderBlush
LawnGreen LemonChiffon LightBlue LightCoral LightCyan LightGoldenrodYellow LightGreen LightGray
LightPink LightSalmon LightSeaGreen LightSkyBlue LightSlateGray LightSteelBlue LightYellow Lime
LimeGreen Linen Magenta Maroon MediumAquamarine MediumBlue MediumOrchid MediumPurple MediumSeaGreen
MediumSlateBlue MediumSpringGreen MediumTurquoise MediumVioletRed MidnightBlue MintCream MistyRose
Moccasin NavajoWhite Navy OldLace Olive OliveDrab Orange OrangeRed Orchid PaleGoldenrod PaleGreen
PaleTurquoise PaleVioletRed PapayaWhip PeachPuff Peru Pink Plum PowderBlue Purple Red RosyBrown
RoyalBlue SaddleBrown Salmon SandyBrown SeaGreen SeaShell Sienna Silver SkyBlue SlateBlue SlateGray
Snow SpringGreen SteelBlue Tan Teal Thistle Tomato Turquoise Violet Wheat White WhiteSmoke Yellow
YellowGreen""".split()

# The system palette by Windows system-colour index (0..30), RGB.
PALETTE = [0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
           0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
           0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xFFFFE1, 0x000000, 0x0066CC,
           0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0]
SYSTEM_INDEX = {
    "ActiveBorder": 10, "ActiveCaption": 2, "ActiveCaptionText": 9, "AppWorkspace": 12, "Control": 15,
    "ControlDark": 16, "ControlDarkDark": 21, "ControlLight": 22, "ControlLightLight": 20,
    "ControlText": 18, "Desktop": 1, "GrayText": 17, "Highlight": 13, "HighlightText": 14, "HotTrack": 26,
    "InactiveBorder": 11, "InactiveCaption": 3, "InactiveCaptionText": 19, "Info": 24, "InfoText": 23,
    "Menu": 4, "MenuText": 7, "ScrollBar": 0, "Window": 5, "WindowFrame": 6, "WindowText": 8,
    "ButtonFace": 15, "ButtonHighlight": 20, "ButtonShadow": 16, "GradientActiveCaption": 27,
    "GradientInactiveCaption": 28, "MenuBar": 30, "MenuHighlight": 29,
}


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def bits(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


def brightness(r, g, b):
    return f32(f32(max(r, g, b) + min(r, g, b)) / f32(510))


def hue(r, g, b):
    if r == g == b:
        return 0.0
    hi, lo = max(r, g, b), min(r, g, b)
    delta = f32(hi - lo)
    if r == hi:
        h = f32((g - b) / delta)
    elif g == hi:
        h = f32(f32((b - r) / delta) + 2)
    else:
        h = f32(f32((r - g) / delta) + 4)
    h = f32(h * 60)
    return f32(h + 360) if h < 0 else h


def saturation(r, g, b):
    if r == g == b:
        return 0.0
    hi, lo = max(r, g, b), min(r, g, b)
    divisor = hi + lo if hi + lo <= 255 else 510 - hi - lo
    return f32(f32(hi - lo) / f32(divisor))


def render_web_colours(names):
    """ARGB of each CSS colour name, one pixel each, drawn by Inkscape."""
    with tempfile.TemporaryDirectory() as tmp:
        svg = os.path.join(tmp, "colours.svg")
        png = os.path.join(tmp, "colours.png")
        with open(svg, "w") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="1">' % len(names))
            for i, name in enumerate(names):
                f.write('<rect x="%d" y="0" width="1" height="1" fill="%s"/>' % (i, name.lower()))
            f.write("</svg>")
        subprocess.run(["inkscape", svg, "--export-type=png", "--export-filename=" + png],
                       check=True, capture_output=True)
        out = subprocess.run(["convert", png, "-depth", "8", "txt:-"], check=True, capture_output=True,
                             text=True).stdout
    argb = {}
    for line in out.splitlines():
        if line.startswith("#"):
            continue
        position, _, rest = line.partition(":")
        x = int(position.split(",")[0])
        r, g, b, a = [int(v) for v in rest.split("(")[1].split(")")[0].split(",")[:4]]
        argb[names[x]] = a << 24 | r << 16 | g << 8 | b
    return argb


def main():
    web = ["Transparent"] + sorted(WEB) + ["RebeccaPurple"]
    rendered = render_web_colours(sorted(WEB) + ["RebeccaPurple"])
    rendered["Transparent"] = 0x00FFFFFF
    table = [(name, "system", 0xFF000000 | PALETTE[SYSTEM_INDEX[name]]) for name in SYSTEM_FIRST]
    table += [(name, "web", rendered[name]) for name in web[:-1]]
    table += [(name, "system", 0xFF000000 | PALETTE[SYSTEM_INDEX[name]]) for name in SYSTEM_LATER]
    table.append(("RebeccaPurple", "web", rendered["RebeccaPurple"]))
    assert len(table) == 175 and table[94][0] == "LightGray" and table[166][0] == "YellowGreen"
    with open(os.path.join(HERE, "colors.txt"), "w") as f:
        for number, (name, kind, argb) in enumerate(table, start=1):
            r, g, b = argb >> 16 & 255, argb >> 8 & 255, argb & 255
            values = [brightness(r, g, b), hue(r, g, b), saturation(r, g, b)]
            f.write("%d %s %s %08X %s\n" % (number, name, kind, argb,
                                            " ".join("%08X(%r)" % (bits(v), v) for v in values)))


if __name__ == "__main__":
    main()
