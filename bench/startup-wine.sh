#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of pelmaron.exe under Wine against a bare Qt main window with a menu
# (bench/bare_window.cpp) built the same way, with the same cross Qt and MinGW-w64: both started
# in one Xvfb and one Wine prefix with its server running, waited for until their window is on
# the screen, and closed with Ctrl+Q. Runs alternate, RUNS of each (11 by default); prints the
# medians of the wall time and their ratio. Wine's own start is in both.
#   bench/startup-wine.sh [RUNS]        (after scripts/windows)
set -euo pipefail
runs="${1:-11}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/windows/build"
# shellcheck source=scripts/xvfb-lib.sh
source "$root/scripts/xvfb-lib.sh"
# shellcheck source=packaging/windows/wine-prefix.sh
source "$root/packaging/windows/wine-prefix.sh"
needs_tools Xvfb xdotool wine
qt="$(sed -n 's|^Qt6_DIR:[A-Z]*=\(.*\)/lib/cmake/Qt6$|\1|p' "$build/CMakeCache.txt")"
[ -d "$qt" ] || { echo "run scripts/windows first" >&2; exit 1; }

start_in_scratch "$root/data"
trap 'wine_prefix_stop; leave_scratch' EXIT
# The bare window, compiled as the program is, without its own code. (Qt's headers declare some
# friends again without their DLL's attribute, which GCC remarks on at every one.)
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -mwindows -Wno-attributes -DUNICODE -D_UNICODE \
    -DQT_NO_DEBUG "$root/bench/bare_window.cpp" \
    -I"$qt/include" -I"$qt/include/QtCore" -I"$qt/include/QtGui" -I"$qt/include/QtWidgets" \
    -L"$qt/lib" -lQt6Widgets -lQt6Gui -lQt6Core -o "$work/bare_window.exe"
wine_prefix "$work/prefix"
runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
WINEPATH="$(wine_path "$qt/bin");$(wine_path "$runtime");$(wine_path /usr/x86_64-w64-mingw32/lib)"
export WINEPATH WINEQT_QPA_PLATFORM_PLUGIN_PATH="$(wine_path "$qt/plugins/platforms")"

# Milliseconds from the start until the window is shown, then until the process has gone.
start_once() { # program title
    local begin end pid window
    begin=$(date +%s%N)
    (cd "$work" && exec wine "$1" >/dev/null 2>&1) &
    pid=$!
    window="$(timeout 30 xdotool search --sync --onlyvisible --name "$2" | head -n 1)"
    end=$(date +%s%N)
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key ctrl+q
    wait "$pid" 2>/dev/null || true
    echo $(((end - begin) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
start_once "$build/pelmaron.exe" Tavirnok >/dev/null # the first start fills Wine's caches
program=() bare=()
for _ in $(seq "$runs"); do
    program+=("$(start_once "$build/pelmaron.exe" Tavirnok)")
    bare+=("$(start_once "$work/bare_window.exe" "Alap ablak")")
done
p="$(printf '%s\n' "${program[@]}" | median)"
b="$(printf '%s\n' "${bare[@]}" | median)"
echo "until the window shows, median of $runs: pelmaron.exe $p ms, bare window $b ms," \
    "ratio $(awk -v p="$p" -v b="$b" 'BEGIN { printf "%.2f", p / b }')"
