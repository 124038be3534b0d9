#!/usr/bin/env python3
"""Writes the main scene, assets/scenes/main.json: the filter wall, the photo
mask, the flow's controllers and the camera UI over them; and the templates
of the two choice sheets in it (the share sheet panel and the gallery picker
panel) and their tile, in assets/templates/, for other scenes.

    tools/make_main_scene.py [OUTPUT_FILE]

The UI is laid out at the 1080 x 1920 reference in canvas units. Panels hide
at fixed local offsets, (0, -150) for the bottom panels and (250, 0) for the
side windows, so each group hangs under a dock scaled up far enough that the
offset carries it entirely off the screen: the bottom dock is scaled 2 (-150
moves 300 canvas units, more than any bottom panel is tall) and the side dock
5 (250 moves 1250, more than half the widest supported canvas plus half a
window). Labels inside a dock are scaled back by the same factor, so their
glyphs are drawn at the size they have on the screen instead of magnified.

Icons are glyphs of the icon font Debian ships as fonts-font-awesome. Only the
standard library is used; the output is deterministic.
"""

import json
import os
import sys

from make_colour_strip import TEXT_COLORS

ICON_FONT = "fontawesome-webfont.ttf"
BOLD_FONT = "LiberationSans-Bold.ttf"

# One palette: dark translucent surfaces, white content, one accent for the
# shutter and the active states, red only for recording.
BACKGROUND = [0.04, 0.04, 0.055, 1]
SURFACE = [0.05, 0.05, 0.07, 0.8]
CHIP = [0, 0, 0, 0.5]
CHIP_LIGHT = [1, 1, 1, 0.14]
WINDOW = [0.11, 0.11, 0.14, 0.97]
# Opaque: a sheet lies over a window, which would show through.
SHEET = [0.11, 0.11, 0.14, 1]
INSET = [1, 1, 1, 0.06]
WHITE = [1, 1, 1, 1]
MUTED = [1, 1, 1, 0.62]
ACCENT = [1.0, 0.77, 0.2, 1]
ON_ACCENT = [0.1, 0.08, 0.03, 1]
RECORD = [0.94, 0.27, 0.27, 1]
DIM = [0.01, 0.01, 0.02, 0]
PRESSED = [0.8, 0.8, 0.8, 1]

ICON = {
    "camera": "\uf030",
    "video": "\uf03d",
    "stop": "\uf04d",
    "back": "\uf060",
    "share": "\uf1e0",
    "switch": "\uf021",
    "previous": "\uf053",
    "next": "\uf054",
    "sticker": "\uf118",
    "frame": "\uf03e",
    "text": "\uf031",
    "apply": "\uf00c",
    "cancel": "\uf00d",
    "wall": "\uf009",
    "warning": "\uf071",
    "toggle_on": "\uf205",
    "save": "\uf019",
    "brush": "\uf1fc",
    "opacity": "\uf042",
    "caret": "\uf0d7",
    "folder": "\uf07b",
    "picture": "\uf1c5",
    "ar": "\uf1b2",
}

APP = "AppManager#AppManager"
MENU = "Menu#MenuController"
PHOTO = "PhotoController#PhotoController"
RECORDER = "VideoRecorder#VideoRecorder"
COUNTDOWN = "Kiosk#PhotoCountdown"
TEXT_MANAGER = "TextManager#TextManager"
BOTTOM_ZOOM = 2
BOTTOM_HIDDEN_Y = -150
SIDE_HIDDEN_X = 250
SIDE_ZOOM = 5
BOTTOM_DOCK = "Canvas/BottomDock"
# On a landscape screen the bottom dock stands turned a quarter on the right edge, so its
# panels slide out to the right by the same local offset; each card stands upright in a
# column of this width, this far from the edge, clear of the top bar's corner buttons.
COLUMN_WIDTH = 280
COLUMN_MARGIN = 10
COLUMN_TALL = 640
EDITOR_COLUMN = (COLUMN_WIDTH, 800)
EDITOR_COLUMN_UP = -90
# The side windows stand right of the middle there, smaller, so they fit the short side.
SIDE_ZOOM_LANDSCAPE = 3.5
SIDE_ANCHOR = round(2 / 3, 6)
SIDE_LANDSCAPE_INSET = 455
SIDE_DOCK = "Canvas/Overlay/SideDock"
EFFECT_PAGE_SIZE = 4
# Depths under the main camera (it looks along +z, so a smaller z is nearer): the photo
# mask, the frame just in front of it, and the items the editors place in front of both (a
# text item lies at the editor's depth while selected and 0.5 farther back while not).
PHOTO_MASK_Z = -2
FRAME_Z = -2.25
EDITOR_Z = -3

# The filter wall at the reference aspect; ItemPlaneController lays the
# planes out again for the actual screen when it starts.
VIEW_HEIGHT = 10.0
VIEW_WIDTH = VIEW_HEIGHT * 1080 / 1920
PLANE_GAP = VIEW_WIDTH / 200
CORNERS = [("TL", -1, 1), ("TR", 1, 1), ("BL", -1, -1), ("BR", 1, -1)]


def bind(target, operation):
    return {"target": target, "operation": operation}


