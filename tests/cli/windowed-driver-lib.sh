# What the windowed drivers share; sourced by them. They set `driver` (their
# name, for messages) and `app` (the pid of the zindelo they started).

fail() {
  echo "$driver: $*" >&2
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null && wait "$app"
  exit 1
}

# Waits up to 60 s until the X server takes connections: on a loaded machine
# xvfb-run may start the driver before its server is ready.
await_display() {
  for _ in $(seq 600); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "the X server $DISPLAY takes no connection after 60 s"
}

# Waits up to 240 s for a file the app writes, while the app runs.
await() {
  for _ in $(seq 2400); do
    [ -s "$1" ] && return 0
    kill -0 "$app" 2>/dev/null || fail "the app ended before writing $1"
    sleep 0.1
  done
  fail "no $1 after 240 s"
}

# Sets `window` to the app's visible window.
find_window() {
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Zindelo$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && return 0
    sleep 0.2
  done
  fail "no visible window named Zindelo"
}

# Waits up to 60 s for a file matching a pattern, while the app runs.
await_glob() {
  for _ in $(seq 600); do
    compgen -G "$1" >/dev/null && return 0
    kill -0 "$app" 2>/dev/null || fail "the app ended: $2"
    sleep 0.1
  done
  fail "$2"
}

# A real click at a point of the window, in its pixels from the top-left.
press_at() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.5
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
}

# A real click on the UI element named in a points file ("PATH X Y" lines).
click() {
  local line
  line=$(grep -F "$2 " "$1" | tail -n 1)
  [ -n "$line" ] || fail "no point for $2 in $1"
  set -- $line
  press_at "${*: -2:1}" "${!#}"
}

# Starts openbox, a window manager that frames windows and carries out their
# moves and resizes as a desktop's does, and waits up to 60 s until it runs.
start_window_manager() {
  await_display
  openbox >openbox.log 2>&1 &
  local wm=$!
  for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$wm" 2>/dev/null || fail "openbox ended: $(cat openbox.log)"
    sleep 0.1
  done
  fail "openbox does not run after 60 s: $(cat openbox.log)"
}
