#!/bin/sh
# run_bad_scripts.sh KHUTOR: scripts with one bad line each must stop at that line with
# exit code 1, say which line and why, and leave the data directory as the lines before
# it made it; a dump of a stored string that is not UTF-8 stays valid JSON.
set -u
khutor=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

# check NAME EXPECTED_MESSAGE MUST_EXIST MUST_NOT_EXIST < script
check() {
    name=$1 message=$2 present=$3 absent=$4
    dir="$root/$name"
    mkdir -p "$dir"
    cat >"$dir/script.txt"
    "$khutor" --headless --data-dir "$dir" --seed 1 --scene Village --script "$dir/script.txt" >"$dir/out" 2>"$dir/err"
    rc=$?
    if [ "$rc" -ne 1 ]; then
        echo "$name: exit code $rc, expected 1"; failures=$((failures + 1))
    fi
    if ! grep -qF -- "$message" "$dir/err"; then
        echo "$name: stderr lacks '$message':"; cat "$dir/err"; failures=$((failures + 1))
    fi
    if [ -n "$present" ] && [ ! -e "$dir/$present" ]; then
        echo "$name: $present was not written"; failures=$((failures + 1))
    fi
    if [ -n "$absent" ] && [ -e "$dir/$absent" ]; then
        echo "$name: $absent was written"; failures=$((failures + 1))
    fi
}

check unknown_place "script line 3 (walkto Nowhere): no place named 'Nowhere'" early.json late.json <<'S'
file early.json {}
frames 2
walkto Nowhere
file late.json {}
S
check malformed_number "line 2: 'walkto' '1O' is not a number" "" early.json <<'S'
file early.json {}
walkto Spawn 1O
S
check late_file "script line 3 (file late.json \"{}\"): 'file' is only allowed before the scene starts" early.json late.json <<'S'
file early.json {}
frames 1
file late.json {}
S
check late_pref "script line 3 (pref Late string \"x\"): 'pref' is only allowed before the scene starts" early.json "" <<'S'
file early.json {}
teleport 250 244
pref Late string x
S
check clock_before_start "script line 3 (clock -31): the clock would go back to 1 s before the run started" early.json "" <<'S'
file early.json {}
clock +30
clock -31
S
check unknown_scene "script line 2 (scene Nowhere): no scene named 'Nowhere'" early.json "" <<'S'
file early.json {}
scene Nowhere
S
check no_caption "script line 2 (click-text \"ПРОДАТЬ\"): no visible button reads \"ПРОДАТЬ\"" "" "" <<'S'
frames 2
click-text ПРОДАТЬ
S

# A stored string of invalid UTF-8 bytes dumps as valid JSON with replacement characters.
dir="$root/dump"
mkdir -p "$dir"
printf 'pref Broken string ab\377\376cd\ndump %s/state.json\n' "$dir" >"$dir/script.txt"
if ! "$khutor" --headless --data-dir "$dir" --seed 1 --script "$dir/script.txt" 2>"$dir/err"; then
    echo "dump: failed"; cat "$dir/err"; failures=$((failures + 1))
elif ! grep -q "ab$(printf '\357\277\275\357\277\275')cd" "$dir/state.json"; then
    echo "dump: no replacement characters in"; cat "$dir/state.json"; failures=$((failures + 1))
fi

exit $failures
