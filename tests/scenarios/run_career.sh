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
# Every money event of every start, for the check at the end.
export KHUTOR_MONEY_LOG="$dir/money_events.txt"
: > "$KHUTOR_MONEY_LOG"
for script in "$@"; do
    echo "== $(basename "$script")"
    "$khutor" --headless --data-dir "$dir" --seed 1 --scene Village --script "$(absolute "$script")"
done
# The money and item events of the last start, when its script dumped them.
if [ -f career_ledger.json ]; then cat career_ledger.json; echo; fi
# The whole run's money: when the last script dumped the final state, its balance must be
# the new game's 5000 plus every payment less every purchase that any start made.
if [ -f career_state.json ]; then
    python3 - "$KHUTOR_MONEY_LOG" career_state.json <<'EOF'
import json, sys
events = [line.split() for line in open(sys.argv[1]) if line.strip()]
paid = sum(int(a) for a, reason in events if int(a) > 0)
spent = -sum(int(a) for a, reason in events if int(a) < 0)
balance = json.load(open(sys.argv[2]))["prefs"]["Balance"]["value"]
print(f"career money: 5000 + {paid} paid - {spent} spent = {5000 + paid - spent}; the balance is {balance}"
      f" ({len(events)} events)")
sys.exit(0 if 5000 + paid - spent == balance else 1)
EOF
fi
