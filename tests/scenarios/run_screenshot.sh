#!/bin/sh
# run_screenshot.sh KHUTOR CHECKER: renders the village offscreen and checks the PNG.
set -e
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY "$1" --data-dir "$dir" --screenshot "$dir/village.png" --frames 10
"$2" "$dir/village.png"
