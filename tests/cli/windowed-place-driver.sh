#!/usr/bin/env bash
# Runs zindelo in windows on the X display it is given (1366x768, a window
# manager drawing frames) and checks where they go with the window system's
# own tools: the first window, frame included, lies within the screen and
# keeps the portrait shape; F11 fills the screen and gives the window back;
# a moved and resized window is remembered (the place before full screen when
# it quits in full screen) and opens there again; a remembered place off
# every display and a garbled file are ignored with a log line; a --size too
# large is shrunk; a kiosk stays full screen and remembers nothing. Then a
# scripted run is resized once and by a storm of 100 resizes in a second,
# and its dumps and screenshots show the size the engine's screen took
# (checked by the test).
#   windowed-place-driver.sh ZINDELO SOURCE_DIR   (in the work folder, under xvfb-run)
set -u
zindelo=$1
source_dir=$2
driver=windowed-place-driver
# shellcheck source=windowed-driver-lib.sh
source "$source_dir/tests/cli/windowed-driver-lib.sh"
out=out/windowed_place
mkdir -p "$out"
memory=$XDG_CONFIG_HOME/zindelo/window.json
screen_w=1366
screen_h=768
app=

start_window_manager

# The window's inside (x y w h) and its frame (left right top bottom), in the variables named.
measure() {
  local info extents
  info=$(xwininfo -id "$window") || fail "xwininfo cannot see window $window"
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/.*Width: *//p' <<<"$info")
  h=$(sed -n 's/.*Height: *//p' <<<"$info")
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
}

# Waits until the window stays put for half a second, frame included; with
# "X Y W H" in $1, until it stays there ($2 says what for, when it does not).
await_place() {
  local want=${1:-} last= now stable=0
  for _ in $(seq 200); do
    measure
    now="$x $y $w $h $left $top"
    if [ "$now" = "$last" ] && { [ -z "$want" ] || [ "$x $y $w $h" = "$want" ]; }; then
      stable=$((stable + 1))
      [ $stable -ge 5 ] && return 0
    else
      stable=0
    fi
    last=$now
    sleep 0.1
  done
  fail "${2:-the window never settles}: it is at $x $y ${w}x$h${want:+, not $want}"
}

expect_within_screen() {
  [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
    [ $((x + w + right)) -le $screen_w ] && [ $((y + h + bottom)) -le $screen_h ] ||
    fail "$1: the window, frame included, leaves the screen: inside $x $y ${w}x$h, frame $left $right $top $bottom"
  [ $((top + bottom)) -gt 0 ] || fail "$1: the window manager gave the window no frame"
}

# The shape of W x H within a pixel.
expect_shape() {
  local err=$((w * $2 - h * $1))
  [ ${err#-} -le "$2" ] || fail "$3: ${w}x$h has lost the shape $1:$2"
}

start() {
  "$zindelo" --camera "file:$source_dir/assets/video/portrait_480x640.webm" --scene demo "$@" \
    2>>"$out/app.log" &
  app=$!
  find_window
  await_place
}

# Ends the app as the desktop does at log-out (SIGTERM: SDL makes it a quit).
quit() {
  kill -TERM "$app"
  wait "$app" || fail "the app does not end cleanly on SIGTERM"
  app=
}

press() {
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key "$1"
}

# 1. The first window: fitted inside the screen with its frame, portrait, as tall as it fits.
start
expect_within_screen "the first window"
expect_shape 540 960 "the first window"
[ $((top + h + bottom)) -eq $screen_h ] || fail "the first window's frame is not as tall as the screen"
fresh="$x $y $w $h"

# 2. F11 fills the screen; F11 again gives the window its place back.
press F11
await_place "0 0 $screen_w $screen_h" "F11"
press F11
await_place "$fresh" "F11 again"

# 3. Moved and resized, then full screen at the end: the place before full screen is remembered.
xdotool windowsize "$window" 360 500
xdotool windowmove "$window" 300 150
await_place
[ "$w $h" = "360 500" ] || fail "xdotool's resize does not hold: ${w}x$h"
moved="$x $y $w $h"
press F11
await_place "0 0 $screen_w $screen_h" "F11 before quitting"
quit
[ -s "$memory" ] || fail "nothing remembered at $memory"

# 4. The next start opens where the window was.
start
await_place "$moved" "the remembered place"
quit

# 5. A remembered place on no display any more, then a garbled file: fitted anew, one log line each.
printf '{"x": 3000, "y": 100, "width": 360, "height": 500, "frame": {"top": 22, "left": 1, "bottom": 5, "right": 1}}\n' >"$memory"
start
await_place "$fresh" "a place off the displays"
quit
printf '{"x": 3000, "y": ' >"$memory"
start
await_place "$fresh" "a garbled file"
quit

# 6. A --size taller than the screen is shrunk to fit, its shape kept.
start --size 1000x2000
expect_within_screen "--size 1000x2000"
expect_shape 1000 2000 "--size 1000x2000"
quit

# 7. A kiosk fills the screen, stays so on F11, quits by its chord and remembers nothing.
rm -f "$memory"
start --kiosk
await_place "0 0 $screen_w $screen_h" "the kiosk"
press F11
sleep 1
await_place "0 0 $screen_w $screen_h" "the kiosk after F11"
press ctrl+alt+q
wait "$app" || fail "the kiosk does not end cleanly on its chord"
app=
[ -e "$memory" ] && fail "the kiosk remembered its window"

# 8. A scripted run: one resize, then 100 in a second; the last one wins.
"$zindelo" --camera "file:$source_dir/assets/video/portrait_480x640.webm" \
  --script "$source_dir/tests/cli/windowed-place-script.json" 2>>"$out/app.log" &
app=$!
await "$out/opened.png"
find_window
xdotool windowsize "$window" 480 640
await_place
[ "$w $h" = "480 640" ] || fail "the single resize does not hold: ${w}x$h"
touch "$out/resized.done"
await "$out/resized.png"
storm=()
for i in $(seq 100); do
  storm+=(windowsize "$window" $((300 + i * 2)) $((300 + i * 4)) sleep 0.01)
done
xdotool "${storm[@]}"
await_place
[ "$w $h" = "500 700" ] || fail "the storm's last resize does not hold: ${w}x$h"
touch "$out/storm.done"
wait "$app" || fail "the scripted run fails after the resizes"
app=
[ -e "$memory" ] && fail "the scripted run remembered its window"
exit 0
