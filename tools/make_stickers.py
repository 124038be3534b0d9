#!/usr/bin/env python3
"""Draws the sticker pictures into assets/Resources/Sticker/.

    tools/make_stickers.py [OUTPUT_DIR]

sticker_1 ... sticker_24: colourful shapes of many aspect ratios (the sticker
item sizes itself by the ratio), each with a white die-cut border and a soft
dark halo so it reads over any photo. Transparent around the shape. Only the
standard library is used; the output is deterministic.
"""

import multiprocessing
import os
import sys

from sdf_art import (Layer, arc_points, box, circle, ellipse, heart, intersect, polygon, render_layers, rotated,
                     star_points, stroke, subtract, union, vertical_gradient, write_png)
from stroke_font import word_shape

BORDER = 9
HALO = 7

INK = (0.13, 0.10, 0.16, 1)
WHITE = (1, 1, 1, 1)
SHINE = (1, 1, 1, 0.55)
RED = (0.93, 0.16, 0.26, 1)
PINK = (1.0, 0.45, 0.68, 1)
ORANGE = (1.0, 0.55, 0.12, 1)
YELLOW = (1.0, 0.84, 0.16, 1)
GREEN = (0.30, 0.78, 0.38, 1)
TEAL = (0.10, 0.75, 0.80, 1)
BLUE = (0.20, 0.50, 0.95, 1)
PURPLE = (0.55, 0.30, 0.90, 1)
BROWN = (0.36, 0.22, 0.12, 1)


def face(cx, cy, r, mood):
    """An emoji-like face drawn with circles and strokes."""
    layers = [Layer(circle(cx, cy, r), vertical_gradient((1.0, 0.90, 0.30, 1), (1.0, 0.68, 0.10, 1), cy - r, cy + r)),
              Layer(ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.28, r * 0.16), SHINE)]
    eye_y, eye_dx = cy - r * 0.18, r * 0.36
    if mood == "love":
        layers += [Layer(heart(cx - eye_dx, eye_y, r * 0.2), RED), Layer(heart(cx + eye_dx, eye_y, r * 0.2), RED)]
    elif mood == "wink":
        layers += [Layer(ellipse(cx - eye_dx, eye_y, r * 0.09, r * 0.15), INK),
                   Layer(stroke(arc_points(cx + eye_dx, eye_y + r * 0.05, r * 0.14, r * 0.1, 200, 340), r * 0.07), INK)]
    elif mood == "cool":
        lens = union(box(cx - eye_dx, eye_y, r * 0.3, r * 0.16, r * 0.1), box(cx + eye_dx, eye_y, r * 0.3, r * 0.16, r * 0.1),
                     box(cx, eye_y - r * 0.08, r * 0.4, r * 0.04))
        layers += [Layer(lens, INK), Layer(ellipse(cx - eye_dx - r * 0.1, eye_y - r * 0.05, r * 0.08, r * 0.04), SHINE)]
    else:
        layers += [Layer(ellipse(cx - eye_dx, eye_y, r * 0.09, r * 0.15), INK),
                   Layer(ellipse(cx + eye_dx, eye_y, r * 0.09, r * 0.15), INK)]
    if mood == "laugh":
        mouth = subtract(ellipse(cx, cy + r * 0.2, r * 0.5, r * 0.42), box(cx, cy - r * 0.5, r, r * 0.62))
        tongue = intersect(circle(cx, cy + r * 0.62, r * 0.24), mouth)
        layers += [Layer(mouth, INK), Layer(tongue, RED)]
    else:
        layers.append(Layer(stroke(arc_points(cx, cy + r * 0.05, r * 0.45, r * 0.4, 25, 155), r * 0.09), INK))
    if mood in ("love", "wink", "smile"):
        layers += [Layer(circle(cx - r * 0.62, cy + r * 0.2, r * 0.12), (1.0, 0.45, 0.45, 0.5)),
                   Layer(circle(cx + r * 0.62, cy + r * 0.2, r * 0.12), (1.0, 0.45, 0.45, 0.5))]
    return layers


