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
import multiprocessing
import os
import sys

from sdf_art import box, clamp01, heart, mix, polygon, star_points, write_png

SUPERSAMPLE = 4


def render(width, height, shade, n=SUPERSAMPLE):
    """shade(x, y) -> (r, g, b, a) floats 0..1 at a point, y measured from the top;
    n x n samples a pixel."""
    rows = []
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


def smoothstep(e0, e1, v):
    t = clamp01((v - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


def polaroid(x, y, width=540, height=960, side=30, bottom=150):
    """White instant-photo paper around the picture, a deeper strip below it."""
    window = box(width / 2, (side + height - bottom) / 2, width / 2 - side, (height - bottom - side) / 2, 6)
    d = window(x, y)
    if d < 0:
        # A faint shadow just inside the window, as if the paper lay on the picture.
        return (0.1, 0.08, 0.06, 0.35 * (1 - smoothstep(0, 7, -d)))
    paper = mix((0.99, 0.98, 0.95, 1), (0.93, 0.91, 0.87, 1), y / height)
    mark = heart(width - 80, height - bottom / 2 + 8, 22)(x, y)
    if mark < 0:
        return mix((0.93, 0.22, 0.35, 1), (1.0, 0.55, 0.62, 1), (height - bottom / 2 - y) / 40)
    return paper


def vignette(x, y, width=540, height=960, radius=56):
    """Rounded dark corners fading softly toward the middle."""
    d = box(width / 2, height / 2, width / 2, height / 2, radius)(x, y)
    if d > -3:
        return (0.02, 0.02, 0.04, 1)
    fade = smoothstep(-150, -3, d)
    return (0.02, 0.02, 0.04, 0.85 * fade * fade)


def neon(x, y, size=256, border=64):
    """A glowing tube 32 pixels in from the edge, rounded at the corners."""
    d = abs(box(size / 2, size / 2, size / 2 - 32, size / 2 - 32, 22)(x, y))
    if d > border - 32:
        return CLEAR
    core = 1 - smoothstep(3, 6, d)
    glow = math.exp(-d / 9) * (1 - smoothstep(24, 32, d))
    colour = mix((1.0, 0.18, 0.72, 1), (1.0, 0.92, 0.98, 1), core)
    return colour[:3] + (max(core, 0.85 * glow),)


def wood(x, y, size=256, border=72):
    dl, dr, dt, db = x, size - x, y, size - y
    across = min(dl, dr, dt, db)
    if across >= border:
        return CLEAR
    if across < 4:
        return (0.20, 0.10, 0.04, 1)
    if across > border - 8:
        return mix((0.86, 0.70, 0.46, 1), (0.55, 0.36, 0.18, 1), (across - (border - 8)) / 8)  # the inner bevel
    # Grain runs along each side, so it varies across the band only; the two
    # directions meet on the mitre in the corners.
    grain = 0.5 + 0.5 * math.sin(across * 0.9 + 2.2 * math.sin(across * 0.23))
    shade = 1 - 0.35 * abs((across - 4) / (border - 12) - 0.4)
    base = mix((0.50, 0.27, 0.11, 1), (0.72, 0.45, 0.22, 1), grain * 0.7 * shade + 0.3 * shade)
    in_corner = (dl < border or dr < border) and (dt < border or db < border)
    if in_corner and abs(min(dl, dr) - min(dt, db)) < 1.5:
        return (0.28, 0.14, 0.06, 1)
    return base


def comic(x, y, size=256, border=56):
    """A comic panel: ink lines around a yellow band, starbursts in the corners."""
    dl, dr, dt, db = x, size - x, y, size - y
    across = min(dl, dr, dt, db)
    if across >= border:
        return CLEAR
    in_corner = (dl < border or dr < border) and (dt < border or db < border)
    if in_corner:
        cx = border / 2 if dl < border else size - border / 2
        cy = border / 2 if dt < border else size - border / 2
        burst = polygon(star_points(cx, cy, 26, 15, 9))(x, y)
        if burst < 0:
            return (0.95, 0.20, 0.18, 1) if burst < -2.5 else (0.05, 0.05, 0.08, 1)
    if across < 7 or across >= border - 6:
        return (0.05, 0.05, 0.08, 1)
    if across < 13 or across >= border - 12:
        return (1, 1, 1, 1)
    if abs(across - border / 2 + 3) < 2:
        return (0.95, 0.20, 0.18, 1)
    return (1.0, 0.85, 0.15, 1)


def hearts(x, y, size=192, border=48):
    """Pink ribbon with white hearts, their axes across the band, so each
    mirrored repeat shows the same hearts."""
    dl, dr, dt, db = x, size - x, y, size - y
    across = min(dl, dr, dt, db)
    if across >= border:
        return CLEAR
    ribbon = (1.0, 0.50, 0.70, 1) if across > 4 else (0.80, 0.20, 0.45, 1)
    in_x, in_y = dl < border or dr < border, dt < border or db < border
    if in_x and in_y:
        cx = border / 2 if dl < border else size - border / 2
        cy = border / 2 if dt < border else size - border / 2
        if heart(cx, cy + 1, 17)(x, y) < 0:
            return (0.90, 0.10, 0.30, 1)
        return ribbon
    vertical = in_x
    along = y if vertical else x
    depth = min(dl, dr) if vertical else min(dt, db)
    for centre in (72, 120):
        # Drawn in (along, depth) coordinates: every heart points at the picture.
        if heart(centre, 24, 13)(along, depth) < 0:
            return (1, 1, 1, 1)
    if across > border - 3:
        return (0.80, 0.20, 0.45, 1)
    return ribbon


def stamp(x, y, size=192, border=48, period=24, hole=8):
    """Postage-stamp paper: perforations along the outer edge every 24 pixels,
    12 from each slice line so the mirrored repeats keep the rhythm."""
    dl, dr, dt, db = x, size - x, y, size - y
    across = min(dl, dr, dt, db)
    if across >= border:
        return CLEAR
    for along, depth in ((x, dt), (x, db), (y, dl), (y, dr)):
        k = (along // period) * period + period / 2
        if math.hypot(along - k, depth) < hole:
            return CLEAR
    if across > border - 3:
        return (0.55, 0.50, 0.45, 1)
    if abs(across - 32) < 1.5:
        return (0.15, 0.35, 0.70, 1)
    return (0.99, 0.97, 0.92, 1)


FRAMES = [
    ("frame_classic", 256, 256, classic_frame, SUPERSAMPLE),
    ("frame_filmstrip", 192, 192, filmstrip, SUPERSAMPLE),
    ("frame_polaroid", 540, 960, polaroid, 2),
    ("frame_vignette", 540, 960, vignette, 1),
    ("frame_neon", 256, 256, neon, SUPERSAMPLE),
    ("frame_wood", 256, 256, wood, SUPERSAMPLE),
    ("frame_comic", 256, 256, comic, SUPERSAMPLE),
    ("frame_hearts", 192, 192, hearts, SUPERSAMPLE),
    ("frame_stamp", 192, 192, stamp, SUPERSAMPLE),
]


def draw(job):
    (name, width, height, shade, samples), out = job
    write_png(os.path.join(out, name + ".png"), width, height, render(width, height, shade, samples))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Resources", "Frame")
    os.makedirs(out, exist_ok=True)
    with multiprocessing.Pool(4) as pool:
        pool.map(draw, [(frame, out) for frame in FRAMES])


if __name__ == "__main__":
    main()
