#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Resident growth over message boxes after the first 50, with accessibility off as a user
# without a screen reader has it. Goal: under 2 MiB.
# - bench/message_memory, ROUNDS load / examine / save rounds of two boxes each (525 by default:
#   1,050 boxes), closed by a timer: on the offscreen platform and on the real X one (xcb, in an
#   Xvfb of its own);
# - the program itself in that Xvfb: Próba adatok vizsgálata pressed with Return and its box
#   answered with Return, as many boxes, driven by xdotool (about two minutes).
#
#   bench/message_memory.sh build/bench [ROUNDS]
set -euo pipefail
build="$(cd "$1" && pwd)"
rounds="${2:-525}"
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=scripts/xvfb-lib.sh
source "$root/scripts/xvfb-lib.sh"
needs_tools Xvfb xdotool
start_in_scratch "$root/data"
(cd "$work" && QT_QPA_PLATFORM=offscreen "$build/bench/message_memory" "$rounds") 2>&1 |
    grep -v propagateSizeHints
# No session bus and a fresh X server: Qt finds no accessibility bus to serve.
no_access=(env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON -u DBUS_SESSION_BUS_ADDRESS)
(cd "$work" && exec "${no_access[@]}" QT_QPA_PLATFORM=xcb "$build/bench/message_memory" "$rounds")

(cd "$work" && exec "${no_access[@]}" "$build/pelmaron") &
app_pid=$!
timeout 20 xdotool search --sync --onlyvisible --name "Tavirnok" >/dev/null
sleep 0.5
# Próba adatok beolvasása, then Próba adatok vizsgálata (the client area starts at 245,174).
xdotool mousemove $((245 + 40 + 72)) $((174 + 56 + 12)) click 1
sleep 0.5
xdotool mousemove $((245 + 40 + 72)) $((174 + 96 + 12)) click 1
resident() { awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status"; }
boxes=$((2 * rounds))
for box in $(seq "$boxes"); do
    timeout 20 xdotool search --sync --onlyvisible --name '^Pelmaron$' >/dev/null
    xdotool key Return
    while xdotool search --onlyvisible --name '^Pelmaron$' >/dev/null 2>&1; do :; done
    [ "$box" -eq 50 ] && start="$(resident)"
    [ "$box" -lt "$boxes" ] && xdotool key Return # the button again
done
echo "the program (xcb, Return): $boxes message boxes: resident $(resident) KiB," \
    "$(($(resident) - start)) KiB over the $((boxes - 50)) boxes after the first 50"
