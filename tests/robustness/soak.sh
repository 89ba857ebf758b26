#!/bin/sh
# soak.sh KHUTOR SECONDS SEED [FIXTURE]: random play for SECONDS of game time on a fresh
# save (or one that starts from FIXTURE's lines), then the ledger must balance. Fails on a
# failed line, a sanitizer report or a hang (the wall clock runs out).
set -u
khutor=$1 seconds=$2 seed=$3 fixture=${4:-}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
{
  echo "scene Village"
  [ -n "$fixture" ] && grep -v '^#' "$fixture"
  echo "frames 30"
  echo "monkey $seconds $seed"
  echo "ledger-dump $dir/ledger.json"
  echo "expect-ledger-balanced"
} > "$dir/soak.txt"
# Headless play runs far faster than the game clock, even under the sanitizers.
limit=$(( seconds / 2 + 300 ))
start=$(date +%s)
timeout -s KILL "$limit" "$khutor" --headless --data-dir "$dir/data" --seed "$seed" --scene Village \
  --script "$dir/soak.txt" >"$dir/out.txt" 2>&1
code=$?
wall=$(( $(date +%s) - start ))
if grep -q -E "Sanitizer|runtime error:" "$dir/out.txt"; then
  grep -E -A30 "Sanitizer|runtime error:" "$dir/out.txt" | head -60
  echo "soak: seed $seed: a sanitizer report"
  exit 1
fi
if [ "$code" -eq 137 ]; then
  echo "soak: seed $seed: no end after ${limit}s of wall time (a hang)"
  exit 1
fi
if [ "$code" -ne 0 ]; then
  grep -v '^\[info\]' "$dir/out.txt" | tail -30
  echo "soak: seed $seed: exit code $code"
  exit 1
fi
echo "soak: seed $seed: ${seconds}s of game time in ${wall}s; the ledger balances:"
cat "$dir/ledger.json"