def bubble(w, h, word, fill, ink, tail_left=True):
    """A rounded speech bubble with a tail and a word."""
    body = box(w / 2, h * 0.42, w / 2 - 22, h * 0.42 - 20, h * 0.2)
    tx = w * 0.28 if tail_left else w * 0.72
    tail = polygon([(tx - 24, h * 0.7), (tx + 24, h * 0.7), (tx - 40 if tail_left else tx + 40, h - 20)])
    shape = union(body, tail)
    return [Layer(shape, fill), Layer(word_shape(word, w / 2, h * 0.42, h * 0.36, 0.2), ink)]


def sticker_heart():
    w, h = 320, 288
    return w, h, [Layer(heart(160, 150, 120), vertical_gradient((1.0, 0.35, 0.45, 1), (0.85, 0.05, 0.2, 1), 40, 270)),
                  Layer(rotated(ellipse(100, 90, 34, 18), 100, 90, -35), SHINE)]


def sticker_star():
    w = h = 320
    shape = polygon(star_points(160, 170, 140, 62))
    return w, h, [Layer(shape, vertical_gradient((1.0, 0.92, 0.35, 1), (1.0, 0.62, 0.05, 1), 30, 300)),
                  Layer(ellipse(130, 150, 10, 16), INK), Layer(ellipse(190, 150, 10, 16), INK),
                  Layer(stroke(arc_points(160, 178, 26, 20, 20, 160), 8), INK)]


def sticker_wow():
    return (384, 256) + (bubble(384, 256, "WOW", WHITE, RED),)


def sticker_sunglasses():
    w, h = 512, 224
    frame = union(box(140, 120, 105, 70, 40), box(372, 120, 105, 70, 40), box(256, 78, 70, 10, 6),
                  stroke([(40, 90), (24, 70)], 16), stroke([(472, 90), (488, 70)], 16))
    lenses = lambda x, y: min(box(140, 120, 90, 56, 32)(x, y), box(372, 120, 90, 56, 32)(x, y))
    glint = union(stroke([(80, 110), (110, 80)], 10), stroke([(312, 110), (342, 80)], 10))
    return w, h, [Layer(frame, INK), Layer(lenses, vertical_gradient((0.25, 0.15, 0.45, 1), (0.95, 0.35, 0.55, 1), 64, 176)),
                  Layer(glint, SHINE)]


def sticker_crown():
    w, h = 384, 288
    body = polygon([(40, 250), (30, 80), (110, 160), (192, 40), (274, 160), (354, 80), (344, 250)])
    gems = [Layer(circle(x, 212, 16), c) for x, c in ((110, RED), (192, BLUE), (274, GREEN))]
    tips = [Layer(circle(x, y, 16), WHITE) for x, y in ((30, 70), (192, 36), (354, 70))]
    return w, h, [Layer(body, vertical_gradient((1.0, 0.88, 0.35, 1), (0.90, 0.58, 0.08, 1), 40, 250))] + tips + gems + [
        Layer(box(192, 182, 150, 5), (0.85, 0.55, 0.05, 1))]


def sticker_party_hat():
    w, h = 256, 384
    cone = polygon([(128, 60), (222, 340), (34, 340)])
    stripes = [Layer(lambda x, y, k=k: max(cone(x, y), abs((y - 1.1 * x) - k) - 14), c)
               for k, c in ((-40, YELLOW), (60, TEAL), (160, YELLOW), (260, TEAL))]
    return w, h, [Layer(cone, PINK)] + stripes + [
        Layer(box(128, 340, 104, 16, 14), PURPLE), Layer(circle(128, 50, 30), YELLOW), Layer(circle(118, 40, 8), SHINE)]


def gradient_polygon(w, h, points, top, bottom):
    """One polygon shaded from top to bottom of its extent."""
    ys = [y for _, y in points]
    return w, h, [Layer(polygon(points), vertical_gradient(top, bottom, min(ys), max(ys)))]


def sticker_lightning():
    return gradient_polygon(128, 512, [(78, 18), (18, 282), (60, 282), (34, 494), (110, 196), (68, 196), (108, 18)],
                            (1.0, 0.95, 0.4, 1), (1.0, 0.62, 0.05, 1))


