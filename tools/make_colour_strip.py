#!/usr/bin/env python3
"""Draws the text panel's slider strips into assets/Resources/Text/ui/ and
holds the 22 text colours, which tools/make_main_scene.py imports as
TextManager.colorARR: the strip and the colours the slider picks are one list.

    tools/make_colour_strip.py [OUTPUT_DIR]   writes the strips
    tools/make_colour_strip.py --list         prints the colours, one a line

colour_strip  352 x 16: 22 hard-edged bands of 16 pixels; band k covers the
              slider values k/22 to (k+1)/22 and shows TEXT_COLORS[k]. White
              first (where the slider starts), the rainbow from red to pink,
              then grey and black.
alpha_strip   256 x 16: a checkerboard under white fading in from left to
              right, the transparency slider's track (0 invisible, 1 opaque).

Only the standard library is used; the output is deterministic.
"""

import os
import sys

from sdf_art import write_png


def hex_color(code):
    return [round(int(code[i:i + 2], 16) / 255, 4) for i in (0, 2, 4)] + [1]


TEXT_COLORS = [hex_color(code) for code in (
    "FFFFFF",                                           # white
    "E53935", "F4511E", "FB8C00", "FFB300", "FDD835",   # red, vermilion, orange, amber, yellow
    "C0CA33", "7CB342", "43A047", "00897B", "00BCD4",   # lime, light green, green, teal, cyan
    "29B6F6", "1E88E5", "3949AB", "5E35B1", "8E24AA",   # sky, blue, royal blue, indigo, purple
    "C026D3", "E91E63", "F06292", "F8BBD0",             # magenta, raspberry, pink, blush
    "9E9E9E", "000000",                                 # grey, black
)]
assert len(TEXT_COLORS) == 22, "TextManager picks one of 22 bands"

BAND_WIDTH = 16
STRIP_HEIGHT = 16
CHECKER = 8


def byte(v):
    return max(0, min(255, round(v * 255)))


def colour_strip():
    row = [tuple(byte(c) for c in colour) for colour in TEXT_COLORS for _ in range(BAND_WIDTH)]
    return len(row), [row] * STRIP_HEIGHT


def alpha_strip(width=256):
    rows = []
    for y in range(STRIP_HEIGHT):
        row = []
        for x in range(width):
            ground = 0.55 if (x // CHECKER + y // CHECKER) % 2 else 0.35
            t = (x + 0.5) / width
            v = ground + (1 - ground) * t
            row.append((byte(v), byte(v), byte(v), 255))
        rows.append(row)
    return width, rows


STRIPS = {"colour_strip": colour_strip, "alpha_strip": alpha_strip}


def main():
    if sys.argv[1:] == ["--list"]:
        for colour in TEXT_COLORS:
            print(colour)
        return
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Resources", "Text", "ui")
    os.makedirs(out, exist_ok=True)
    for name, strip in STRIPS.items():
        width, rows = strip()
        write_png(os.path.join(out, name + ".png"), width, len(rows), rows)


if __name__ == "__main__":
    main()