def rect(size, anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    fields = {"size": list(size)}
    if anchor != (0.5, 0.5) or anchor_max is not None:
        fields["anchorMin"] = list(anchor)
        fields["anchorMax"] = list(anchor_max if anchor_max is not None else anchor)
    if pivot != (0.5, 0.5):
        fields["pivot"] = list(pivot)
    return {"type": "UiRect", "fields": fields}


STRETCH = dict(anchor=(0, 0), anchor_max=(1, 1))


def image(color, radius=0):
    fields = {"color": color}
    if radius:
        fields["cornerRadius"] = radius
    return {"type": "UiImage", "fields": fields}


def node(name, components=(), children=(), position=None, scale=None, active=True, tag=None,
         euler=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = list(position) + [0] * (3 - len(position))
    if euler is not None:
        o["euler"] = list(euler)
    if scale is not None:
        o["scale"] = [scale] * 3 if isinstance(scale, (int, float)) else list(scale)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


class Dock:
    """Lays out a dock's contents in canvas units; the dock's scale turns
    them into its local units, and labels are scaled back to draw sharp."""

    def __init__(self, zoom):
        self.zoom = zoom

    def u(self, value):
        v = value / self.zoom
        return int(v) if v == int(v) else round(v, 4)

    def us(self, values):
        return [self.u(v) for v in values]

    def rect(self, size, anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
        return rect(self.us(size), anchor, anchor_max, pivot)

    def image(self, color, radius=0):
        return image(color, self.u(radius))

    def box(self, name, size, color=None, radius=0, position=None, children=(), anchor=(0.5, 0.5),
            pivot=(0.5, 0.5), components=(), **extra):
        parts = [self.rect(size, anchor, pivot=pivot)]
        if color is not None:
            parts.append(self.image(color, radius))
        return node(name, parts + list(components), children,
                    position=self.us(position) if position else None, **extra)

    def circle(self, name, diameter, color, **kw):
        return self.box(name, (diameter, diameter), color, diameter / 2, **kw)

    def text(self, name, text, font_size, color=WHITE, size=(600, 80), font=None, position=None,
             alignment=None, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
        fields = {"text": text, "fontSize": font_size, "color": color}
        if font:
            fields["font"] = font
        if alignment:
            fields["alignment"] = alignment
        counter = 1 if self.zoom == 1 else round(1 / self.zoom, 4)
        return node(name, [rect(size, anchor, pivot=pivot), {"type": "UiLabel", "fields": fields}],
                    position=self.us(position) if position else None,
                    scale=None if counter == 1 else counter)

    def icon(self, name, glyph, font_size, color=WHITE, position=None, box=160):
        return self.text(name, ICON[glyph], font_size, color, (box, box), ICON_FONT, position)

    def icon_button(self, name, glyph, handlers, diameter=124, color=CHIP, icon_color=WHITE,
                    icon_size=54, **kw):
        return self.circle(name, diameter, color,
                           components=[button(handlers)],
                           children=[self.icon("Icon", glyph, icon_size, icon_color, box=diameter)],
                           **kw)

    def pill_button(self, name, text, handlers, size=(360, 108), color=CHIP_LIGHT, text_color=WHITE,
                    glyph=None, **kw):
        children = [self.text("Label", text, 38, text_color, size, BOLD_FONT,
                              position=(22, 0) if glyph else None)]
        if glyph:
            children.insert(0, self.icon("Icon", glyph, 36, text_color, position=(-72, 0), box=80))
        return self.box(name, size, color, size[1] / 2, components=[button(handlers)],
                        children=children, **kw)

    def panel(self, name, children, shown=False):
        """A bottom panel: a dock-sized transparent rect whose local position
        the flow tweens between (0, 0) and (0, -150), holding its card."""
        return node(name, [rect((0, 0), **STRETCH)], children,
                    position=(0, 0 if shown else BOTTOM_HIDDEN_Y))


def landscape(o, size, anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), position=(0, 0),
              rotation=0, scale=None, moves=False):
    """Gives `o` its place on a landscape screen (LandscapePlacement), in the units of its
    parent's frame, as the portrait fields are; its scale stays unless one is given, and its
    position too when the flow `moves` it."""
    fields = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
              "pivot": list(pivot), "size": list(size), "position": list(position)}
    if rotation:
        fields["rotation"] = rotation
    if scale is not None:
        fields.update({"scale": scale, "setsScale": True})
    if moves:
        fields["setsPosition"] = False
    o.setdefault("components", []).append({"type": "LandscapePlacement", "fields": fields})
    return o


def column_card(d, card, size, up=0):
    """A bottom card on a landscape screen: turned back upright in the turned dock, standing
    on the right edge as a column `size` big (canvas units), `up` above the middle."""
    return landscape(card, d.us(size), anchor=(0.5, 0), pivot=(1, 0.5),
                     position=d.us((up, COLUMN_MARGIN)), rotation=-90)


def button(handlers):
    return {"type": "UiButton", "fields": {"onClick": handlers, "pressedColor": PRESSED}}


# ---- the scene objects under the camera -------------------------------------------------------

def main_camera():
    # No depth buffer: the planes, the photo mask and the decorations lie at distinct depths,
    # so drawing far to near gives the same picture at a fraction of the fill cost.
    return node("Main Camera", [
        {"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": BACKGROUND,
                                      "depthBuffer": False}}],
        position=(0, 0, -10), tag="MainCamera")


def effect_materials():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    with open(os.path.join(root, "materials", "effects.json")) as f:
        pages = json.load(f)["pages"]
    return [material for page in pages for material in page]


def effect_planes(materials):
    planes = []
    item_width = (VIEW_WIDTH / 10 - PLANE_GAP) / 2
    item_height = (VIEW_HEIGHT / 10 - PLANE_GAP) / 2
    for i, (corner, sx, sy) in enumerate(CORNERS):
        planes.append(node(
            "ItemPlane" + corner,
            [{"type": "MeshFilter", "fields": {"mesh": "meshes/plane"}},
             {"type": "MeshRenderer", "fields": {"material": materials[i]}},
             {"type": "BoxHitVolume", "fields": {"size": [10, 0.01, 10]}},
             {"type": "ItemPlaneController",
              "fields": {"e_ItemPoivtMode": corner + "Mode", "e_DurationTime": 0.45}},
             {"type": "PictureCover"}],
            position=(round(sx * VIEW_WIDTH / 4, 5), sy * VIEW_HEIGHT / 4, 0),
            euler=[0, 90, -90], scale=[round(item_height, 5), 1, -round(item_width, 5)],
            tag="itemPlane"))
    return planes


def main_plane():
    # MainPlaneController scales the main plane to the view, (W / 10, 1, H / 10),
    # when it wakes; the previewed plane takes its place. The photo mask lays
    # itself over the whole view (FullViewPlane) in front of the preview, so
    # the frozen photo shows pixel for pixel on any screen.
    mask = node("PhotoMask", [
        {"type": "MeshFilter", "fields": {"mesh": "meshes/plane"}},
        {"type": "MeshRenderer", "fields": {"material": "materials/photo_mask"}},
        {"type": "FullViewPlane"}],
        position=(0, 0, PHOTO_MASK_Z), active=False)
    return [node("MainPlane", [{"type": "MainPlaneController"}],
                 scale=[round(VIEW_WIDTH / 10, 5), 1, int(VIEW_HEIGHT / 10)]), mask]


def controllers(materials):
    app = {"type": "AppManager", "fields": {
        "effectMatArr": materials,
        "planeObjArr": ["ItemPlane" + corner for corner, _, _ in CORNERS],
        "e_webCameraTex": "WebCamera#WebCameraController",
        "e_PlayVideoItemBtnUGUI": BOTTOM_DOCK + "/MediaPanel/Card/VideoBtn",
        "e_PlayPhotoItemBtnUGUI": BOTTOM_DOCK + "/MediaPanel/Card/PhotoBtn",
        "e_PlayVideoPauseItemBtnUGUI": BOTTOM_DOCK + "/MediaPanel/Card/StopRecordingBtn",
        "m_PageModePanlObjUGUI": BOTTOM_DOCK + "/PageModePanel",
        "e_mediaMainPanlObjUGUI": BOTTOM_DOCK + "/MediaPanel",
        "e_decoratePanlObjUGUI": BOTTOM_DOCK + "/DecoratePanel",
        "e_stikcerScrowViewPanlObjUGUI": BOTTOM_DOCK + "/StickerPalette",
        "e_frameScrowViewPanlObjUGUI": BOTTOM_DOCK + "/FramePalette",
        "e_textPanlObjUGUI": BOTTOM_DOCK + "/TextPanel",
        "e_BackBtnObjUGUI": "Canvas/TopBar/BackBtn",
        "e_ShareBtnObjUGUI": "Canvas/TopBar/ShareBtn",
        "e_ReverseCameraBtnObjUGUI": "Canvas/TopBar/SwitchCameraBtn",
        "toggleobj": BOTTOM_DOCK + "/MediaPanel/Card/MediaToggle#UiToggle",
        "m_PrePageNum": EFFECT_PAGE_SIZE,
        "e_PageNoLabel": BOTTOM_DOCK + "/PageModePanel/Card/PageNoLabel#UiLabel",
        "e_tipWindowCtr": SIDE_DOCK + "/TipWindow#TipWindowController",
        "e_PhotoMaskTex": "PhotoMask",
        "e_photoController": "PhotoController#PhotoController"}}
    photo = {"type": "PhotoController", "fields": {
        "_TargetCamera": "Main Camera#Camera",
        "e_previewImage": SIDE_DOCK + "/SharePanel/Preview#UiImage",
        "e_maskcontroller": "Canvas/Overlay#MaskUIController",
        "m_contentObj": SIDE_DOCK + "/SharePanel"}}
    # The frame sprite faces the camera behind every sticker and text item (FRAME_Z); the
    # frame editor sizes it to the whole view and it draws nothing until a frame is chosen.
    frame_sprite = [{"type": "MeshFilter"},
                    {"type": "MeshRenderer", "fields": {"material": "materials/sprite"}},
                    {"type": "MeshSprite",
                     "fields": {"m_MeshSpriteMaker": "Resources/MeshSpriteCatalogue"}},
                    {"type": "FrameController",
                     "fields": {"e_MeshSprite": "FrameManager#MeshSprite"}}]
    editors = [node("StickerManager",
                    [{"type": "StickerManager", "fields": sticker_manager_fields()}],
                    position=(0, 0, EDITOR_Z)),
               node("FrameManager", frame_sprite, position=(0, 0, FRAME_Z)),
               node("TextManager", [{"type": "TextManager", "fields": text_manager_fields()}],
                    position=(0, 0, EDITOR_Z))]
    # The gallery plug-in answers by this object's name (ImagePickAndSave).
    recorder = {"type": "VideoRecorder", "fields": {
        "targetCamera": "Main Camera#Camera",
        "webCamera": "WebCamera#WebCameraController",
        "mediaToggle": BOTTOM_DOCK + "/MediaPanel/Card/MediaToggle#UiToggle",
        "timeLabel": BOTTOM_DOCK + "/MediaPanel/Card/StopRecordingBtn/TimeLabel#UiLabel"}}
    return [node("AppManager", [app]),
            node("WebCamera", [{"type": "WebCameraController"}]),
            node("PhotoController", [photo]),
            node("VideoRecorder", [recorder]),
            node("ImagePickAndSave", [{"type": "ImagePickAndSave"}]),
            node("Menu", [{"type": "MenuController"}]),
            # Off outside kiosk mode: the countdown and the idle return follow the app's settings.
            node("Kiosk", [{"type": "PhotoCountdown",
                            "fields": {"digitLabel": "Canvas/CountdownDigit#UiLabel"}},
                           {"type": "IdleReturn", "fields": {"recorder": RECORDER}}])] + editors


def sticker_manager_fields():
    return {"instanceObj": "templates/StickerItem"}


def text_manager_fields():
    # The font list registers itself (TextManager listens to the drop-down when it
    # starts), and so does the colour slider's press and release that fade the swatch.
    controls = TEXT_CONTROLS
    return {"fontARR": [font for font, _ in FONTS],
            "colorARR": TEXT_COLORS,
            "instanceTextObj": "templates/TextItem",
            "e_ColorSlider": controls + "/ColorSlider#UiSlider",
            "e_colorSliderHandleObj": controls + "/ColorSlider/Handle/Swatch#UiImage",
            "e_AlphaSlider": controls + "/AlphaSlider#UiSlider",
            "e_fontList": BOTTOM_DOCK + "/TextPanel/Card/FontList#UiDropdown"}


def text_manager_binding(operation):
    return [bind(TEXT_MANAGER, operation)]


# ---- the UI ---------------------------------------------------------------------------------

def top_bar():
    d = Dock(1)
    side = lambda x: dict(anchor=(0 if x > 0 else 1, 0.5), position=(x, -18))
    return node("TopBar", [rect((0, 220), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1))], [
        d.icon_button("BackBtn", "back", [bind(APP, "BackBtnClicked")], scale=0, **side(110)),
        d.icon_button("ShareBtn", "share", [bind(PHOTO, "StartRenderCameraForShare")],
                      scale=0, **side(-110)),
        switch_camera_button(d, side(-110)),
    ])


