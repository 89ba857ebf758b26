#!/bin/sh
# run_screenshot.sh KHUTOR CHECKER: renders the village offscreen, past its loading
# cover, and checks the PNG.
set -e
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY "$1" --data-dir "$dir" --scene Village --screenshot "$dir/village.png" --frames 200
"$2" "$dir/village.png"
