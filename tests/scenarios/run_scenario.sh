#!/bin/sh
# run_scenario.sh KHUTOR SCRIPT: plays SCRIPT headless in a fresh data directory.
set -e
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$1" --headless --data-dir "$dir" --seed 1 --script "$2"