def switch_camera_button(d, place):
    # The AR button hangs to the left of the camera switch, so it shows and hides with it:
    # while a photo is taken, not over a photo being decorated, which leaving would lose.
    switch = d.icon_button("SwitchCameraBtn", "switch",
                           [bind("WebCamera#WebCameraController", "ChangeDeviceCameraMode")],
                           scale=1, **place)
    open_ar = dict(bind(MENU, "LoadScene"), args=["ar"])
    switch["children"].append(d.icon_button("ArBtn", "ar", [open_ar], position=(-150, 0)))
    return switch


def page_mode_panel(d):
    previous = d.icon_button("PreviousBtn", "previous", [bind(APP, "PreBtnClicked")],
                             diameter=104, color=CHIP_LIGHT, icon_size=40,
                             anchor=(0, 0.5), position=(66, 0))
    caption = d.text("Caption", "FILTERS", 24, MUTED, (300, 40), BOLD_FONT, position=(0, 30))
    number = d.text("PageNoLabel", "1", 56, WHITE, (300, 70), BOLD_FONT, position=(0, -14))
    following = d.icon_button("NextBtn", "next", [bind(APP, "NextBtnClicked")],
                              diameter=104, color=CHIP_LIGHT, icon_size=40,
                              anchor=(1, 0.5), position=(-66, 0))
    # Landscape: the page number over the two arrows.
    landscape(previous, d.us((104, 104)), anchor=(0, 0.5), position=d.us((74, -70)))
    landscape(caption, (300, 40), position=d.us((0, 100)))
    landscape(number, (300, 70), position=d.us((0, 44)))
    landscape(following, d.us((104, 104)), anchor=(1, 0.5), position=d.us((-74, -70)))
    card = d.box("Card", (580, 132), SURFACE, 66, anchor=(0.5, 0), pivot=(0.5, 0), position=(0, 56),
                 children=[previous, caption, number, following])
    column_card(d, card, (COLUMN_WIDTH, 300))
    hint_label = d.text("Label", "Tap a filter to try it", 28, WHITE, (560, 58))
    landscape(hint_label, (330, 58))
    hint = d.box("Hint", (560, 58), CHIP, 29, anchor=(0.5, 0), pivot=(0.5, 0), position=(0, 214),
                 children=[hint_label])
    # Landscape: a smaller pill over the column, as wide as the column allows.
    landscape(hint, d.us((330, 58)), anchor=(0.5, 0), pivot=(1, 0.5),
              position=d.us((150 + 24 + 23, COLUMN_MARGIN + 8)), rotation=-90, scale=0.8)
    return d.panel("PageModePanel", [hint, card], shown=True)


