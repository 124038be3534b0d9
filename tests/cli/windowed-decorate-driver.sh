#!/usr/bin/env bash
# Runs zindelo in a window on the X display it is given and works the
# decoration editors with real X events while the script waits: drags a
# sticker, then its rotate-scale handle; taps a new text item twice and types.
# The script's dumps mark the phases: each set of events waits for the dump
# written just before the script's wait, so a slow machine only runs later.
#   windowed-decorate-driver.sh ZINDELO SOURCE_DIR   (in the work folder, under xvfb-run)
set -u
zindelo=$1
source_dir=$2
driver=windowed-decorate-driver
# shellcheck source=windowed-driver-lib.sh
source "$source_dir/tests/cli/windowed-driver-lib.sh"
await_display
out=out/windowed_decorate

"$zindelo" --camera "file:$source_dir/assets/video/portrait_480x640.webm" \
  --script "$source_dir/tests/cli/windowed-decorate-script.json" --data-dir data &
app=$!

# The window's points are its pixels (top-left origin) at the script's size.
at() { xdotool mousemove --window "$window" "$1" "$2"; }
# A press, moves through the given points, a release; each pause outlasts a
# frame, so the press, every move and the release reach frames of their own.
drag() {
  at "$1" "$2"
  sleep 0.5
  xdotool mousedown 1
  sleep 0.5
  shift 2
  while [ $# -ge 2 ]; do
    at "$1" "$2"
    sleep 0.3
    shift 2
  done
  sleep 0.5
  xdotool mouseup 1
  sleep 0.5
}

await "$out/sticker_added.json"
find_window

# The sticker from the middle (its handle at 354, 556) to the upper left, clear
# of where the text item comes; then its handle, now at 214, 326, round and
# out from the sticker's centre: about 48 degrees and 1.4 times the size.
drag 270 480  230 420  180 330  130 250
drag 214 326  205 350  175 390  130 410

await "$out/text_added.json"
# Two quick taps on the new text item in the middle start typing.
at 270 480
sleep 0.5
xdotool click --repeat 2 --delay 400 1
sleep 1
# Keys go to the focused window; with no window manager, focus is given here
# rather than left to follow the pointer.
xdotool windowfocus "$window"
xdotool type --delay 150 "Hello"

wait "$app"
