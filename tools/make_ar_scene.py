#!/usr/bin/env python3
"""Writes the AR scene, assets/scenes/ar.json, and its content's art in
assets/Resources/Ar/ with the materials in assets/materials/ar_*.json.

    tools/make_ar_scene.py

Two cameras: "Main Camera" (orthographic) shows the camera picture over the
whole view; "AR Camera" (perspective, drawn after it, with a depth buffer)
shows the content of the targets, far off to the side so that neither camera
sees the other's objects. Its vertical field of view follows the tracker's
camera model for the picture on show as it covers the screen
(TrackerFieldOfView), so the content stays over the targets at any window
shape. The feed opens the back camera where there is one.

The trackables hang under "Targets", a child of the AR camera; each takes its
target's pose in the scene's convention. Under a target, content is laid out
in the target's own frame in metres: origin at the print's centre, x to its
right, y to its top, -z out of its face, the side a quad shows (a print is
0.15 x 0.20).

Only the standard library is used; the output is deterministic.
"""

import json
import os

from make_main_scene import BOLD_FONT, SURFACE, WHITE, Dock, bind, node
from sdf_art import Layer, box, circle, mix, render_layers, write_png

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
ART = "Resources/Ar"
MENU = "Menu#MenuController"
TARGETS = "AR Camera/Targets"
# Until a picture shows: the tracker's 65 degrees across a portrait picture's long side.
TRACKER_FIELD_OF_VIEW = 65

# Per target: its name, the sticker it shows, its colours (light, deep) and the solid it carries.
CONTENT = [
    ("ps1", "Resources/Sticker/sticker_3", (1.0, 0.78, 0.22), (0.93, 0.36, 0.16), "meshes/cube"),
    ("pa2", "Resources/Sticker/sticker_9", (0.45, 0.86, 1.0), (0.2, 0.42, 0.95), "meshes/sphere"),
]


def rgba(colour, alpha=1.0):
    return tuple(colour) + (alpha,)


def write_art(name, width, height, layers):
    path = os.path.join(ROOT, ART, name + ".png")
    write_png(path, width, height, render_layers(width, height, layers))
    return f"{ART}/{name}"


def badge_art(target, light, deep):
    """A rounded tag the target's name sits on: deep colour with a light rim."""
    w, h = 384, 160
    return write_art(f"badge_{target}", w, h, [
        Layer(box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 2), rgba(WHITE[:3])),
        Layer(box(w / 2, h / 2, w / 2 - 14, h / 2 - 14, h / 2 - 14),
              lambda x, y: rgba(mix(light, deep, y / h)), outlined=False),
    ])


def solid_art(target, light, deep):
    """The solid's skin: a cube face (a light frame round a shaded square) or,
    wrapped round a sphere, bands of the two colours and white."""
    size = 128
    # The cube's faces are shaded by their facing: its skin starts lighter to stay bright.
    light, deep = mix(light, WHITE[:3], 0.35), mix(deep, WHITE[:3], 0.2)
    if target == "ps1":
        return write_art(f"solid_{target}", size, size, [
            Layer(box(64, 64, 64, 64), rgba(WHITE[:3])),
            Layer(box(64, 64, 52, 52, 14), lambda x, y: rgba(mix(light, deep, (x + y) / (2 * size))),
                  outlined=False),
            Layer(circle(64, 64, 18), rgba(WHITE[:3]), outlined=False),
        ])
    bands = [WHITE[:3], light, deep]
    return write_art(f"solid_{target}", size, size, [
        Layer(box(64, 64, 64, 64),
              lambda x, y: rgba(bands[int(x / size * 6) % 3] if abs(y - 64) < 52 else WHITE[:3]))])


def material(name, fields):
    path = os.path.join(ROOT, "materials", name + ".json")
    with open(path, "w") as f:
        f.write(json.dumps({"shader": "shaders/unlit", **fields}) + "\n")
    return f"materials/{name}"


def mesh(name, mesh_name, material_name, position, scale, euler=None, extra=()):
    return node(name, [{"type": "MeshFilter", "fields": {"mesh": mesh_name}},
                       {"type": "MeshRenderer", "fields": {"material": material_name}}, *extra],
                position=position, scale=scale, euler=euler)


