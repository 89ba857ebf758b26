#!/bin/sh
# run_screenshot_apis.sh KHUTOR PNG_SAME: the village at spawn on desktop GL and on OpenGL ES 3.0
# must be the same picture (to one colour level).
set -e
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for api in desktop gles; do
  mkdir "$dir/$api"
  env -u DISPLAY -u WAYLAND_DISPLAY KHUTOR_GL_API=$api MESA_GLES_VERSION_OVERRIDE=3.0 \
    "$1" --data-dir "$dir/$api" --seed 1 --screenshot "$dir/$api.png" --frames 10
done
"$2" "$dir/desktop.png" "$dir/gles.png"