def sticker_rainbow():
    w, h = 480, 288
    colours = (RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE)
    bands = []
    for i, c in enumerate(colours):
        outer = 200 - i * 20
        band = subtract(circle(240, 250, outer), circle(240, 250, outer - 20))
        bands.append(Layer(lambda x, y, s=band: max(s(x, y), y - 250), c))
    clouds = [Layer(union(circle(cx - 28, 244, 28), circle(cx + 4, 228, 36), circle(cx + 36, 248, 24),
                          box(cx + 4, 256, 56, 16, 16)), WHITE) for cx in (74, 404)]
    return w, h, bands + clouds


def sticker_cloud():
    w, h = 384, 256
    shape = union(circle(110, 150, 62), circle(190, 110, 80), circle(280, 140, 66), box(192, 178, 150, 44, 44))
    return w, h, [Layer(shape, vertical_gradient((1, 1, 1, 1), (0.78, 0.88, 1.0, 1), 30, 222)),
                  Layer(ellipse(160, 150, 8, 12), INK), Layer(ellipse(224, 150, 8, 12), INK),
                  Layer(stroke(arc_points(192, 164, 18, 14, 20, 160), 6), INK),
                  Layer(circle(140, 172, 12), (1.0, 0.5, 0.6, 0.6)), Layer(circle(244, 172, 12), (1.0, 0.5, 0.6, 0.6))]


def sticker_sun():
    w = h = 352
    rays = polygon(star_points(176, 176, 160, 110, 12))
    return w, h, [Layer(rays, ORANGE)] + face(176, 176, 100, "cool")


def sticker_flower():
    w = h = 320
    petals = [Layer(circle(160 + 80 * c, 160 + 80 * s, 56), PINK)
              for c, s in ((1, 0), (0.309, 0.951), (-0.809, 0.588), (-0.809, -0.588), (0.309, -0.951))]
    return w, h, petals + [Layer(circle(160, 160, 52), YELLOW), Layer(circle(145, 145, 14), SHINE)]


def sticker_moustache():
    w, h = 512, 192
    half = lambda sx: union(
        stroke([(256, 70), (256 + sx * 60, 66), (256 + sx * 120, 84), (256 + sx * 170, 112)], 58),
        stroke([(256 + sx * 170, 112), (256 + sx * 200, 110), (256 + sx * 222, 84), (256 + sx * 216, 60)], 26))
    return w, h, [Layer(union(half(1), half(-1)), BROWN), Layer(stroke([(200, 60), (150, 64)], 8), (1, 1, 1, 0.25))]


def sticker_arrow():
    return gradient_polygon(448, 224, [(24, 82), (270, 82), (270, 24), (424, 112), (270, 200), (270, 142), (24, 142)],
                            (0.35, 0.85, 1.0, 1), (0.1, 0.45, 0.95, 1))


def sticker_arrow_up():
    return gradient_polygon(192, 448, [(96, 24), (172, 160), (124, 160), (124, 424), (68, 424), (68, 160), (20, 160)],
                            (1.0, 0.4, 0.7, 1), (0.6, 0.2, 0.9, 1))


def sticker_face(mood):
    return lambda: (320, 320, face(160, 160, 140, mood))


def sticker_lol():
    return (320, 288) + (bubble(320, 288, "LOL", YELLOW, INK, tail_left=False),)


def sticker_thought_hi():
    w, h = 384, 256
    cloud = union(circle(120, 110, 70), circle(200, 90, 76), circle(280, 110, 66), box(200, 140, 150, 40, 40))
    dots = union(circle(90, 210, 18), circle(56, 236, 10))
    return w, h, [Layer(union(cloud, dots), (0.85, 0.95, 1.0, 1)), Layer(word_shape("HI!", 200, 120, 90, 0.2), BLUE)]


