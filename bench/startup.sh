#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the whole program against a bare Qt main window with a menu (bench/bare_window),
# both started in the same Xvfb, waited for until their window is on the screen, and closed with
# Ctrl+Q. Runs alternate, RUNS of each (15 by default); prints the medians of the wall time and
# of the peak resident size, and their ratios.
#
# The peak is the largest resident size that the kernel reports for the process (VmHWM in
# /proc/PID/status, the high-water mark or more), read from when the window is up until the
# process has gone, so that its exit counts too. The kernel's own marks alone fall short on this
# machine's kernel: they are kept from counters summed only now and then, and both the maximum
# that wait4 gives (which /usr/bin/time reports) and the last VmHWM came out up to 0.6 MiB below
# a resident size read earlier in the same run, the bare window's by more than the program's.
#
# With "bus" as the third argument, both run as they do for a screen reader's user: inside a
# session bus of their own with the accessibility bus running, and Qt's accessibility on.
#
#   bench/startup.sh build/bench [RUNS] [bus]
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-15}"
bus="${3:-}"
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$build/pelmaron"
bare="$build/bench/bare_window"
# shellcheck source=scripts/xvfb-lib.sh
source "$root/scripts/xvfb-lib.sh"
needs_tools Xvfb xdotool
if [ "$bus" = bus ]; then
    needs_tools dbus-run-session
    if [ -z "${PELMARON_STARTUP_SESSION:-}" ]; then
        export PELMARON_STARTUP_SESSION=1
        exec dbus-run-session -- "$0" "$@"
    fi
    start_accessibility_bus
fi
start_in_scratch "$root/data"
# A state folder of the run's own: a recovery copy that some other run left in the user's would
# be offered at every start, and the start measured would be another one.
export XDG_STATE_HOME="$work/state"

# One run: prints "<whole-process wall ms> <peak KiB> <ms until the window is on screen>".
measure() { # binary window-title
    local start shown end window line peak=0
    start="$(date +%s%N)"
    (cd "$work" && exec "$1") &
    local pid=$!
    window="$(wait_for_window "$2" 0.005)"
    shown="$(date +%s%N)"
    xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q &
    local keys=$!
    # A process that has gone has no VmHWM line, even before it is waited for.
    while line="$(grep -s '^VmHWM' "/proc/$pid/status")"; do
        line="${line//[^0-9]/}"
        [ "$line" -le "$peak" ] || peak="$line"
    done
    wait "$pid" "$keys"
    end="$(date +%s%N)"
    echo "$(((end - start) / 1000000)) $peak $(((shown - start) / 1000000))"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/program.txt"
: >"$work/bare.txt"
measure "$program" "Tavirnok" >/dev/null # warm the caches once for both
measure "$bare" "Alap ablak" >/dev/null
for _ in $(seq "$runs"); do
    measure "$program" "Tavirnok" >>"$work/program.txt"
    measure "$bare" "Alap ablak" >>"$work/bare.txt"
done

program_shown="$(cut -d' ' -f3 "$work/program.txt" | median)"
bare_shown="$(cut -d' ' -f3 "$work/bare.txt" | median)"
program_wall="$(cut -d' ' -f1 "$work/program.txt" | median)"
bare_wall="$(cut -d' ' -f1 "$work/bare.txt" | median)"
program_peak="$(cut -d' ' -f2 "$work/program.txt" | median)"
bare_peak="$(cut -d' ' -f2 "$work/bare.txt" | median)"
awk -v pw="$program_wall" -v bw="$bare_wall" -v pp="$program_peak" -v bp="$bare_peak" \
    -v ps="$program_shown" -v bs="$bare_shown" -v n="$runs" -v bus="$bus" 'BEGIN {
    printf "runs: %d of each, alternating%s\n", n, bus == "bus" ? ", accessibility bus on" : ""
    printf "wall time, start to exit: program %d ms, bare window %d ms, ratio %.3f (goal 1.05)\n", pw, bw, pw / bw
    printf "until the window is on screen: program %d ms, bare window %d ms, ratio %.3f\n", ps, bs, ps / bs
    printf "peak memory: program %.1f MiB, bare window %.1f MiB, ratio %.3f (goal 1.10)\n", pp / 1024, bp / 1024, pp / bp
}'
