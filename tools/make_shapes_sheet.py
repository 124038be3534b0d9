#!/usr/bin/env python3
"""The main scene on screens of six shapes, one row each, for the README:
docs/screenshots/shapes.png. Each row shows the wall, a preview, the decorate
menu, the sticker, frame and text editors, the tip window and the share panel.

    tools/make_shapes_sheet.py script WIDTH HEIGHT OUT_DIR   # prints the walk for one shape
    tools/make_shapes_sheet.py sheet OUT_DIR                 # lays OUT_DIR/WxH/*.png out

scripts/screenshots runs the walk headless at each shape into OUT_DIR/WxH/ and
then makes the sheet. The walk presses only what a user sees: the controls by
their paths, the wall by a tap on its top-left plane. Only the standard library
is used.
"""

import json
import os
import sys

from sdf_art import read_png, write_png

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHAPES = [(1920, 1080), (1366, 768), (1280, 720), (2560, 1080), (1080, 1920), (720, 1280)]
STAGES = ["wall", "preview", "decorate", "sticker", "frame", "text", "tip", "share"]
CELL = 300
GAP = 12
BACKGROUND = (255, 255, 255, 0)
BOTTOM = "Canvas/BottomDock/"
SIDE = "Canvas/Overlay/SideDock/"


def walk(width, height, out):
    shot = lambda stage: {"screenshot": "%s/%d_%s.png" % (out, STAGES.index(stage) + 1, stage)}
    click = lambda path: {"click": path}
    settle = {"seconds": 1}
    steps = [
        settle, shot("wall"),
        {"tap": [width // 4, height * 3 // 4]}, settle, shot("preview"),
        click(BOTTOM + "MediaPanel/Card/PhotoBtn"), settle, shot("decorate"),
        click(BOTTOM + "DecoratePanel/Card/StickerChoice/Btn"), settle,
        click(BOTTOM + "StickerPalette/Card/Palette/Viewport/Content/sticker_2"), settle,
        shot("sticker"),
        click("Canvas/TopBar/BackBtn"), settle, shot("tip"),
        click(SIDE + "TipWindow/ApplyBtn"), settle,
        click(BOTTOM + "DecoratePanel/Card/FrameChoice/Btn"), settle,
        click(BOTTOM + "FramePalette/Card/Palette/Viewport/Content/frame_polaroid"), settle,
        shot("frame"),
        click(BOTTOM + "FramePalette/Card/ApplyBtn"), settle,
        click(BOTTOM + "DecoratePanel/Card/TextChoice/Btn"), settle,
        click(BOTTOM + "TextPanel/Card/Controls/AddTextBtn"), settle, shot("text"),
        click(BOTTOM + "TextPanel/Card/ApplyBtn"), settle,
        click("Canvas/TopBar/ShareBtn"), {"seconds": 1.5}, shot("share"),
    ]
    return {"size": [width, height], "scene": "main", "steps": steps}


def fitted(path):
    """The shot shrunk by a whole factor to fit a CELL square, each pixel the mean of a
    2 x 2 sample of its box."""
    width, height, rows = read_png(path)
    factor = max(1, -(-max(width, height) // CELL))
    w, h = width // factor, height // factor
    half = max(1, factor // 2)
    out = []
    for y in range(h):
        top, bottom = rows[y * factor], rows[y * factor + half]
        line = []
        for x in range(w):
            x0, x1 = x * factor, x * factor + half
            samples = (top[x0], top[x1], bottom[x0], bottom[x1])
            line.append(tuple(sum(p[c] for p in samples) // 4 for c in range(4)))
        out.append(line)
    return w, h, out


def sheet(out):
    rows = []
    width = len(STAGES) * CELL + (len(STAGES) - 1) * GAP
    for shape in SHAPES:
        folder = os.path.join(out, "%dx%d" % shape)
        shots = [fitted(os.path.join(folder, "%d_%s.png" % (i + 1, stage)))
                 for i, stage in enumerate(STAGES)]
        height = max(h for _, h, _ in shots)
        for y in range(height):
            line = []
            for i, (w, h, picture) in enumerate(shots):
                if i:
                    line += [BACKGROUND] * GAP
                # Centred in its cell, bottoms aligned.
                pad = (CELL - w) // 2
                top = height - h
                line += [BACKGROUND] * pad
                line += picture[y - top] if y >= top else [BACKGROUND] * w
                line += [BACKGROUND] * (CELL - w - pad)
            rows.append(line)
        rows += [[BACKGROUND] * width for _ in range(GAP * 2)]
    write_png(os.path.join(ROOT, "docs", "screenshots", "shapes.png"), width, len(rows), rows)


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "script":
        print(json.dumps(walk(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]), indent=1))
    elif len(sys.argv) == 3 and sys.argv[1] == "sheet":
        sheet(sys.argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
