#!/bin/sh
# run_career.sh KHUTOR SCRIPT...: plays the scripts in order on one fresh data directory, each
# on a new start of the game over the saves the one before left; stops at the first failure.
# Paths may be relative to where it is started from.
set -e
here=$(pwd)
absolute() { case $1 in /*) echo "$1" ;; *) echo "$here/$1" ;; esac; }
khutor=$(absolute "$1")
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
for script in "$@"; do
    echo "== $(basename "$script")"
    "$khutor" --headless --data-dir "$dir" --seed 1 --scene Village --script "$(absolute "$script")"
done
# The money and item events of the last start, when its script dumped them.
if [ -f career_ledger.json ]; then cat career_ledger.json; echo; fi
