#!/usr/bin/env python3
"""Draws the parts of a selected sticker and the text background into
assets/Resources/Sticker/ui/.

    tools/make_sticker_ui.py [OUTPUT_DIR]

sticker_border 128 x 128, borders 32: a rounded white selection line with a
               dark soft edge; it varies only across the band, so it
               nine-slices to any sticker size.
close          96 x 96: a round red button with a white cross.
rotate_scale   96 x 96: a round white button with a circular arrow.
text_pill      128 x 128, borders 48: a rounded translucent dark pill behind
               text, nine-sliced to the text's size.

Only the standard library is used; the output is deterministic.
"""

import os
import sys

from sdf_art import Layer, arc_points, box, circle, polygon, render_layers, ring, stroke, union, write_png

SHADOW = (0.0, 0.0, 0.0, 0.35)
WHITE = (1, 1, 1, 1)


def sticker_border():
    # The band is drawn about a fifth of its size on screen: a line this wide stays a few
    # pixels thick, and its shadow keeps it visible on a light photo.
    outline = box(64, 64, 50, 50, 20)
    return 128, 128, [Layer(ring(outline, 16), SHADOW), Layer(ring(outline, 8), WHITE)]


def round_button(fill, mark):
    return [Layer(circle(48, 50, 42), SHADOW), Layer(circle(48, 48, 40), WHITE), Layer(circle(48, 48, 34), fill),
            Layer(mark, WHITE if fill != WHITE else (0.15, 0.45, 0.95, 1))]


def close():
    cross = union(stroke([(34, 34), (62, 62)], 9), stroke([(62, 34), (34, 62)], 9))
    return 96, 96, round_button((0.90, 0.16, 0.20, 1), cross)


def rotate_scale():
    arrow = stroke(arc_points(48, 48, 18, 18, -60, 220), 7)
    # The head sits on the arc's open upper end.
    head = polygon([(66, 22), (66, 42), (50, 32)])
    return 96, 96, round_button(WHITE, union(arrow, head))


def text_pill():
    return 128, 128, [Layer(box(64, 64, 60, 60, 44), (0.05, 0.05, 0.08, 0.55))]


PARTS = {"sticker_border": sticker_border, "close": close, "rotate_scale": rotate_scale, "text_pill": text_pill}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Resources", "Sticker", "ui")
    os.makedirs(out, exist_ok=True)
    for name, part in PARTS.items():
        width, height, layers = part()
        write_png(os.path.join(out, name + ".png"), width, height, render_layers(width, height, layers))


if __name__ == "__main__":
    main()