def shutter(d, name, press, disc_color, inner, scale, also=(), children=()):
    """The large round capture control: a white ring around a coloured disc; `press` is its
    binding, `also` binds more operations to it."""
    return d.circle(name, 184, WHITE, scale=scale,
                    components=[button([press] + list(also))],
                    children=[d.circle("Gap", 160, [0.06, 0.06, 0.08, 1]),
                              inner(d, disc_color)] + list(children))


def media_panel(d):
    photo_disc = lambda d, c: d.circle("Disc", 140, c, children=[
        d.icon("Icon", "camera", 50, ON_ACCENT, box=140)])
    video_disc = lambda d, c: d.circle("Disc", 140, c, children=[
        d.icon("Icon", "video", 48, WHITE, box=140)])
    stop_square = lambda d, c: d.box("Square", (64, 64), c, 14)
    toggle = d.box(
        "MediaToggle", (270, 112), CHIP_LIGHT, 56, position=(330, 0),
        components=[{"type": "UiToggle", "fields": {
            "isOn": True,
            "checkmark": BOTTOM_DOCK + "/MediaPanel/Card/MediaToggle/SwitchOn#UiLabel",
            "onValueChanged": [bind(APP, "mediaClassToggleChange")]}}],
        # Off: a track with its knob on the left (video). On: the accent switch
        # glyph covers both, its knob hole on the right showing the track (photo).
        children=[d.icon("VideoIcon", "video", 30, MUTED, position=(-92, 0), box=60),
                  d.box("Track", (88, 52), [1, 1, 1, 0.4], 26),
                  d.circle("Knob", 36, WHITE, position=(-24, 0)),
                  d.icon("SwitchOn", "toggle_on", 80, ACCENT, box=112),
                  d.icon("PhotoIcon", "camera", 30, MUTED, position=(94, 0), box=60)])
    wall = d.icon_button("WallBtn", "wall", [bind(APP, "showMediaItem")], diameter=112,
                         color=CHIP_LIGHT, icon_size=44, position=(-330, 0))
    # Landscape: the switch over the shutter, the wall under it, as camera apps stand.
    landscape(toggle, d.us((270, 112)), position=d.us((0, 220)))
    landscape(wall, d.us((112, 112)), position=d.us((0, -220)))
    card = d.box("Card", (1000, 236), SURFACE, 64, anchor=(0.5, 0), pivot=(0.5, 0), position=(0, 28),
                 children=[
                     wall,
                     toggle,
                     # The countdown takes the photo itself, at once when it is off: one
                     # binding, so the choice is made at press time and one photo is taken.
                     shutter(d, "PhotoBtn", bind(COUNTDOWN, "PhotoBtnClicked"), ACCENT,
                             photo_disc, 1),
                     shutter(d, "VideoBtn", bind(APP, "StartRecordingEvent"), RECORD, video_disc,
                             0, also=[bind(RECORDER, "StartRecording")]),
                     shutter(d, "StopRecordingBtn", bind(APP, "OnStopRecordingEvent"), RECORD,
                             stop_square, 0,
                             also=[bind(RECORDER, "StopRecording")],
                             children=[d.text("TimeLabel", "", 30, WHITE, (184, 44), BOLD_FONT,
                                              position=(0, 122))]),
                 ])
    column_card(d, card, (COLUMN_WIDTH, COLUMN_TALL))
    return d.panel("MediaPanel", [card])


