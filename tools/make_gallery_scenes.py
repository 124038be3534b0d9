#!/usr/bin/env python3
"""Writes the three gallery sample screens: assets/scenes/gallery_pick.json,
gallery_save.json and screen_capture.json (1080 x 1920 portrait).

Each holds a camera over a light background, the 3D objects that show the
results, the controls bound to the screen's component, the gallery bridge
(an object named "ImagePickAndSave": the plug-in answers to that name) and a
bar of LoadScene buttons to the other screens and back to "main".
Run it again after a change: python3 tools/make_gallery_scenes.py
"""

import json
from pathlib import Path

SCENES = Path(__file__).resolve().parent.parent / "assets" / "scenes"

BACKGROUND = [0.93, 0.94, 0.96, 1]
CARD = [1, 1, 1]
INK = [0.13, 0.16, 0.2]
MUTED = [0.42, 0.46, 0.52]
ACCENT = [0.16, 0.45, 0.86]
ACCENT_SOFT = [0.84, 0.89, 0.97]
WHITE = [1, 1, 1]
ICONS = "fontawesome-webfont.ttf"
BOLD = "LiberationSans-Bold.ttf"

# The screens the bottom bar leads to: its label and the scene it opens.
# The capture rectangle's fields: name, caption, place and starting text (the screen's lower left
# quarter).
RECT_FIELDS = [("X", "x", -345, "0"), ("Y", "y", -115, "0"), ("W", "width", 115, "540"),
               ("H", "height", 345, "960")]

SCREENS = [("Pick", "gallery_pick"), ("Save", "gallery_save"),
           ("Capture", "screen_capture"), ("Main", "main")]


def node(name, components=(), children=(), **transform):
    n = {"name": name}
    n.update(transform)
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def rect(size, **fields):
    return {"type": "UiRect", "fields": {"size": list(size), **fields}}


def image(color, **fields):
    return {"type": "UiImage", "fields": {"color": list(color), **fields}}


def label(text, size, color, **fields):
    return {"type": "UiLabel", "fields": {"text": text, "fontSize": size, "color": list(color), **fields}}


STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1]}


def text(name, words, size, color, box, position=(0, 0), **fields):
    return node(name, [rect(box), label(words, size, color, raycastTarget=False, **fields)],
                position=[position[0], position[1], 0])


def button(name, words, icon, at, size, target, operation, args=None, primary=True, font_size=46):
    """A rounded button bound to one operation: its label, after an icon glyph when it has one."""
    call = {"target": target, "operation": operation}
    if args is not None:
        call["args"] = args
    ink = WHITE if primary else ACCENT
    children = [node("Label", [rect((-40, 0), **STRETCH), label(words, font_size, ink, font=BOLD)],
                     position=[30 if icon else 0, 0, 0])]
    if icon:
        children.insert(0, node("Icon", [rect((60, 60), anchorMin=[0, 0.5], anchorMax=[0, 0.5]),
                                         label(icon, 46, ink, font=ICONS, raycastTarget=False)],
                                position=[70, 0, 0]))
    return node(name, [rect(size), image(ACCENT if primary else ACCENT_SOFT, cornerRadius=size[1] / 2),
                       {"type": "UiButton", "fields": {"onClick": [call]}}],
                children, position=[at[0], at[1], 0])


def header(title, subtitle):
    return node("Header", [rect((0, 240), anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1]), image(CARD)], [
        text("Title", title, 68, INK, (1000, 90), (0, 30), font=BOLD),
        text("Subtitle", subtitle, 34, MUTED, (1000, 60), (0, -50)),
    ])


def screen_bar(current, target):
    """The bottom bar: one button per screen; the current one is shown, not bound."""
    buttons = []
    for i, (words, scene) in enumerate(SCREENS):
        at = (-390 + 260 * i, 0)
        if scene == current:
            buttons.append(node(words, [rect((230, 104)), image(ACCENT, cornerRadius=52)],
                                [node("Label", [rect((0, 0), **STRETCH), label(words, 40, WHITE, font=BOLD)])],
                                position=[at[0], at[1], 0]))
        else:
            buttons.append(button(words, words, None, at, (230, 104), target, "LoadScene", [scene],
                                  primary=False, font_size=40))
    return node("ScreenBar", [rect((0, 170), anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0]), image(CARD)],
                buttons)


