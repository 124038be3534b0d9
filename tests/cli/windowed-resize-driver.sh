#!/usr/bin/env bash
# Runs zindelo in a window on the X display it is given (1920x1080, a window
# manager carrying out the resizes) and walks the road of one photo with real
# X events, resizing the window in every mode before pressing on, portrait
# and landscape in turn: the wall (then the top-left plane), the preview (the
# photo button), the decorate menu (Sticker), the sticker editor (a sticker,
# resized again, Apply), the decorate menu again (Share) and the share panel
# (Save). After each resize the script dumps its state, takes a screenshot
# and writes where its next control lies (a points file); it waits for this
# driver's marks (*.done), so a slow machine only runs later.
#   windowed-resize-driver.sh ZINDELO SOURCE_DIR   (in the work folder, under xvfb-run)
set -u
zindelo=$1
source_dir=$2
driver=windowed-resize-driver
# shellcheck source=windowed-driver-lib.sh
source "$source_dir/tests/cli/windowed-driver-lib.sh"
out=out/windowed_resize
mkdir -p "$out"
app=
window=

start_window_manager

# The window's inside as WxH.
inside() {
  local info
  info=$(xwininfo -id "$window") || fail "xwininfo cannot see window $window"
  echo "$(sed -n 's/.*Width: *//p' <<<"$info")x$(sed -n 's/.*Height: *//p' <<<"$info")"
}

# Resizes the window as a person dragging its edge would, and waits until it keeps that size.
resize_to() {
  xdotool windowsize "$window" "$1" "$2"
  local now stable=0
  for _ in $(seq 200); do
    now=$(inside)
    if [ "$now" = "$1x$2" ]; then
      stable=$((stable + 1))
      [ $stable -ge 3 ] && return 0
    else
      stable=0
    fi
    sleep 0.1
  done
  fail "the window does not take $1x$2: it stays $now"
}

# The engine's screen in a dump, as WxH.
screen_in() {
  tr -d ' \n' <"$1" | grep -o '"screen":\[[0-9]*,[0-9]*\]' | tr -dc '0-9,' | tr , x
}

# One stage: once the script has dumped STAGE.json, the window is resized to
# W x H; once the script has dumped STAGE_resized.json at that size, a click
# on CONTROL, a path from STAGE.points (written after the dump), or with
# "plane" on the top-left plane of the wall (its centre: a quarter of the
# width and of the height in); then the mark STAGE_pressed.done.
stage() {
  local name=$1 w=$2 h=$3 control=$4
  await "$out/$name.json"
  [ -n "$window" ] || find_window
  resize_to "$w" "$h"
  touch "$out/${name}_resized.done"
  if [ "$control" = plane ]; then
    await "$out/${name}_resized.json"
  else
    await "$out/$name.points"
  fi
  local screen
  screen=$(screen_in "$out/${name}_resized.json")
  [ "$screen" = "${w}x$h" ] || fail "$name: the app's screen is $screen after the resize to ${w}x$h"
  if [ "$control" = plane ]; then
    press_at $((w / 4)) $((h / 4))
  else
    click "$out/$name.points" "$control"
  fi
  [ "$name" = 7_share ] &&
    await_glob "pictures/Zindelo/Zindlo_*.png" "Save put no photo into pictures/Zindelo"
  touch "$out/${name}_pressed.done"
}

"$zindelo" --camera "file:$source_dir/assets/video/portrait_480x640.webm" \
  --script "$source_dir/tests/cli/windowed-resize-script.json" \
  --data-dir data --pictures-dir pictures &
app=$!

bottom=Canvas/BottomDock
stage 1_wall 960 540 plane
stage 2_preview 720 720 $bottom/MediaPanel/Card/PhotoBtn
stage 3_decorate 600 900 $bottom/DecoratePanel/Card/StickerChoice/Btn
stage 4_sticker 1000 600 $bottom/StickerPalette/Card/Palette/Viewport/Content/sticker_4
stage 5_sticker_picked 540 960 $bottom/StickerPalette/Card/ApplyBtn
stage 6_decorated 960 540 Canvas/TopBar/ShareBtn
stage 7_share 1000 600 Canvas/Overlay/SideDock/SharePanel/SaveBtn
wait "$app" || fail "the resize run failed"