def decorate_panel(d):
    def choice(name, glyph, caption, handler, x):
        # Landscape: the three stand in a column, in the same order from the top.
        return landscape(d.box(name, (260, 196), None, position=(x, 0), children=[
            d.icon_button("Btn", glyph, [bind(APP, handler)], diameter=128, color=CHIP_LIGHT,
                          icon_size=56, position=(0, 26)),
            d.text("Label", caption, 30, WHITE, (260, 44), position=(0, -72))]),
            d.us((260, 196)), position=d.us((0, -x * 0.7)))
    card = d.box("Card", (1000, 236), SURFACE, 64, anchor=(0.5, 0), pivot=(0.5, 0), position=(0, 28),
                 children=[choice("StickerChoice", "sticker", "Sticker", "StickerBtnClicked", -300),
                           choice("FrameChoice", "frame", "Frame", "FrameBtnClicked", 0),
                           choice("TextChoice", "text", "Text", "TextBtnClicked", 300)])
    column_card(d, card, (COLUMN_WIDTH, COLUMN_TALL))
    return d.panel("DecoratePanel", [card])


# The frames of the frame palette, in its order: textures under Resources/Frame/
# with catalogue entries of the same names (Resources/MeshSpriteCatalogue.json).
FRAMES = ["frame_classic", "frame_polaroid", "frame_neon", "frame_wood", "frame_filmstrip",
          "frame_comic", "frame_hearts", "frame_stamp", "frame_vignette"]

# The stickers of the sticker palette, in its order: pictures under Resources/Sticker/.
STICKERS = ["sticker_%d" % n for n in range(1, 26)]

# The text panel's font list, in its order: (font file as the font field names it,
# the name the list shows).
FONTS = [("Arial.ttf", "Liberation Sans"),
         ("Comfortaa-Bold.ttf", "Comfortaa"),
         ("DancingScript-Bold.otf", "Dancing Script"),
         ("lobster.otf", "Lobster Two"),
         ("BebasNeue-Bold.otf", "Bebas Neue"),
         ("EBGaramond12-Regular.otf", "EB Garamond"),
         ("DejaVuSansMono-Bold.ttf", "DejaVu Sans Mono")]

TEXT_PANEL = BOTTOM_DOCK + "/TextPanel"
TEXT_CONTROLS = TEXT_PANEL + "/Card/Controls"
TEXT_UI = "Resources/Text/ui/"


def thumbnail(d, name, texture, controllers):
    """A palette button: a chip showing a picture whole, and the controller
    that tells its editor which one was chosen."""
    picture = d.image(WHITE)
    picture["fields"].update({"texture": texture, "preserveAspect": True, "raycastTarget": False})
    # Landscape: the palette runs down the column, turned; its pictures stand upright.
    upright = landscape(node("Picture", [d.rect((120, 120)), picture]), d.us((120, 120)),
                        rotation=90)
    return node(name, [d.rect((140, 140)), d.image(CHIP_LIGHT, 20), button([])] + controllers,
                [upright])


def frame_thumbnails(d):
    return [thumbnail(d, name, "Resources/Frame/" + name,
                      [{"type": "FrameUIItemController", "fields": {"framename": name}}])
            for name in FRAMES]


def sticker_thumbnails(d):
    return [thumbnail(d, name, "Resources/Sticker/" + name,
                      [{"type": "StickerUIItemController", "fields": {"e_StickerName": name}}])
            for name in STICKERS]


def editor_panel(d, name, middle, body):
    """An editor's card: Cancel and Apply in its top corners, what lies
    between them, and its body below."""
    card = d.box("Card", (1040, 284), SURFACE, 48, anchor=(0.5, 0), pivot=(0.5, 0), position=(0, 8),
                 children=[
                     d.icon_button("CancelBtn", "cancel", [bind(APP, "CancelBtnClicked")], diameter=84,
                                   color=CHIP_LIGHT, icon_size=38, anchor=(0, 1), position=(62, -54)),
                     middle,
                     d.icon_button("ApplyBtn", "apply", [bind(APP, "ApplyBtnClicked")], diameter=84,
                                   color=ACCENT, icon_color=ON_ACCENT, icon_size=38, anchor=(1, 1),
                                   position=(-62, -54)),
                     body])
    column_card(d, card, EDITOR_COLUMN, EDITOR_COLUMN_UP)
    return d.panel(name, [card])


def body(d, name, children, components=()):
    """The inset under an editor's top row."""
    return d.box(name, (1000, 164), INSET, 30, anchor=(0.5, 0), pivot=(0.5, 0), position=(0, 20),
                 components=components, children=children)


def palette_panel(d, name, title, thumbnails):
    """A horizontal scroll view of thumbnails under the title."""
    path = BOTTOM_DOCK + "/" + name + "/Card/Palette"
    palette = body(d, "Palette",
                   components=[{"type": "UiScrollView", "fields": {"content": path + "/Viewport/Content"}}],
                   children=[node("Viewport", [rect((d.u(-16), d.u(-16)), **STRETCH)], [
                       node("Content", [rect((0, d.u(140)), anchor=(0, 0.5), pivot=(0, 0.5)),
                                        {"type": "UiHorizontalLayout",
                                         "fields": {"spacing": d.u(16), "paddingLeft": d.u(8),
                                                    "paddingRight": d.u(8)}}],
                            thumbnails)])])
    # Landscape: the palette turned to run down the column under the title, first at the top.
    length = EDITOR_COLUMN[1] - 200
    landscape(palette, d.us((length, 164)), anchor=(0.5, 0), position=d.us((0, 20 + length / 2)),
              rotation=-90)
    title_label = d.text("Title", title, 36, WHITE, (600, 60), BOLD_FONT, anchor=(0.5, 1),
                         position=(0, -54))
    landscape(title_label, (COLUMN_WIDTH - 20, 60), anchor=(0.5, 1), position=d.us((0, -140)))
    return editor_panel(d, name, title_label, palette)


