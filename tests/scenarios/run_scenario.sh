#!/bin/sh
# run_scenario.sh KHUTOR SCRIPT: plays SCRIPT headless in a fresh data directory.
set -e
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
# A script that names no scene starts in the village; `scene Menu` starts at the menu.
"$1" --headless --data-dir "$dir" --seed 1 --scene Village --script "$2"
