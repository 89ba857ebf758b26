#!/bin/sh
# run_screenshot.sh KHUTOR CHECKER [LOG_LINE]: renders the village offscreen, past its
# loading cover, and checks the PNG; with LOG_LINE, the game's log must also contain it
# (the context it was drawn on).
set -e
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY "$1" --data-dir "$dir" --scene Village --screenshot "$dir/village.png" --frames 200
"$2" "$dir/village.png"
if [ -n "$3" ] && ! grep -qF "$3" "$dir/khutor.log"; then
  echo "the log does not say: $3" >&2
  grep -F "Render device" "$dir/khutor.log" >&2 || true
  exit 1
fi
