#!/bin/sh
# run_career.sh KHUTOR SCRIPT...: plays the scripts in order on one fresh data directory, each
# on a new start of the game over the saves the one before left; stops at the first failure.
set -e
khutor=$1
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
for script in "$@"; do
    echo "== $(basename "$script")"
    "$khutor" --headless --data-dir "$dir" --seed 1 --scene Village --script "$script"
done
