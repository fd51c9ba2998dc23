#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's peak memory with a help file of 16 MiB in one line, shown, against a plain start
# with the shipped help file: the real program in Xvfb (the xcb platform), the help window opened
# with F1 and scrolled to its end, then Ctrl+Q. RUNS of each (5 by default), alternating; prints the medians
# of the peak resident size that /usr/bin/time -v reports and their difference (goal: at most
# 64 MiB).
#
#   bench/help_peak.sh build/bench [RUNS]
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-5}"
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$build/pelmaron"

# shellcheck source=scripts/xvfb-lib.sh
source "$root/scripts/xvfb-lib.sh"
needs_tools Xvfb xdotool /usr/bin/time
start_in_scratch "$root/data"
mkdir "$work/big"
cp "$root"/data/* "$work/big/"
# 16 MiB of Hungarian words in code page 1250 ("Próba szöveg. "), no line break.
printf 'Pr\xf3ba sz\xf6veg. ' >"$work/words"
(set +o pipefail; yes "$(cat "$work/words")" | tr -d '\n' | head -c $((16 << 20)) >"$work/big/tajekoztato.dat")

# One run in folder: prints the peak resident size in KiB.
measure() { # folder show-help(0|1)
    (cd "$1" && exec /usr/bin/time -v -o "$work/time.txt" "$program") &
    local pid=$! window
    window="$(timeout 30 xdotool search --sync --onlyvisible --name "Tavirnok" | head -n 1)"
    if [ "$2" -eq 1 ]; then
        xdotool windowfocus --sync "$window" key --clearmodifiers F1
        timeout 30 xdotool search --sync --onlyvisible --name "Pelmaron tájékoztató" >/dev/null
        sleep 1
        # Into the text (the help window stands at 379,143) and down to its end, where the
        # note on the cut is: the text box has laid out all it holds.
        xdotool mousemove $((379 + 200)) $((143 + 150)) click 1 key --clearmodifiers ctrl+End
        sleep 1
    fi
    xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
    wait "$pid"
    awk -F': ' '/Maximum resident/ { print $2 }' "$work/time.txt"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/plain.txt"
: >"$work/big.txt"
measure "$work" 0 >/dev/null # warm the caches
for _ in $(seq "$runs"); do
    measure "$work" 0 >>"$work/plain.txt"
    measure "$work/big" 1 >>"$work/big.txt"
done
plain="$(median <"$work/plain.txt")"
big="$(median <"$work/big.txt")"
awk -v p="$plain" -v b="$big" -v n="$runs" 'BEGIN {
    printf "runs: %d of each, alternating\n", n
    printf "peak at start (shipped help file): %.1f MiB\n", p / 1024
    printf "peak with a 16 MiB help file, shown: %.1f MiB\n", b / 1024
    printf "growth: %.1f MiB (goal at most 64 MiB: %s)\n", (b - p) / 1024, (b - p <= 65536) ? "met" : "not met"
}'
