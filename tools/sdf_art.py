"""Signed-distance drawing for the generated art: shapes, layers, PNG output.

Distances are in pixels, negative inside, with y growing downward. A layer's
edge is antialiased analytically (coverage = 0.5 - distance), so one sample
per pixel gives smooth edges and the output is deterministic.
"""

import math
import os
import struct
import zlib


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


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


def mix(c0, c1, t):
    t = clamp01(t)
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


# Shapes: functions (x, y) -> signed distance.


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    # Scaled circle: exact on the axes, close enough near the edge for antialiasing.
    k = min(rx, ry)
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * k


def box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius

    return d


def segment_distance(x, y, ax, ay, bx, by):
    px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
    length2 = vx * vx + vy * vy
    t = clamp01((px * vx + py * vy) / length2) if length2 else 0.0
    return math.hypot(px - vx * t, py - vy * t)


def stroke(points, width):
    """A polyline of round-capped segments, width pixels thick."""
    segments = list(zip(points, points[1:]))
    half = width / 2
    return lambda x, y: min(segment_distance(x, y, a[0], a[1], b[0], b[1]) for a, b in segments) - half


def arc_points(cx, cy, rx, ry, start_deg, end_deg, steps=16):
    return [(cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a)))
            for a in (start_deg + (end_deg - start_deg) * i / steps for i in range(steps + 1))]


def polygon(points):
    """Any simple polygon, by the winding of its edges."""
    edges = list(zip(points, points[1:] + points[:1]))

    def d(x, y):
        nearest = min(segment_distance(x, y, a[0], a[1], b[0], b[1]) for a, b in edges)
        inside = False
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y) and x < ax + (bx - ax) * (y - ay) / (by - ay):
                inside = not inside
        return -nearest if inside else nearest

    return d


def star_points(cx, cy, outer, inner, tips=5, turn_deg=-90):
    points = []
    for i in range(tips * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn_deg + 180 * i / tips)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def heart(cx, cy, size):
    """A heart about 2 * size wide, its point downward."""
    r = size * 0.55
    lobes = union(circle(cx - size * 0.45, cy - size * 0.25, r), circle(cx + size * 0.45, cy - size * 0.25, r))
    point = polygon([(cx - size * 0.93, cy - size * 0.05), (cx + size * 0.93, cy - size * 0.05), (cx, cy + size * 0.95)])
    return smooth_union(lobes, point, size * 0.08)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def smooth_union(a, b, k):
    def d(x, y):
        da, db = a(x, y), b(x, y)
        h = clamp01(0.5 + 0.5 * (db - da) / k)
        return db + (da - db) * h - k * h * (1 - h)

    return d


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def ring(shape, width):
    return lambda x, y: abs(shape(x, y)) - width / 2


def rotated(shape, cx, cy, deg):
    c, s = math.cos(math.radians(-deg)), math.sin(math.radians(-deg))
    return lambda x, y: shape(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)


# Layers: a shape filled with a colour or a shader, painted in order.


class Layer:
    def __init__(self, shape, paint, outlined=True):
        self.shape = shape
        # paint: an (r, g, b, a) tuple of floats, or a function (x, y) -> one.
        self.paint = paint if callable(paint) else (lambda x, y, c=paint: c)
        self.outlined = outlined


def vertical_gradient(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, (y - y0) / (y1 - y0))


def render_layers(width, height, layers, border=0.0, border_colour=(1, 1, 1, 1), halo=0.0):
    """Paints layers over a transparent canvas. With border > 0 the union of
    the outlined layers gets a die-cut border that wide, and a soft dark halo
    of width halo outside it, so the picture stands out on any photo."""
    outlined = [layer.shape for layer in layers if layer.outlined]
    rows = []
    for py in range(height):
        row = []
        y = py + 0.5
        for px in range(width):
            x = px + 0.5
            r = g = b = a = 0.0
            if border > 0 and outlined:
                edge = min(s(x, y) for s in outlined) - border
                if halo > 0 and edge < halo:
                    t = clamp01(1 - edge / halo) if edge > 0 else 1.0
                    a = 0.45 * t * t
                cover = clamp01(0.5 - edge)
                if cover > 0:
                    br, bg, bb, ba = border_colour
                    k = cover * ba
                    r, g, b = r * (1 - k) + br * k, g * (1 - k) + bg * k, b * (1 - k) + bb * k
                    a = a * (1 - k) + k
            for layer in layers:
                cover = clamp01(0.5 - layer.shape(x, y))
                if cover <= 0:
                    continue
                lr, lg, lb, la = layer.paint(x, y)
                k = cover * la
                # Straight-alpha "over": colours weighted by the alpha each contributes.
                out_a = k + a * (1 - k)
                if out_a > 0:
                    r = (lr * k + r * a * (1 - k)) / out_a
                    g = (lg * k + g * a * (1 - k)) / out_a
                    b = (lb * k + b * a * (1 - k)) / out_a
                a = out_a
            to8 = lambda v: max(0, min(255, int(round(v * 255))))
            row.append((to8(r), to8(g), to8(b), to8(a)) if a > 0 else (0, 0, 0, 0))
        rows.append(row)
    return rows


def read_png(path):
    """Reads an 8-bit RGBA or RGB PNG, not interlaced (any row filter): returns
    (width, height, rows of (r, g, b, a) tuples); RGB pixels come opaque."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6) or body[12] != 0:
                raise ValueError(path + ": not 8-bit RGBA or RGB, not interlaced")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        if channels == 4:
            rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        else:
            rows.append([tuple(line[x * 3:x * 3 + 3]) + (255,) for x in range(width)])
        previous = line
    return width, height, rows