def card(name, at, size, children=()):
    return node(name, [rect(size), image(CARD, cornerRadius=36)], children, position=[at[0], at[1], 0])


def camera():
    return node("Main Camera", [{"type": "Camera", "fields": {"backgroundColor": BACKGROUND}}],
                tag="MainCamera", position=[0, 0, -10])


def solid(name, mesh, material, position, scale, euler=(0, 0, 0), spin=None):
    components = [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                  {"type": "MeshRenderer", "fields": {"material": material}}]
    if spin:
        components.append({"type": "Spinner", "fields": {"degreesPerSecond": spin, "axis": [0, 1, 0]}})
    return node(name, components, position=list(position), euler=list(euler), scale=list(scale))


def write(scene, component, fields, canvas, stage=()):
    """The screen's file: the camera, the bridge, the screen's component on `Sample`, the 3D
    objects under `Stage` and the canvas."""
    objects = [camera(), node("ImagePickAndSave", [{"type": "ImagePickAndSave"}]),
               node("Sample", [{"type": component, "fields": fields}])]
    if stage:
        objects.append(node("Stage", children=stage))
    objects.append(canvas)
    path = SCENES / f"{scene}.json"
    path.write_text(json.dumps({"objects": objects}, indent=1) + "\n")
    print(f"wrote {path}")


def gallery_pick():
    me = "Sample#PickFromGalleryAndCamera"
    canvas = node("Canvas", [{"type": "Canvas"}], [
        header("Pick a picture", "From the gallery onto the sphere, from the camera onto the cube"),
        text("SphereCaption", "Gallery picture", 38, MUTED, (480, 60), (-260, -70)),
        text("CubeCaption", "Camera picture", 38, MUTED, (480, 60), (260, -70)),
        card("Actions", (0, -400), (1000, 420), [
            text("Hint", "Choose where the picture comes from", 38, INK, (900, 60), (0, 130)),
            button("GalleryBtn", "Gallery", "\uf03e", (-240, -30), (440, 150), me, "GalleryLoad"),
            button("CameraBtn", "Camera", "\uf030", (240, -30), (440, 150), me, "CameraLoad"),
        ]),
        screen_bar("gallery_pick", me),
        # Over everything: the in-app picker that Browse opens where the desktop has no portal.
        node("Picker", [rect((0, 0), **STRETCH),
                        {"type": "TemplateCopy", "fields": {"original": "templates/GalleryPickerPanel"}}]),
    ])
    write("gallery_pick", "PickFromGalleryAndCamera", {
        "imageCtr": "ImagePickAndSave", "CubeRenderObj": "Stage/Cube", "sphereRenderObj": "Stage/Sphere",
    }, canvas, [
        solid("Sphere", "meshes/sphere", "materials/sample_sphere", (-1.35, 1.4, 0), (2.3, 2.3, 2.3)),
        solid("Cube", "meshes/cube", "materials/sample_cube", (1.35, 1.4, 0), (1.5, 1.5, 1.5), (-20, 35, 0)),
    ])


def gallery_save():
    me = "Sample#SaveImageToGallery"

    def sample(name, at, texture, words, operation):
        return card(name, at, (480, 700), [
            node("Picture", [rect((420, 420)), image(WHITE, texture=texture, preserveAspect=True,
                                                     raycastTarget=False)], position=[0, 90, 0]),
            text("Caption", words, 36, MUTED, (420, 60), (0, -170)),
            button("SaveBtn", "Save", "\uf0c7", (0, -270), (400, 120), me, operation),
        ])

    canvas = node("Canvas", [{"type": "Canvas"}], [
        header("Save a sample", "Into the album ImageSaveAndPick"),
        sample("Sample1", (-260, 180), "Resources/Samples/astronaut", "Astronaut", "clickTexture1"),
        sample("Sample2", (260, 180), "Resources/Samples/coffee", "Coffee", "clickTexture2"),
        node("SaveNotice", [rect((1000, 60)), label("", 34, ACCENT[:3] + [0], raycastTarget=False),
                            {"type": "SaveNotice"}], position=[0, -300, 0]),
        text("Hint", "Two saves within a second keep both:\nsample1 and sample2 are different names",
             32, MUTED, (1000, 100), (0, -420)),
        screen_bar("gallery_save", me),
    ])
    write("gallery_save", "SaveImageToGallery", {
        "imageCtr": "ImagePickAndSave", "sampleTex1": "Resources/Samples/astronaut",
        "sampleTex2": "Resources/Samples/coffee",
    }, canvas)