def slider(d, name, size, texture, value, handle_children, handle_size, handlers, position):
    """A slider whose own image is its track (a strip spanning exactly the
    values 0 to 1) and whose handle follows the value across it. Pressing
    keeps the track's colours: they are what is being picked."""
    track = d.image(WHITE, size[1] / 2)
    track["fields"]["texture"] = texture
    return node(name, [
        d.rect(size), track,
        {"type": "UiSlider", "fields": {
            "value": value, "handle": TEXT_CONTROLS + "/" + name + "/Handle", "pressedColor": WHITE,
            "onValueChanged": handlers}}],
        [node("Handle", [d.rect(handle_size)], handle_children)], position=d.us(position))


# Landscape: both sliders stand upright side by side: the colours from the top, so the
# swatch over the marker shows to the right, inside the column; opacity from the bottom.
SLIDER_LANDSCAPE_LENGTH = 360


def colour_slider(d):
    # The swatch above the marker shows the picked colour while the slider is held;
    # TextManager sets its colour and fades it in on press and out on release.
    swatch = d.circle("Swatch", 76, [1, 1, 1, 0], position=(0, 84))
    swatch["components"][0]["fields"]["drawOnTop"] = True
    swatch["components"][1]["fields"]["raycastTarget"] = False
    marker = [d.box("Outline", (20, 80), [0, 0, 0, 0.45], 10), d.box("Line", (10, 70), WHITE, 5),
              swatch]
    return landscape(slider(d, "ColorSlider", (700, 52), TEXT_UI + "colour_strip", 0, marker,
                            (20, 80), text_manager_binding("colorSliderChanged"), (125, 34)),
                     d.us((SLIDER_LANDSCAPE_LENGTH, 52)), position=d.us((-55, -110)),
                     rotation=-90)


def alpha_slider(d):
    knob = [d.circle("Shadow", 56, [0, 0, 0, 0.45]), d.circle("Knob", 46, WHITE)]
    return landscape(slider(d, "AlphaSlider", (700, 40), TEXT_UI + "alpha_strip", 1, knob,
                            (56, 56), text_manager_binding("alphaSliderChanged"), (125, -40)),
                     d.us((SLIDER_LANDSCAPE_LENGTH, 40)), position=d.us((55, -110)), rotation=90)


def font_list(d):
    path = TEXT_PANEL + "/Card/FontList"
    icon = d.icon("Icon", "text", 32, MUTED, position=(-204, 0), box=60)
    caption = d.text("Caption", FONTS[0][1], 32, WHITE, (340, 84), position=(0, 0),
                     alignment="MiddleLeft")
    caret = d.icon("Caret", "caret", 32, MUTED, position=(206, 0), box=60)
    # Landscape: under the top row, as wide as the column allows: no icon, the names smaller.
    landscape(icon, (60, 60), scale=0)
    landscape(caption, (264, 84), position=d.us((-14, 0)), scale=round(0.75 / d.zoom, 4))
    landscape(caret, (60, 60), position=d.us((106, 0)))
    fonts = d.box("FontList", (500, 84), INSET, 42, anchor=(0.5, 1), position=(0, -54),
                  components=[{"type": "UiDropdown", "fields": {
                      "options": [label for _, label in FONTS],
                      "captionLabel": path + "/Caption#UiLabel",
                      # The list is built inside the dock, so its sizes are in dock units.
                      "itemFontSize": d.u(32), "itemPadding": d.u(32),
                      "listColor": WINDOW, "itemColor": WINDOW, "chosenItemColor": [0.24, 0.24, 0.28, 1],
                      "itemTextColor": WHITE}}],
                  children=[icon, caption, caret])
    return landscape(fonts, d.us((260, 84)), anchor=(0.5, 1), position=d.us((0, -140)))


def text_panel(d):
    add = d.box("AddTextBtn", (184, 140), CHIP_LIGHT, 24, position=(-400, 0),
                components=[button(text_manager_binding("CreateItem"))],
                children=[d.text("Glyph", "T+", 54, WHITE, (184, 70), BOLD_FONT, position=(0, 18)),
                          d.text("Label", "Add text", 26, WHITE, (184, 40), position=(0, -40))])
    colour_icon = d.icon("ColorIcon", "brush", 32, MUTED, position=(-262, 34), box=60)
    alpha_icon = d.icon("AlphaIcon", "opacity", 32, MUTED, position=(-262, -40), box=60)
    # Landscape: Add text at the top of the column, the sliders upright under their icons.
    landscape(add, d.us((184, 140)), position=d.us((0, 220)))
    landscape(colour_icon, (60, 60), position=d.us((-55, 100)))
    landscape(alpha_icon, (60, 60), position=d.us((55, 100)))
    controls = body(d, "Controls", [add, colour_icon, colour_slider(d), alpha_icon, alpha_slider(d)])
    landscape(controls, d.us((COLUMN_WIDTH - 20, EDITOR_COLUMN[1] - 200)), anchor=(0.5, 0),
              pivot=(0.5, 0), position=d.us((0, 20)))
    return editor_panel(d, "TextPanel", font_list(d), controls)


def bottom_dock():
    d = Dock(BOTTOM_ZOOM)
    dock = node("BottomDock", [rect((d.u(1080), d.u(300)), anchor=(0.5, 0), pivot=(0.5, 0))], [
        page_mode_panel(d),
        media_panel(d),
        decorate_panel(d),
        palette_panel(d, "StickerPalette", "Stickers", sticker_thumbnails(d)),
        palette_panel(d, "FramePalette", "Frames", frame_thumbnails(d)),
        text_panel(d),
    ], scale=BOTTOM_ZOOM)
    # Landscape: turned a quarter so its foot stands on the right edge; (0, -150) then
    # carries a panel out to the right.
    return landscape(dock, d.us((1080, 300)), anchor=(1, 0.5), pivot=(0.5, 0), rotation=90)


