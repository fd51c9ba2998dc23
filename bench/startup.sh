#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the whole program against a bare Qt main window with a menu (bench/bare_window),
# both started in the same Xvfb, waited for until their window is on the screen, and closed with
# Ctrl+Q. Runs alternate, RUNS of each (15 by default); prints the medians of the wall time and
# of the peak resident size that /usr/bin/time -v reports, and their ratios.
#
#   bench/startup.sh build/bench [RUNS]
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-15}"
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$build/pelmaron"
bare="$build/bench/bare_window"

# shellcheck source=scripts/xvfb-lib.sh
source "$root/scripts/xvfb-lib.sh"
needs_tools Xvfb xdotool /usr/bin/time
start_in_scratch "$root/data"

# One run: prints "<whole-process wall ms> <peak KiB> <ms until the window is on screen>".
measure() { # binary window-title
    local start shown end window
    start="$(date +%s%N)"
    (cd "$work" && exec /usr/bin/time -v -o "$work/time.txt" "$1") &
    local pid=$!
    window=""
    while [ -z "$window" ]; do
        window="$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n 1 || true)"
        [ -n "$window" ] || sleep 0.005
    done
    shown="$(date +%s%N)"
    xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
    wait "$pid"
    end="$(date +%s%N)"
    echo "$(((end - start) / 1000000)) $(awk -F': ' '/Maximum resident/ { print $2 }' "$work/time.txt")" \
        "$(((shown - start) / 1000000))"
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
    -v ps="$program_shown" -v bs="$bare_shown" -v n="$runs" 'BEGIN {
    printf "runs: %d of each, alternating\n", n
    printf "wall time, start to exit: program %d ms, bare window %d ms, ratio %.2f (goal 1.05)\n", pw, bw, pw / bw
    printf "until the window is on screen: program %d ms, bare window %d ms, ratio %.2f\n", ps, bs, ps / bs
    printf "peak memory: program %.1f MiB, bare window %.1f MiB, ratio %.2f (goal 1.10)\n", pp / 1024, bp / 1024, pp / bp
}'
