#!/usr/bin/env bash
# Runs zindelo in a window on the X display it is given and keeps a photo with
# real X clicks: Save in the share panel (the album gets the PNG), Share (the
# share sheet lists the desktop's PNG applications: a test viewer installed in
# a scratch data folder), the viewer's tile (the viewer is started on the
# shared PNG); then the gallery pick screen: Gallery opens the in-app picker
# and a click on the first thumbnail (the photo just saved) puts it on the
# sphere; the screen bar leads to the save screen, whose Save keeps a sample,
# and to the capture screen, whose Capture keeps a screenshot. The script writes where its controls are (points files) and waits
# for this driver's marks (*.done), so a slow machine only runs later.
#   windowed-keep-driver.sh ZINDELO SOURCE_DIR   (in the work folder, under xvfb-run)
set -u
zindelo=$1
source_dir=$2
driver=windowed-keep-driver
# shellcheck source=windowed-driver-lib.sh
source "$source_dir/tests/cli/windowed-driver-lib.sh"
await_display
out=out/windowed_keep
mkdir -p "$out" apps/applications

# A PNG viewer of our own that the desktop lists for image/png: it keeps a
# copy of what it was started on.
cat > apps/viewer.sh <<VIEWER
#!/bin/sh
cp "\$1" "$PWD/$out/launched.png"
VIEWER
chmod +x apps/viewer.sh
cat > apps/applications/zindelo-test-viewer.desktop <<DESKTOP
[Desktop Entry]
Type=Application
Name=Test Viewer
Exec=$PWD/apps/viewer.sh %f
MimeType=image/png;
Icon=image-x-generic
DESKTOP
# What update-desktop-database writes: GIO finds applications by type here.
printf '[MIME Cache]\nimage/png=zindelo-test-viewer.desktop;\n' > apps/applications/mimeinfo.cache
export XDG_DATA_HOME=$PWD/apps

app=

"$zindelo" --camera "file:$source_dir/assets/video/portrait_480x640.webm" \
  --script "$source_dir/tests/cli/windowed-keep-script.json" --data-dir data --pictures-dir pictures &
app=$!
await "$out/panel.points"
find_window
click "$out/panel.points" Canvas/Overlay/SideDock/SharePanel/SaveBtn
await_glob "pictures/Zindelo/Zindlo_*.png" "Save put no photo into pictures/Zindelo"
touch "$out/saved.done"
click "$out/panel.points" Canvas/Overlay/SideDock/SharePanel/ShareBtn
touch "$out/share.done"
await "$out/sheet.points"
click "$out/sheet.points" "Canvas/Overlay/ShareSheetPanel/Sheet/Card/Grid/Content/Tile 0"
await "$out/launched.png"
touch "$out/launched.done"
wait "$app" || fail "the keep run failed"

"$zindelo" --script "$source_dir/tests/cli/windowed-pick-script.json" \
  --data-dir data --pictures-dir pictures &
app=$!
await "$out/pick.points"
find_window
click "$out/pick.points" Canvas/Actions/GalleryBtn
touch "$out/gallery.done"
await "$out/picker.points"
click "$out/picker.points" "Canvas/Picker/GalleryPickerPanel/Sheet/Card/Grid/Content/Tile 0"
touch "$out/picked.done"
await "$out/bar.points"
click "$out/bar.points" Canvas/ScreenBar/Save
touch "$out/bar.done"
await "$out/save.points"
click "$out/save.points" Canvas/Sample1/SaveBtn
await_glob "pictures/ImageSaveAndPick/sample1_*.png" "the sample's Save put no picture into its album"
touch "$out/sample.done"
click "$out/save.points" Canvas/ScreenBar/Capture
touch "$out/capture_screen.done"
await "$out/capture.points"
click "$out/capture.points" Canvas/Controls/CaptureBtn
await_glob "pictures/ImagePickerAndSaver/screenShot_*.png" "Capture put no screenshot into its album"
touch "$out/captured.done"
wait "$app" || fail "the pick run failed"
