#!/usr/bin/env python3
"""Draws the app's logo, the picture of the start-up screen, into
assets/Resources/Startup/zindelo_logo.png.

    tools/make_logo.py [OUTPUT_FILE]

A playful instant camera (rounded body, a big lens, the flash, two sparkles)
with a die-cut white border and a soft halo, over the word ZINDELO. Only the
standard library is used; the output is deterministic.
"""

import os
import sys

from sdf_art import Layer, box, circle, ellipse, polygon, render_layers, star_points, union, vertical_gradient, write_png
from stroke_font import word_shape

WIDTH, HEIGHT = 640, 600
CORAL = (1.00, 0.42, 0.42, 1)
MAGENTA = (0.80, 0.18, 0.55, 1)
INK = (0.13, 0.10, 0.22, 1)
TEAL_TOP = (0.35, 0.92, 0.90, 1)
TEAL_BOTTOM = (0.10, 0.45, 0.75, 1)
SUN = (1.00, 0.84, 0.28, 1)
WHITE = (1, 1, 1, 1)
SHINE = (1, 1, 1, 0.75)


def layers():
    cx, cy = WIDTH / 2, 250
    body = union(box(cx, cy, 230, 165, 64), box(cx - 120, cy - 170, 62, 30, 18))
    lens = (cx, cy + 10)
    return [
        Layer(body, vertical_gradient(CORAL, MAGENTA, cy - 200, cy + 165)),
        Layer(box(cx + 150, cy - 105, 34, 20, 10), SUN),  # the flash
        Layer(circle(*lens, 128), WHITE),
        Layer(circle(*lens, 106), INK),
        Layer(circle(*lens, 78), vertical_gradient(TEAL_TOP, TEAL_BOTTOM, lens[1] - 78, lens[1] + 78)),
        Layer(circle(*lens, 34), INK),
        Layer(ellipse(lens[0] - 30, lens[1] - 34, 22, 13), SHINE),
        Layer(polygon(star_points(cx + 205, cy - 190, 34, 13, 4, 0)), SUN),
        Layer(polygon(star_points(cx + 262, cy - 128, 17, 6, 4, 0)), CORAL),
        Layer(word_shape("ZINDELO", cx, 530, 76, 0.2), SUN),
    ]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "assets", "Resources", "Startup", "zindelo_logo.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    rows = render_layers(WIDTH, HEIGHT, layers(), border=10, halo=14)
    write_png(out, WIDTH, HEIGHT, rows)


if __name__ == "__main__":
    main()
