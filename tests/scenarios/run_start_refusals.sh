#!/bin/sh
# run_start_refusals.sh KHUTOR: the ways a start can go wrong end at once with exit code
# 2 and one clear message: a display that cannot be reached (the window library would
# fall back to a driver that shows nothing and run invisibly for ever), a driver that
# shows nothing asked for by name, and a data directory that cannot be made.
set -u
khutor=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

# check NAME EXPECTED_FIRST_LINE EXPECTED_LINES -- COMMAND...
check() {
    name=$1 first=$2 lines=$3
    shift 4
    timeout 60 "$@" >"$root/$name.out" 2>"$root/$name.err"
    rc=$?
    if [ "$rc" -ne 2 ]; then
        echo "$name: exit code $rc, expected 2"; failures=$((failures + 1))
    fi
    # The window library's own chatter (a runtime-folder warning) is not ours to count.
    grep -v '^error: XDG_RUNTIME_DIR' "$root/$name.err" >"$root/$name.ours"
    if [ "$(head -n 1 "$root/$name.ours")" != "$first" ]; then
        echo "$name: stderr starts otherwise:"; cat "$root/$name.err"; failures=$((failures + 1))
    fi
    if [ "$(wc -l <"$root/$name.ours")" -ne "$lines" ]; then
        echo "$name: $(wc -l <"$root/$name.ours") lines on stderr, expected $lines:"; cat "$root/$name.err"
        failures=$((failures + 1))
    fi
}

nodisplay="khutor: there is no display to open a window on."
# Starting the window library opens the system's message bus, whose library keeps a buffer
# for the life of the process; under the sanitizers that is reported as a leak of ours.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS
check unreachable_display "$nodisplay" 3 -- env -u WAYLAND_DISPLAY DISPLAY=:97 "$khutor" --data-dir "$root/d1" --frames 5
check dummy_driver "$nodisplay" 3 -- env -u WAYLAND_DISPLAY DISPLAY=:97 SDL_VIDEODRIVER=dummy "$khutor" --data-dir "$root/d2" --frames 5
check offscreen_driver "$nodisplay" 3 -- env -u WAYLAND_DISPLAY DISPLAY=:97 SDL_VIDEODRIVER=offscreen "$khutor" --data-dir "$root/d3" --frames 5
touch "$root/a-file"
check data_dir_under_a_file "khutor: cannot create the data directory $root/a-file/saves: Not a directory" 1 -- \
    "$khutor" --headless --frames 2 --data-dir "$root/a-file/saves"

[ "$failures" -eq 0 ] || exit 1
echo "all start refusals end at once with one message"