def screen_capture():
    me = "Sample#ScreenCaptureDemo"
    controls = "Canvas/Controls"

    def toggle(name, words, at, on):
        return node(name, [rect((90, 90)), image(ACCENT_SOFT, cornerRadius=20),
                           {"type": "UiToggle", "fields": {"isOn": on, "checkmark": f"{controls}/{name}/Check"}}], [
            node("Check", [rect((56, 56)), image(ACCENT, cornerRadius=12)]),
            node("Label", [rect((300, 90), anchorMin=[1, 0.5], anchorMax=[1, 0.5], pivot=[0, 0.5]),
                           label(words, 40, INK, alignment="MiddleLeft")], position=[24, 0, 0]),
        ], position=[at[0], at[1], 0])

    def field(name, at, value):
        path = f"{controls}/{name}"
        return node(name, [rect((190, 96)), image(ACCENT_SOFT, cornerRadius=18),
                           {"type": "UiInputField", "fields": {"text": value, "characterLimit": 6,
                                                               "textLabel": f"{path}/Text"}}], [
            node("Text", [rect((-30, 0), **STRETCH), label(value, 42, INK)]),
        ], position=[at[0], at[1], 0])

    def field_name(name, words, at):
        return text(f"{name}Name", words, 30, MUTED, (190, 44), (at[0], at[1] + 76))

    canvas = node("Canvas", [{"type": "Canvas"}], [
        header("Capture the screen", "With or without the UI, whole or a rectangle"),
        node("SaveNotice", [rect((1000, 56)), label("", 32, ACCENT[:3] + [0], raycastTarget=False),
                            {"type": "SaveNotice"}], position=[0, -85, 0]),
        card("Controls", (0, -450), (1000, 560), [
            toggle("IncludeUI", "Include UI", (-420, 190), True),
            toggle("FullScreen", "Full screen", (80, 190), True),
            text("RectTitle", "Rectangle in screen pixels, from the bottom left", 30, INK, (900, 50), (0, 112)),
            *[item for name, words, x, value in RECT_FIELDS
              for item in (field(name, (x, -20), value), field_name(name, words, (x, -20)))],
            button("CaptureBtn", "Capture", "\uf030", (0, -180), (560, 140), me, "SaveBtnClicked"),
        ]),
        screen_bar("screen_capture", me),
    ])
    write("screen_capture", "ScreenCaptureDemo", {
        "imagectr": "ImagePickAndSave", "renderObj": "Stage/Shown", "captureCamera": "Main Camera#Camera",
        "isIncludeUIToggle": f"{controls}/IncludeUI", "isFullToggle": f"{controls}/FullScreen",
        "inputX": f"{controls}/X", "inputY": f"{controls}/Y", "inputW": f"{controls}/W", "inputH": f"{controls}/H",
    }, canvas, [
        solid("Frame", "meshes/quad", "materials/sample_frame", (0, 1.75, 0.5), (1.75, 3.0, 1)),
        solid("Shown", "meshes/quad", "materials/sample_capture", (0, 1.75, 0), (1.55, 2.76, 1)),
        solid("Sphere", "meshes/sphere", "materials/sample_sphere", (-1.95, 2.6, 0), (1.1, 1.1, 1.1)),
        solid("Cube", "meshes/cube", "materials/sample_cube", (1.95, 0.9, 0), (0.9, 0.9, 0.9), (-20, 0, 0), spin=40),
    ])


if __name__ == "__main__":
    gallery_pick()
    gallery_save()
    screen_capture()
