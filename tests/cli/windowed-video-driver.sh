#!/usr/bin/env bash
# Runs zindelo in a window on the X display it is given and records a clip
# with real X clicks: the photo/video switch to video, the video button, and
# about 3 s of wall time later the stop button; then waits for the clip in
# the Videos folder given. The script writes where its controls are (points
# files) and waits for this driver's marks (*.done), so a slow machine only
# runs later.
#   windowed-video-driver.sh ZINDELO SOURCE_DIR   (in the work folder, under xvfb-run)
set -u
zindelo=$1
source_dir=$2
driver=windowed-video-driver
# shellcheck source=windowed-driver-lib.sh
source "$source_dir/tests/cli/windowed-driver-lib.sh"
await_display
out=out/windowed_video
card=Canvas/BottomDock/MediaPanel/Card
mkdir -p "$out"

"$zindelo" --camera "file:$source_dir/assets/video/portrait_480x640.webm" \
  --script "$source_dir/tests/cli/windowed-video-script.json" --data-dir data --videos-dir videos &
app=$!
await "$out/toggle.points"
find_window
click "$out/toggle.points" "$card/MediaToggle"
touch "$out/toggled.done"
await "$out/video.points"
click "$out/video.points" "$card/VideoBtn"
# click returns 0.5 s after its release and releases 0.8 s after it starts:
# the stop button's release comes 3 s after the video button's.
started=$EPOCHREALTIME
touch "$out/recording.done"
await "$out/stop.points"
sleep "$(awk -v from="$started" -v now="$EPOCHREALTIME" 'BEGIN { d = from + 1.7 - now; print (d > 0 ? d : 0) }')"
click "$out/stop.points" "$card/StopRecordingBtn"
await_glob "videos/Zindelo/Zindlo_*.webm" "Stop put no clip into videos/Zindelo"
touch "$out/stopped.done"
wait "$app" || fail "the video run failed"