def content(target, sticker, light, deep, solid):
    """What a target shows: its sticker on a white card over the print, its name on a tag
    at the print's top and a spinning solid standing out at its lower right."""
    card = material(f"ar_card_{target}", {"color": [1, 1, 1, 1]})
    picture = material(f"ar_sticker_{target}", {"mainTexture": sticker, "transparent": True})
    tag = material(f"ar_badge_{target}", {"mainTexture": badge_art(target, light, deep),
                                         "transparent": True})
    skin = material(f"ar_solid_{target}", {"mainTexture": solid_art(target, light, deep)})
    spin = {"type": "Spinner", "fields": {"degreesPerSecond": 90, "axis": [0, 1, 0]}}
    tilt = [-25, 0, 0] if solid == "meshes/cube" else None
    return node("Content", children=[
        mesh("Card", "meshes/quad", card, (0, -0.005, -0.004), (0.13, 0.13, 1)),
        mesh("Sticker", "meshes/quad", picture, (0, -0.005, -0.008), (0.12, 0.12, 1)),
        mesh("Tag", "meshes/quad", tag, (0, 0.085, -0.012), (0.084, 0.035, 1)),
        node("Name", [{"type": "TextMesh", "fields": {
            "text": target, "font": BOLD_FONT, "fontSize": 128, "characterSize": 0.0022,
            "anchor": "MiddleCenter", "alignment": "Center", "color": [1, 1, 1, 1]}}],
            position=(0, 0.0835, -0.016)),
        node("Solid", [spin], [mesh("Shape", solid, skin, (0, 0, 0), 0.05, euler=tilt)],
             position=(0.06, -0.085, -0.05)),
    ], active=False)


def target(name, components, children):
    trackable = {"type": "ImageTargetTrackable", "fields": {"targetName": name, "followTarget": True}}
    return node(name, [trackable, *components], children, position=(0, 0, 0.5))


def cameras():
    reactions = [
        {"type": "tracken", "fields": {"a1": f"{TARGETS}/ps1/Content", "a2": f"{TARGETS}/pa2/Content"}},
    ]
    targets = [target(name, reactions if name == "ps1" else [], [content(name, *rest)])
               for name, *rest in CONTENT]
    feed = node("Feed", [{"type": "MeshFilter", "fields": {"mesh": "meshes/plane"}},
                         {"type": "MeshRenderer", "fields": {"material": "materials/unlit"}},
                         {"type": "FullViewPlane"}, {"type": "PictureCover"},
                         {"type": "CameraFeedView", "fields": {"preferBackCamera": True}}])
    return [
        node("Main Camera", [{"type": "Camera", "fields": {
            "orthographicSize": 5, "backgroundColor": [0.04, 0.04, 0.055, 1], "depthBuffer": False}}],
            position=(0, 0, -10), tag="MainCamera"),
        feed,
        node("AR Camera", [{"type": "Camera", "fields": {
            "orthographic": False, "fieldOfView": TRACKER_FIELD_OF_VIEW, "nearClipPlane": 0.02,
            "farClipPlane": 20, "depth": 1, "clearFlags": "DepthOnly"}},
            {"type": "TrackerFieldOfView"}],
            [node("Targets", children=targets)], position=(100, 0, 0)),
    ]


def canvas():
    d = Dock(1)
    back = d.icon_button("BackBtn", "back", [dict(bind(MENU, "LoadScene"), args=["main"])],
                         anchor=(0, 0.5), position=(110, -18))
    # Shown by tracken1 while ps1 is in view.
    found = d.box("Found", (300, 84), SURFACE, 42, anchor=(1, 0.5), position=(-200, -18),
                  children=[d.text("Label", "ps1 in view", 34, WHITE, (280, 70), BOLD_FONT)],
                  active=False)
    hint = d.box("Hint", (760, 108), SURFACE, 54, anchor=(0.5, 0), pivot=(0.5, 0), position=(0, 90),
                 children=[d.text("Label", "Hold a printed target in view", 38, WHITE, (740, 80),
                                  BOLD_FONT)])
    top = node("TopBar", [{"type": "UiRect", "fields": {
        "size": [0, 220], "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]}},
        {"type": "tracken1", "fields": {"a1": "Canvas/TopBar/Found"}}],
        [back, found])
    # The bar and the hint stand on the edges, so the UI turns with a landscape screen.
    return node("Canvas", [{"type": "Canvas", "fields": {"turnsWithScreen": True}}], [top, hint])


def main():
    os.makedirs(os.path.join(ROOT, ART), exist_ok=True)
    objects = cameras() + [node("Menu", [{"type": "MenuController"}, {"type": "q"}]), canvas()]
    path = os.path.join(ROOT, "scenes", "ar.json")
    with open(path, "w") as f:
        f.write(json.dumps({"objects": objects}, indent=1) + "\n")
    print(f"wrote {path}")


if __name__ == "__main__":
    main()
