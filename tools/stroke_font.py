"""Block capitals drawn as strokes, for the words on stickers.

Each glyph is a list of polylines in a box 1 high and ADVANCE wide, y downward.
"""

from sdf_art import arc_points, stroke, union

ADVANCE = 0.72


def _arc(cx, cy, rx, ry, a0, a1):
    return arc_points(cx, cy, rx, ry, a0, a1, 12)


GLYPHS = {
    "A": [[(0, 1), (0.3, 0), (0.6, 1)], [(0.13, 0.62), (0.47, 0.62)]],
    "C": [_arc(0.32, 0.5, 0.3, 0.5, 45, 315)],
    "D": [[(0, 0), (0.22, 0)] + _arc(0.22, 0.5, 0.38, 0.5, -90, 90) + [(0, 1), (0, 0)]],
    "E": [[(0.55, 0), (0, 0), (0, 1), (0.55, 1)], [(0, 0.5), (0.42, 0.5)]],
    "G": [_arc(0.32, 0.5, 0.3, 0.5, 40, 320) + [(0.62, 0.55), (0.36, 0.55)]],
    "H": [[(0, 0), (0, 1)], [(0.6, 0), (0.6, 1)], [(0, 0.5), (0.6, 0.5)]],
    "I": [[(0.3, 0), (0.3, 1)]],
    "L": [[(0, 0), (0, 1), (0.55, 1)]],
    "M": [[(0, 1), (0, 0), (0.3, 0.55), (0.6, 0), (0.6, 1)]],
    "N": [[(0, 1), (0, 0), (0.6, 1), (0.6, 0)]],
    "O": [_arc(0.3, 0.5, 0.3, 0.5, 0, 360)],
    "P": [[(0, 1), (0, 0), (0.35, 0)] + _arc(0.35, 0.27, 0.25, 0.27, -90, 90) + [(0, 0.54)]],
    "R": [[(0, 1), (0, 0), (0.35, 0)] + _arc(0.35, 0.27, 0.25, 0.27, -90, 90) + [(0, 0.54)], [(0.3, 0.54), (0.6, 1)]],
    "T": [[(0, 0), (0.6, 0)], [(0.3, 0), (0.3, 1)]],
    "V": [[(0, 0), (0.3, 1), (0.6, 0)]],
    "W": [[(0, 0), (0.15, 1), (0.3, 0.35), (0.45, 1), (0.6, 0)]],
    "Y": [[(0, 0), (0.3, 0.5), (0.6, 0)], [(0.3, 0.5), (0.3, 1)]],
    "Z": [[(0, 0), (0.6, 0), (0, 1), (0.6, 1)]],
    "!": [[(0.3, 0), (0.3, 0.62)], [(0.3, 0.98), (0.3, 1)]],
}


def word_shape(text, cx, cy, height, weight=0.2):
    """The word centred on (cx, cy), letters height pixels tall, strokes
    weight * height thick."""
    width = ADVANCE * len(text) - (ADVANCE - 0.6)
    left = cx - width * height / 2
    top = cy - height / 2
    strokes = []
    for i, letter in enumerate(text):
        for line in GLYPHS[letter]:
            pts = [(left + (i * ADVANCE + gx) * height, top + gy * height) for gx, gy in line]
            strokes.append(stroke(pts, weight * height))
    return union(*strokes)
