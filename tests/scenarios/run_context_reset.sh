#!/bin/sh
# run_context_reset.sh KHUTOR PNG_SAME SCRIPT PNG_NOT_BLANK: plays SCRIPT offscreen and compares
# the screenshots it takes before and after the context is made again (a picture, not black).
set -e
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
env -u DISPLAY -u WAYLAND_DISPLAY "$1" --data-dir "$dir" --seed 1 --window 320x180 --script "$3" --screenshot "$dir/last.png"
"$4" "$dir/after.png"
"$2" "$dir/before.png" "$dir/after.png"
