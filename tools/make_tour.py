#!/usr/bin/env python3
"""Lays four stages of a visit side by side for the README, docs/screenshots/tour.png:
the live wall, a filter previewed, the decorated photo and the share panel.

    tools/make_tour.py OUT_DIR

OUT_DIR holds the screenshots of assets/scripts/photo_flow.json, decorate.json and
save_share.json (scripts/screenshots runs them). Each is shrunk by a box filter to a
third of its size. Only the standard library is used.
"""

import os
import sys

from sdf_art import read_png, write_png

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STAGES = ["photo_flow/1_wall.png", "photo_flow/4_preview.png", "decorate/6_decorated.png",
          "save_share/2_share_panel.png"]
SHRINK = 3
GAP = 24
BACKGROUND = (255, 255, 255, 0)


def shrunk(path):
    width, height, rows = read_png(path)
    w, h = width // SHRINK, height // SHRINK
    area = SHRINK * SHRINK
    out = []
    for y in range(h):
        band = rows[y * SHRINK:(y + 1) * SHRINK]
        line = []
        for x in range(w):
            sums = [0, 0, 0, 0]
            for row in band:
                for pixel in row[x * SHRINK:(x + 1) * SHRINK]:
                    for c in range(4):
                        sums[c] += pixel[c]
            line.append(tuple(s // area for s in sums))
        out.append(line)
    return w, h, out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    shots = [shrunk(os.path.join(sys.argv[1], stage)) for stage in STAGES]
    height = max(h for _, h, _ in shots)
    width = sum(w for w, _, _ in shots) + GAP * (len(shots) - 1)
    rows = []
    for y in range(height):
        line = []
        for i, (w, h, picture) in enumerate(shots):
            if i:
                line += [BACKGROUND] * GAP
            line += picture[y] if y < h else [BACKGROUND] * w
        rows.append(line)
    write_png(os.path.join(ROOT, "docs", "screenshots", "tour.png"), width, height, rows)


if __name__ == "__main__":
    main()