def tip_window(d):
    # Its own buttons only close it; each also does what it says for the open
    # editor (the flow's Cancel discards the edits, Apply keeps them; both close
    # the window too), so the choice is made here, not after a second tap.
    tip = SIDE_DOCK + "/TipWindow#TipWindowController"
    return d.box("TipWindow", (860, 520), WINDOW, 48, position=(SIDE_HIDDEN_X * SIDE_ZOOM, 0),
                 components=[{"type": "TipWindowController"}], children=[
                     d.icon("Icon", "warning", 64, ACCENT, position=(0, 170), box=100),
                     d.text("Title", "Unsaved changes", 46, WHITE, (800, 64), BOLD_FONT,
                            position=(0, 84)),
                     d.text("Message", "Apply your changes to the photo,\nor discard them and go back.",
                            32, MUTED, (800, 100), position=(0, -6)),
                     d.pill_button("CancelBtn", "Discard",
                                   [bind(tip, "CancelBtnClicked"), bind(APP, "CancelBtnClicked")],
                                   position=(-196, -168)),
                     d.pill_button("ApplyBtn", "Apply",
                                   [bind(tip, "ApplyBtnClicked"), bind(APP, "ApplyBtnClicked")],
                                   color=ACCENT, text_color=ON_ACCENT, position=(196, -168)),
                 ])


def share_panel(d):
    # Landscape (in the same units, drawn 0.7 as large there): a wider panel whose preview has
    # the landscape photo's shape, the caption and the buttons under it.
    panel = SIDE_DOCK + "/SharePanel"
    field = landscape(d.box("InputField", (760, 104), INSET, 24, position=(0, -390),
                            components=[{"type": "UiInputField", "fields": {
                                "characterLimit": 40,
                                "textLabel": panel + "/InputField/Text#UiLabel",
                                "placeholder": panel + "/InputField/Placeholder#UiLabel",
                                "caretColor": ACCENT}}],
                            children=[d.text("Text", "", 34, WHITE, (700, 104), alignment="MiddleLeft"),
                                      d.text("Placeholder", "Add a caption", 34, MUTED, (700, 104),
                                             alignment="MiddleLeft")]),
                      d.us((760, 104)), position=d.us((0, -290)))
    preview = d.box("Preview", (486, 864), WHITE, 16, position=(0, 130), scale=0)
    # The photo shows whole in the box whatever the screen's shape.
    preview["components"][1]["fields"]["preserveAspect"] = True
    save = d.pill_button("SaveBtn", "Save", [bind(PHOTO, "savetogallay")],
                         size=(360, 112), glyph="save", position=(-196, -570))
    share = d.pill_button("ShareBtn", "Share", [bind(PHOTO, "moreShareClicked")],
                          size=(360, 112), glyph="share",
                          color=ACCENT, text_color=ON_ACCENT, position=(196, -570))
    title = d.text("Title", "Share your photo", 44, WHITE, (600, 70), BOLD_FONT,
                   position=(-80, 636), alignment="MiddleLeft")
    close = d.icon_button("CloseBtn", "cancel", [bind(PHOTO, "HideSharePanel")],
                          diameter=92, color=CHIP_LIGHT, icon_size=40, position=(350, 636))
    notice = save_notice(d)
    landscape(title, (600, 70), position=d.us((-230, 500)))
    landscape(close, d.us((92, 92)), position=d.us((480, 500)))
    frame = landscape(d.box("PreviewFrame", (506, 884), INSET, 24, position=(0, 130)),
                      d.us((1040, 600)), position=d.us((0, 120)))
    landscape(preview, d.us((1020, 580)), position=d.us((0, 120)))
    landscape(notice, (760, 56), position=d.us((0, -370)))
    landscape(save, d.us((360, 112)), position=d.us((-270, -470)))
    landscape(share, d.us((360, 112)), position=d.us((270, -470)))
    body = d.box("SharePanel", (860, 1440), WINDOW, 48, position=(SIDE_HIDDEN_X * SIDE_ZOOM, 0),
                 components=[{"type": "ShareUIController", "fields": {
                     "m_contentObj": panel, "maskcontroller": "Canvas/Overlay#MaskUIController"}}],
                 children=[title, close, frame, preview, field, notice, save, share])
    return landscape(body, d.us((1143, 1143)), moves=True)


# ---- the choice sheets: a card at the foot of the screen over a dimmed backdrop that takes every
# tap, a title, a grid of tiles that scrolls, and Cancel. ChoiceSheet lays the tiles out and
# sizes the grid and the card to them: the card's height here is the grid's plus CARD_CHROME.
OVERLAY = "Canvas/Overlay/"
TILE_SIZE = (280, 300)
TILE_SPACING = 30
GRID_SIZE = (3 * TILE_SIZE[0] + 2 * TILE_SPACING, 2 * TILE_SIZE[1] + TILE_SPACING)
GRID_TOP = 150
CARD_CHROME = GRID_TOP + 200


def choice_sheet(name, title, empty_note, prefix, panel_components):
    d = Dock(1)
    panel = prefix + name
    content = panel + "/Sheet/Card/Grid/Content#UiRect"
    note = d.text("EmptyNote", empty_note, 34, MUTED, (GRID_SIZE[0], 120))
    note["active"] = False
    card = node("Card", [d.rect((1000, GRID_SIZE[1] + CARD_CHROME), anchor=(0.5, 0), pivot=(0.5, 0)),
                         d.image(SHEET, 48)],
                [
                    d.text("Title", title, 46, WHITE, (GRID_SIZE[0], 70), BOLD_FONT,
                           position=(0, -80), alignment="MiddleLeft", anchor=(0.5, 1)),
                    node("Grid", [d.rect(GRID_SIZE, anchor=(0.5, 1), pivot=(0.5, 1)),
                                  {"type": "UiScrollView", "fields": {
                                      "content": content, "horizontal": False, "vertical": True}}],
                         [node("Content", [d.rect((GRID_SIZE[0], 0), anchor=(0.5, 1),
                                                  pivot=(0.5, 1))]),
                          note],
                         position=(0, -GRID_TOP)),
                    d.pill_button("CancelBtn", "Cancel",
                                  [bind(panel + "#ChoiceSheet", "Cancel")], glyph="cancel",
                                  position=(0, 100), anchor=(0.5, 0)),
                ], position=(0, 40))
    backdrop = node("Backdrop", [rect((0, 0), **STRETCH), image([0.01, 0.01, 0.02, 0.6])])
    sheet = node("Sheet", [rect((0, 0), **STRETCH)], [backdrop, card])
    return node(name, [rect((0, 0), **STRETCH),
                       {"type": "ChoiceSheet", "fields": {
                           "sheet": panel + "/Sheet",
                           "card": panel + "/Sheet/Card#UiRect",
                           "content": content,
                           "emptyNote": panel + "/Sheet/Card/Grid/EmptyNote",
                           "tileTemplate": "templates/ChoiceTile",
                           "columns": 3, "tileSize": list(TILE_SIZE),
                           "spacing": TILE_SPACING,
                           "maxGridHeight": 3 * TILE_SIZE[1] + 2 * TILE_SPACING}}] + panel_components,
                [sheet])


