#!/usr/bin/env python3
"""Draws the sliced frame borders of the catalogue into assets/Resources/Frame/.

    tools/make_frame_textures.py [OUTPUT_DIR]

frame_classic   256 x 256, borders 80: a gilded picture frame for nine-slicing.
                Its edges vary only across the band, so they stretch cleanly;
                the mitred corners carry a jewel each.
frame_filmstrip 192 x 192, borders 48: a film strip for tiled slicing. The
                96-pixel middle of each band holds two sprocket holes placed
                symmetrically, so the mirrored repeats match their neighbours;
                the two lower corners carry an orange edge mark.

The middle of both is transparent. Only the standard library is used; shapes
are supersampled 4 x 4 for smooth edges. The output is deterministic.
"""

import math
import os
import struct
import sys
import zlib

SUPERSAMPLE = 4


def write_png(path, width, height, pixel_rows):
    """pixel_rows: top-down rows of (r, g, b, a) tuples, 0..255."""
    raw = bytearray()
    for row in pixel_rows:
        raw.append(0)  # filter: none
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path + ".tmp", "wb") as out:
        out.write(png)
    os.replace(path + ".tmp", path)


def render(width, height, shade):
    """shade(x, y) -> (r, g, b, a) floats 0..1 at a point, y measured from the top."""
    rows = []
    n = SUPERSAMPLE
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    r, g, b, a = shade(px + (sx + 0.5) / n, py + (sy + 0.5) / n)
                    # Premultiplied, so transparent samples do not darken edges.
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            a = acc[3] / (n * n)
            if a <= 0:
                row.append((0, 0, 0, 0))
                continue
            to8 = lambda v: max(0, min(255, int(round(v * 255))))
            row.append((to8(acc[0] / acc[3]), to8(acc[1] / acc[3]), to8(acc[2] / acc[3]), to8(a)))
        rows.append(row)
    return rows


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


CLEAR = (0.0, 0.0, 0.0, 0.0)


def classic_frame(x, y, size=256, border=80):
    # Distance into the band from the nearest outer edge, and which side is nearer.
    dl, dr, dt, db = x, size - x, y, size - y
    across = min(dl, dr, dt, db)
    in_corner_x = dl < border or dr < border
    in_corner_y = dt < border or db < border
    if across >= border:
        return CLEAR
    if in_corner_x and in_corner_y:
        cx = border / 2 if dl < border else size - border / 2
        cy = border / 2 if dt < border else size - border / 2
        r = math.hypot(x - cx, y - cy)
        if r < 17:
            # A ruby with a highlight toward the upper left.
            hl = math.hypot(x - (cx - 5), y - (cy - 5))
            return mix((0.55, 0.02, 0.08, 1), (1.0, 0.55, 0.6, 1), 1 - hl / 10)
        if r < 21:
            return (0.35, 0.22, 0.05, 1)
    # The profile across the band: dark outline, gilded bevel, dark bead, cream lip.
    t = across
    if t < 5:
        return (0.22, 0.13, 0.04, 1)
    if t < 58:
        s = (t - 5) / 53
        light = 1 - abs(s - 0.35) / 0.65
        base = mix((0.55, 0.38, 0.10, 1), (0.98, 0.84, 0.42, 1), light)
        # Fine grooves parallel to the edge.
        if int(t) % 12 in (0, 1):
            base = mix(base, (0.45, 0.30, 0.08, 1), 0.6)
        # The mitre line where two sides meet in a corner.
        if in_corner_x and in_corner_y and abs(min(dl, dr) - min(dt, db)) < 1.2:
            base = mix(base, (0.35, 0.22, 0.05, 1), 0.8)
        return base
    if t < 64:
        return (0.25, 0.15, 0.05, 1)
    return (0.96, 0.92, 0.80, 1)


def filmstrip(x, y, size=192, border=48):
    dl, dr, dt, db = x, size - x, y, size - y
    across = min(dl, dr, dt, db)
    if across >= border:
        return CLEAR
    film = (0.06, 0.05, 0.05, 1)
    if across >= border - 3:
        return (0.28, 0.24, 0.20, 1)  # the edge of the picture area
    in_corner_x = dl < border or dr < border
    in_corner_y = dt < border or db < border
    if in_corner_x and in_corner_y:
        # Edge marks in the lower corners only (y grows downward here).
        if db < border:
            cx = 24 if dl < border else size - 24
            if abs(x - cx) < 8 and abs(y - (size - 24)) < 8:
                return (1.0, 0.55, 0.10, 1)
        return film
    # Sprocket holes: along the band, centred at 72 and 120 of the 48..144 middle.
    along = y if (dl < border or dr < border) else x
    depth = min(dl, dr) if (dl < border or dr < border) else min(dt, db)
    for centre in (72, 120):
        # A rounded rectangle 24 long and 20 across, corner radius 4.
        qx = abs(along - centre) - 8
        qy = abs(depth - 24) - 6
        outside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - 4
        if outside < 0:
            return (0.92, 0.90, 0.85, 0.55)
    return film


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Resources", "Frame")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "frame_classic.png"), 256, 256, render(256, 256, classic_frame))
    write_png(os.path.join(out, "frame_filmstrip.png"), 192, 192, render(192, 192, filmstrip))


if __name__ == "__main__":
    main()
