#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes src/app/startup.gcc.order (or startup.clang.order, for the compiler that made the
# build): the program's own functions that one start runs, from the first
# instruction until the window, shown and then closed with Ctrl+Q, has gone. The linker puts
# them first in the program's code (src/CMakeLists.txt), so that a start maps one stretch of
# the program's code instead of nearly all of it: the kernel maps a file 64 KiB around each page
# that is first touched, and the start's 115 KiB of code were spread over the whole 480 KiB.
#
# Run it on an optimized build after a change that moves much of the start's work, and commit
# the list. A name the build no longer has is passed over, and a function the list misses only
# costs memory: it stays where it was.
#
#   bench/startup-order.sh build/bench
#
# Two starts are recorded, a plain one and one as a screen reader's user has it (a session bus
# of its own with the accessibility bus, and Qt's accessibility on), for the program's speech
# runs its own code, much of it as the window goes.
set -euo pipefail
build="$(cd "$1" && pwd)"
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$build/pelmaron"
# The compiler's own list: the other compiler's names would mostly be missing.
compiler="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")"
case "$("$compiler" --version | head -n 1)" in
*clang*) list="$root/src/app/startup.clang.order" ;;
*) list="$root/src/app/startup.gcc.order" ;;
esac
# shellcheck source=scripts/xvfb-lib.sh
source "$root/scripts/xvfb-lib.sh"
needs_tools Xvfb xdotool valgrind callgrind_annotate dbus-run-session

# record FILE: writes into FILE the program's own functions that one start ran, by their
# linker names, one a line.
record() {
    start_in_scratch "$root/data"
    export XDG_STATE_HOME="$work/state"
    (cd "$work" && exec valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/calls" \
        "$program" >/dev/null 2>&1) &
    app_pid=$!
    local window
    window="$(wait_for_window Tavirnok 0.2)"
    # Until the first paint has been done under the much slower simulated processor.
    sleep 3
    xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
    wait "$app_pid"
    app_pid=""
    callgrind_annotate --threshold=100 "$work/calls" |
        awk -v object="[$program]" '$NF == object { name = $(NF - 1); sub(/^.*:/, "", name); print name }' |
        grep -v '^0x' >"$1"
}

if [ "${2:-}" = bus ]; then
    start_accessibility_bus
    record "$3"
    exit 0
fi
lists="$(mktemp -d)"
record "$lists/plain"
dbus-run-session -- "$0" "$1" bus "$lists/bus"
# Sorted, so that a new list shows what moved; the first line names the compiler it is for.
{
    echo "# $("$compiler" --version | head -n 1): bench/startup-order.sh wrote this list"
    LC_ALL=C sort -u "$lists/plain" "$lists/bus"
} >"$list"
echo "$(wc -l <"$lists/plain") functions in a plain start, $(wc -l <"$lists/bus") with the" \
    "accessibility bus, $(($(wc -l <"$list") - 1)) in ${list#"$root/"}"
rm -rf "$lists"