def banner(w, h, word, fill, tail):
    body = box(w / 2, h / 2, w / 2 - 70, h / 2 - 34, 6)
    tails = [polygon([(20 if s < 0 else w - 20, 60), (w / 2 + s * (w / 2 - 80), 60), (w / 2 + s * (w / 2 - 80), h - 30),
                      (20 if s < 0 else w - 20, h - 30), (48 if s < 0 else w - 48, h / 2 + 15)]) for s in (-1, 1)]
    return [Layer(union(*tails), tail), Layer(body, fill),
            Layer(word_shape(word, w / 2, h / 2, h * 0.36, 0.2), WHITE)]


def sticker_love_banner():
    return (512, 192) + (banner(512, 192, "LOVE", RED, (0.65, 0.05, 0.15, 1)),)


def sticker_party_banner():
    return (512, 256) + (banner(512, 256, "PARTY", PURPLE, (0.35, 0.15, 0.6, 1)),)


def sticker_balloons():
    w, h = 256, 448
    layers = []
    for cx, cy, c in ((82, 110, RED), (176, 130, BLUE), (128, 200, YELLOW)):
        layers.insert(0, Layer(stroke([(cx, cy + 86), (cx + (128 - cx) * 0.6, 330), (128, 420)], 4), INK))
        layers += [Layer(union(ellipse(cx, cy, 62, 78), polygon([(cx - 10, cy + 86), (cx + 10, cy + 86), (cx, cy + 70)])), c),
                   Layer(ellipse(cx - 22, cy - 34, 12, 20), SHINE)]
    return w, h, layers


def sticker_lips():
    w, h = 384, 224
    upper = union(ellipse(140, 96, 110, 56), ellipse(244, 96, 110, 56))
    lips = subtract(union(upper, ellipse(192, 126, 160, 70)), ellipse(192, 44, 20, 24))
    return w, h, [Layer(lips, vertical_gradient((1.0, 0.25, 0.4, 1), (0.75, 0.02, 0.18, 1), 40, 196)),
                  Layer(stroke(arc_points(192, 100, 140, 16, 10, 170), 7), (0.5, 0.0, 0.1, 1)),
                  Layer(ellipse(150, 158, 36, 12), SHINE)]


def sticker_sparkles():
    w = h = 320
    sparkle = lambda cx, cy, r: polygon(star_points(cx, cy, r, r * 0.28, 4))
    return w, h, [Layer(sparkle(130, 160, 110), YELLOW), Layer(sparkle(250, 80, 50), TEAL), Layer(sparkle(250, 250, 40), PINK)]


def sticker_bow_tie():
    w, h = 384, 192
    wings = union(polygon([(192, 96), (30, 26), (22, 166)]), polygon([(192, 96), (362, 26), (354, 166)]))
    wings = union(wings, box(98, 96, 70, 58, 30), box(286, 96, 70, 58, 30))
    dots = union(*[circle(x, y, 10) for x, y in ((80, 70), (80, 122), (120, 96), (304, 70), (304, 122), (264, 96))])
    return w, h, [Layer(wings, RED), Layer(dots, WHITE, outlined=False), Layer(box(192, 96, 34, 40, 14), (0.7, 0.05, 0.15, 1))]


STICKERS = [sticker_heart, sticker_star, sticker_wow, sticker_sunglasses, sticker_crown, sticker_party_hat,
            sticker_lightning, sticker_rainbow, sticker_cloud, sticker_sun, sticker_flower, sticker_moustache,
            sticker_arrow, sticker_arrow_up, sticker_face("laugh"), sticker_face("love"), sticker_face("wink"),
            sticker_lol, sticker_thought_hi, sticker_love_banner, sticker_party_banner, sticker_balloons,
            sticker_lips, sticker_sparkles, sticker_bow_tie]


def draw(job):
    index, out = job
    width, height, layers = STICKERS[index]()
    rows = render_layers(width, height, layers, BORDER, halo=HALO)
    write_png(os.path.join(out, "sticker_%d.png" % (index + 1)), width, height, rows)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Resources", "Sticker")
    os.makedirs(out, exist_ok=True)
    with multiprocessing.Pool(4) as pool:
        pool.map(draw, [(i, out) for i in range(len(STICKERS))])


if __name__ == "__main__":
    main()
