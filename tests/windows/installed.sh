#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer as a user meets it, under Wine in a prefix of its own: it installs
# silently and per user, with its Start menu entry and its uninstall entry; the installed program
# answers --examine --json as the Linux build does and writes a PDF; in its real window it loads
# the first test file, takes a changed score and saves it, and the saved file holds the bytes the
# Linux build saves for the same steps; the uninstaller takes away all it installed and leaves the
# user's own folder.
#   installed.sh SETUP.EXE LINUX_PELMARON DATA
set -euo pipefail
setup="$(realpath "$1")" linux="$(realpath "$2")" data="$(realpath "$3")"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=scripts/xvfb-lib.sh
source "$here/../../scripts/xvfb-lib.sh"
# shellcheck source=packaging/windows/wine-prefix.sh
source "$here/../../packaging/windows/wine-prefix.sh"
needs_tools wine Xvfb xdotool pdftotext

start_in_scratch "$data"
trap 'wine_prefix_stop; leave_scratch' EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

wine_prefix "$work/prefix"
user_folder="$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)"
installed="$user_folder/AppData/Local/Programs/Pelmaron"
shortcut="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Pelmaron.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelmaron'

wine "$setup" /S || fail "the installer ended with $?"
[ -f "$installed/pelmaron.exe" ] || fail "no pelmaron.exe in $installed"
[ -f "$shortcut" ] || fail "no Start menu entry"
wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 || fail "no uninstall entry"
installed_files="$(cd "$installed" && find . -type f | sort)"
echo "installed: $(wc -l <<<"$installed_files") files"

# The answers, from the installed program as from the Linux one.
(cd "$work" && wine "$installed/pelmaron.exe" --examine --json proba1.txt) >"$work/windows.json" ||
    fail "--examine --json ended with $?"
(cd "$work" && "$linux" --examine --json proba1.txt) >"$work/linux.json"
cmp "$work/windows.json" "$work/linux.json" || fail "the JSON differs from the Linux build's"
(cd "$work" && wine "$installed/pelmaron.exe" --pdf pontlap.pdf proba1.txt) || fail "--pdf ended with $?"
pdftotext "$work/pontlap.pdf" - | grep -q "Kis Bodri" || fail "the PDF has no table text"

# The same steps in both programs' windows. Each window stands at 245,154; under Wine its
# caption (Wine draws the frame where no window manager does) and under both the 20-pixel menu
# bar come above the client area.
round_trip() { # program folder client_y [wine]
    local folder="$2" client_y="$3" window
    mkdir -p "$folder"
    cp "$data/proba1.txt" "$folder/"
    (cd "$folder" && exec ${4:+wine} "$1") &
    app_pid=$!
    window="$(timeout 30 xdotool search --sync --onlyvisible --name "Tavirnok" | head -n 1)"
    sleep 1
    click() { # control's left, top, width, height within the client area
        xdotool mousemove $((245 + $1 + $3 / 2)) $((client_y + $2 + $4 / 2)) click 1
        sleep 0.6
    }
    click 40 56 144 25   # Próba adatok beolvasása (Fájl1 is chosen)
    click 165 197 78 19  # Bodri's first score
    xdotool type 3
    xdotool key Return
    sleep 0.4
    click 40 136 144 25  # Próba adatok mentése
    timeout 20 xdotool search --sync --onlyvisible --name '^Pelmaron$' >/dev/null ||
        fail "no message after the save"
    xdotool key Return
    sleep 0.4
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key ctrl+q
    for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}
round_trip "$linux" "$work/on-linux" 174
round_trip "$installed/pelmaron.exe" "$work/on-windows" 197 wine
cmp -s "$work/on-linux/proba1.txt" "$data/proba1.txt" && fail "the Linux build saved no change"
cmp "$work/on-windows/proba1.txt" "$work/on-linux/proba1.txt" ||
    fail "the Windows build saved other bytes than the Linux build"

# The user's own folder stays: backups and recovery copies are not the installer's.
mkdir -p "$user_folder/AppData/Local/Pelmaron/recovery"
echo kept >"$user_folder/AppData/Local/Pelmaron/recovery/own"
# The uninstaller answers at once and removes from a copy of itself.
wine "$installed/uninstall.exe" /S || fail "the uninstaller ended with $?"
for _ in $(seq 300); do
    left="$(find "$installed" -type f 2>/dev/null || true)"
    [ -z "$left" ] && [ ! -e "$shortcut" ] && break
    sleep 0.1
done
[ -z "$left" ] || fail "the uninstaller left: $left"
[ ! -e "$shortcut" ] || fail "the Start menu entry stayed"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall entry stayed"
[ "$(cat "$user_folder/AppData/Local/Pelmaron/recovery/own")" = kept ] ||
    fail "the uninstaller touched the user's folder"
echo "installed, answered, saved as on Linux and uninstalled"