def share_sheet_panel(prefix):
    return choice_sheet("ShareSheetPanel", "Share", "Nothing here can take the picture", prefix,
                        [{"type": "ShareSheetPanel"}])


def gallery_picker_panel(prefix):
    return choice_sheet("GalleryPickerPanel", "Choose a picture", "No pictures in the albums yet",
                        prefix, [{"type": "GalleryPickerPanel"}])


def choice_tile():
    d = Dock(1)
    def quiet(o):
        # Taps go to the tile's button.
        for c in o["components"]:
            if c["type"] in ("UiImage", "UiLabel"):
                c.setdefault("fields", {})["raycastTarget"] = False
        return o
    picture = quiet(node("Picture", [d.rect((170, 170)),
                                     {"type": "UiImage", "fields": {"preserveAspect": True}}],
                         position=(0, 40)))
    glyph = quiet(d.icon("Glyph", "picture", 110, WHITE, position=(0, 40), box=170))
    label = quiet(d.text("Label", "", 26, MUTED, (TILE_SIZE[0] - 24, 76), position=(0, -100)))
    return d.box("ChoiceTile", TILE_SIZE, INSET, 28, components=[button([])],
                 children=[picture, glyph, label])


def save_notice(d):
    # Starts clear; SaveNotice fades it in after each save. A tap goes through it.
    note = d.text("SaveNotice", "", 30, [ACCENT[0], ACCENT[1], ACCENT[2], 0], (760, 56),
                  position=(0, -478))
    note["components"][1]["fields"]["raycastTarget"] = False
    note["components"].append({"type": "SaveNotice"})
    return note


def overlay():
    d = Dock(SIDE_ZOOM)
    dim = node("DimMask", [rect((0, 0), **STRETCH), image(DIM)], active=False)
    # Its middle stands at 2/3 of the canvas less 180: the middle of a phone's 1080-wide screen,
    # and on a wider portrait canvas (up to a square's 1920) as near the middle as lets (250, 0)
    # still carry a window off the right edge.
    dock = node("SideDock", [rect((d.u(1080), d.u(1920)), anchor=(SIDE_ANCHOR, 0.5))],
                [tip_window(d), share_panel(d)], position=(-180, 0), scale=SIDE_ZOOM)
    landscape(dock, (d.u(1080), d.u(1920)), anchor=(1, 0.5), position=(-SIDE_LANDSCAPE_INSET, 0),
              scale=SIDE_ZOOM_LANDSCAPE)
    return node("Overlay", [rect((0, 0), **STRETCH),
                            {"type": "MaskUIController", "fields": {"m_ShareBgSprite": "Canvas/Overlay/DimMask"}}],
                [dim, dock, share_sheet_panel(OVERLAY), gallery_picker_panel(OVERLAY)])


def countdown_digit():
    """The countdown's digit in the middle of the live view, over the docks, under the
    overlay; a tap goes through it."""
    digit = Dock(1).text("CountdownDigit", "3", 520, WHITE, (640, 640), BOLD_FONT)
    digit["components"][1]["fields"]["raycastTarget"] = False
    digit["active"] = False
    return digit


def camera_stopped_sign():
    """Over the live view while the camera has stopped and is tried again (CameraStoppedSign
    shows its sign then); above the middle, clear of the countdown's digit; a tap goes
    through it."""
    d = Dock(1)
    text = d.text("Text", "Camera stopped, trying again\u2026", 40, WHITE, (720, 100), BOLD_FONT)
    text["components"][1]["fields"]["raycastTarget"] = False
    sign = d.box("Sign", (760, 120), WINDOW, 36, children=[text])
    sign["components"][1]["fields"]["raycastTarget"] = False
    sign["active"] = False
    return node("CameraStoppedSign", [
        rect((760, 120)),
        {"type": "CameraStoppedSign", "fields": {
            "webCamera": "WebCamera#WebCameraController",
            "sign": "Canvas/CameraStoppedSign/Sign"}}],
        [sign], position=(0, 420))


def canvas():
    return node("Canvas", [{"type": "Canvas", "fields": {"turnsWithScreen": True}}],
                [top_bar(), bottom_dock(), countdown_digit(), camera_stopped_sign(), overlay()])


def scene():
    materials = effect_materials()
    return {"objects": [main_camera()] + effect_planes(materials) +
            main_plane() + controllers(materials) + [canvas()]}


# ---- output -------------------------------------------------------------------------------

WIDTH = 110


def dump(value, indent=0):
    """JSON with short containers on one line, like the hand-written scenes."""
    flat = json.dumps(value, ensure_ascii=True, separators=(", ", ": "))
    if len(flat) + indent <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + dump(v, indent + 2) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dump(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "scenes", "main.json")
    write(out, {"objects": scene()["objects"]})
    templates = os.path.join(here, "..", "assets", "templates")
    for name, root in (("ShareSheetPanel", share_sheet_panel("")),
                       ("GalleryPickerPanel", gallery_picker_panel("")),
                       ("ChoiceTile", choice_tile())):
        write(os.path.join(templates, name + ".json"), {"objects": [root]})


def write(path, value):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump(value) + "\n")


if __name__ == "__main__":
    main()
