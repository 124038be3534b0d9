# What the windowed drivers share; sourced by them. They set `driver` (their
# name, for messages) and `app` (the pid of the zindelo they started).

fail() {
  echo "$driver: $*" >&2
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null && wait "$app"
  exit 1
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
