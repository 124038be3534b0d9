#!/usr/bin/env python3
"""Lays the stickers and the frames out on one sheet, docs/screenshots/stickers.png.

    tools/make_contact_sheet.py

The stickers sit on a photo-like gradient, each fitted into a cell keeping its
aspect ratio; the frames are drawn around a 9 : 16 stand-in photo the way a
mesh sprite builds them (plain, nine-sliced, or tiled-sliced with mirrored
repeats), using the slicing of the catalogue.
"""

import json
import os

from sdf_art import read_png, write_png

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESOURCES = os.path.join(ROOT, "assets", "Resources")
CELL = 200
COLUMNS = 8
FRAME_W, FRAME_H = 180, 320
GAP = 16
BACKGROUND = (32, 30, 38)


def photo(x, y, w, h):
    """A soft sky-to-skin gradient standing in for a photo."""
    t = y / h
    s = x / w
    return (int(90 + 120 * t), int(140 + 60 * s * t), int(200 - 90 * t))


def sample(rows, w, h, u, v):
    """Box-filters the source rectangle [u0, u1) x [v0, v1) in pixels."""
    (u0, u1), (v0, v1) = u, v
    acc = [0, 0, 0, 0]
    n = 0
    for sy in range(int(v0), max(int(v0) + 1, int(v1))):
        for sx in range(int(u0), max(int(u0) + 1, int(u1))):
            r, g, b, a = rows[min(sy, h - 1)][min(sx, w - 1)]
            acc[0] += r * a
            acc[1] += g * a
            acc[2] += b * a
            acc[3] += a
            n += 1
    if acc[3] == 0:
        return (0, 0, 0, 0)
    return (acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], acc[3] // n)


def over(dst, src):
    a = src[3] / 255
    return tuple(int(d * (1 - a) + s * a) for d, s in zip(dst, src[:3]))


def slice_axis(p, size, texture, low, high, tiled):
    """Source pixel for destination p of size along one axis: the border strips
    keep their pixels, the middle stretches or repeats mirrored."""
    if p < low:
        return p
    if p >= size - high:
        return texture - (size - p)
    middle = texture - low - high
    q = p - low
    if not tiled:
        return low + q * middle / (size - low - high)
    k, r = divmod(q, middle)
    return low + (r if int(k) % 2 == 0 else middle - 1 - r)


def frame_cell(entry, scale):
    w, h, rows = read_png(os.path.join(RESOURCES, "Frame", entry["name"] + ".png"))
    mode = entry["Mode"]
    out = []
    for y in range(FRAME_H):
        line = []
        for x in range(FRAME_W):
            if mode == "DEFAULT":
                sx, sy = x * w / FRAME_W, y * h / FRAME_H
            else:
                tiled = mode == "TILED_SLICED"
                # The texture's pixels shown at `scale` texture pixels per sheet pixel.
                sx = slice_axis(x * scale, FRAME_W * scale, w, entry["LeftBorder"], entry["RightBorder"], tiled)
                sy = slice_axis(y * scale, FRAME_H * scale, h, entry["TopBorder"], entry["BottomBorder"], tiled)
            line.append(over(photo(x, y, FRAME_W, FRAME_H), rows[min(int(sy), h - 1)][min(int(sx), w - 1)]))
        out.append(line)
    return out


def main():
    stickers = sorted((f for f in os.listdir(os.path.join(RESOURCES, "Sticker")) if f.endswith(".png")),
                      key=lambda f: int(f[len("sticker_"):-4]))
    with open(os.path.join(RESOURCES, "MeshSpriteCatalogue.json")) as f:
        frames = json.load(f)["s_items"]
    sticker_rows = (len(stickers) + COLUMNS - 1) // COLUMNS
    frame_columns = max(1, (COLUMNS * CELL) // (FRAME_W + GAP))
    frame_rows = (len(frames) + frame_columns - 1) // frame_columns
    width = COLUMNS * CELL
    height = sticker_rows * CELL + frame_rows * (FRAME_H + GAP) + GAP
    top = sticker_rows * CELL + GAP
    sheet = [[photo(x % CELL, y % CELL, CELL, CELL) if y < top - GAP else BACKGROUND for x in range(width)]
             for y in range(height)]
    for i, name in enumerate(stickers):
        w, h, rows = read_png(os.path.join(RESOURCES, "Sticker", name))
        fit = (CELL - 20) / max(w, h)
        dw, dh = int(w * fit), int(h * fit)
        ox = (i % COLUMNS) * CELL + (CELL - dw) // 2
        oy = (i // COLUMNS) * CELL + (CELL - dh) // 2
        for y in range(dh):
            for x in range(dw):
                px = sample(rows, w, h, (x / fit, (x + 1) / fit), (y / fit, (y + 1) / fit))
                sheet[oy + y][ox + x] = over(sheet[oy + y][ox + x], px)
    for i, entry in enumerate(frames):
        cell = frame_cell(entry, 2.0)
        ox = (i % frame_columns) * (FRAME_W + GAP) + GAP // 2
        oy = top + (i // frame_columns) * (FRAME_H + GAP)
        for y, line in enumerate(cell):
            sheet[oy + y][ox:ox + FRAME_W] = line
    out = os.path.join(ROOT, "docs", "screenshots")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "stickers.png"), width, height, [[p + (255,) for p in line] for line in sheet])


if __name__ == "__main__":
    main()
