#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built program as a user or a distribution would and checks what lands: the
# files, the desktop entry (valid, and started by gio launch from /usr-, /usr/local- and
# ~/.local-style prefixes, the last with a space and a $ in its path), the metainfo, the manual
# pages in their languages' places, the data files' type, and the launcher's working folder.
# Exit 77 means skipped.
set -euo pipefail
build="$1"

# The tools are real: scripts/setup --tests installs them, and a missing one is a failure.
for tool in desktop-file-validate appstreamcli gio Xvfb xdotool man groff update-mime-database \
            update-desktop-database; do
    command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing (scripts/setup --tests installs it)"; exit 1; }
done

scratch="$(mktemp -d)"
xvfb_pid=""
started=()
cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }
program_pid() { # the process that runs this very program file, if any
    local process
    for process in /proc/[0-9]*; do
        if [ "$(readlink "$process/exe" 2>/dev/null)" = "$1" ]; then
            echo "${process#/proc/}"
            return
        fi
    done
}

# The Exec line a distribution's package gets: the prefix as it will be on the user's machine,
# whatever folder the files are staged in.
for prefix in /usr /usr/local; do
    DESTDIR="$scratch/stage" cmake --install "$build" --prefix "$prefix" >/dev/null
    entry="$scratch/stage$prefix/share/applications/pelmaron.desktop"
    grep -qx "Exec=$prefix/bin/pelmaron-desktop %f" "$entry" || fail "Exec of $prefix: $(grep ^Exec "$entry")"
done

# Real prefixes in the scratch folder, so that gio finds the launcher that Exec names.
home="$scratch/home of \$USER"
prefixes=("$scratch/usr" "$scratch/usr/local" "$home/.local")
for prefix in "${prefixes[@]}"; do
    cmake --install "$build" --prefix "$prefix" >/dev/null
done

prefix="$scratch/usr"
for file in bin/pelmaron bin/pelmaron-desktop share/applications/pelmaron.desktop \
            share/metainfo/hu.pelmaron.Pelmaron.metainfo.xml \
            share/icons/hicolor/scalable/apps/pelmaron.svg \
            share/icons/hicolor/48x48/apps/pelmaron.png share/icons/hicolor/256x256/apps/pelmaron.png \
            share/pelmaron/proba1.txt share/pelmaron/proba2.txt share/pelmaron/proba3.txt \
            share/pelmaron/tajekoztato.dat \
            share/man/man1/pelmaron.1 share/man/man1/pelmaron-desktop.1 \
            share/man/hu/man1/pelmaron.1 share/man/hu/man1/pelmaron-desktop.1 \
            share/mime/packages/pelmaron.xml; do
    [ -e "$prefix/$file" ] || fail "$file is not installed"
done
entry="$prefix/share/applications/pelmaron.desktop"
metainfo="$prefix/share/metainfo/hu.pelmaron.Pelmaron.metainfo.xml"
grep -q '^Name\[hu\]=' "$entry"
grep -q '^Comment\[hu\]=' "$entry"
grep -q '^Icon=pelmaron$' "$entry"
appstreamcli validate --no-net "$metainfo" || fail "AppStream metainfo"
grep -q '<launchable type="desktop-id">pelmaron.desktop</launchable>' "$metainfo"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo"

# The manual pages render without a warning, in the UTF-8 a Hungarian page needs.
for page in "$prefix/share/man/man1/pelmaron.1" "$prefix/share/man/hu/man1/pelmaron.1"; do
    report="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$page" 2>&1 >/dev/null)"
    [ -z "$report" ] || fail "man -l $page: $report"
    report="$(groff -k -Tutf8 -ww -z -man "$page" 2>&1)"
    [ -z "$report" ] || fail "groff $page: $report"
done

# man finds the English page under a C locale, with no character lost, and the Hungarian one
# when asked for Hungarian.
page="$(LC_ALL=C MANWIDTH=80 MANPATH="$prefix/share/man" man pelmaron 2>&1)"
grep -q '^NAME' <<<"$page" || fail "LANG=C man pelmaron: $page"
! grep -q '[[:alpha:]]?[[:alpha:]]' <<<"$page" || fail "LANG=C man pelmaron lost characters: $page"
page="$(LC_ALL=C.UTF-8 MANWIDTH=80 MANPATH="$prefix/share/man" man -L hu pelmaron 2>&1)"
grep -q '^NÉV' <<<"$page" || fail "man -L hu pelmaron: $page"

# The data files' type is installed with the program and known by the first line; the install
# brought the type and application caches up to date, as a package's triggers do.
type_of() { XDG_DATA_HOME="$1/share" XDG_DATA_DIRS=/usr/share gio info -a standard::content-type "$2" |
    sed -n 's/^ *standard::content-type: //p'; }
printf 'Csak egy szöveg.\n' >"$scratch/level.txt"
[ "$(type_of "$prefix" "$prefix/share/pelmaron/proba1.txt")" = text/x-pelmaron ] ||
    fail "proba1.txt is $(type_of "$prefix" "$prefix/share/pelmaron/proba1.txt")"
[ "$(type_of "$prefix" "$scratch/level.txt")" = text/plain ] ||
    fail "a plain text file is $(type_of "$prefix" "$scratch/level.txt")"
grep -qx 'MimeType=text/x-pelmaron;' "$prefix/share/applications/pelmaron.desktop"
grep -q '^text/x-pelmaron=pelmaron.desktop;' "$prefix/share/applications/mimeinfo.cache" ||
    fail "the application cache does not name Pelmaron for its data files"

# The help and version answers need no display.
"$prefix/bin/pelmaron-desktop" --version | grep -q '^Pelmaron '

# The launcher prepares the working folder, then the program runs until it is stopped.
export HOME="$home" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime"
unset XDG_STATE_HOME XDG_CONFIG_HOME XDG_CACHE_HOME # under the home above
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME/pelmaron"
chmod 700 "$XDG_RUNTIME_DIR"
echo "sajat" >"$scratch/mine.txt"
cp "$scratch/mine.txt" "$XDG_DATA_HOME/pelmaron/proba1.txt"
code=0
QT_QPA_PLATFORM=offscreen timeout 3 "$prefix/bin/pelmaron-desktop" >/dev/null 2>&1 || code=$?
[ "$code" -eq 124 ] || fail "the installed program ended early ($code)"
for file in proba2.txt proba3.txt tajekoztato.dat; do
    cmp "$prefix/share/pelmaron/$file" "$XDG_DATA_HOME/pelmaron/$file"
done
cmp "$scratch/mine.txt" "$XDG_DATA_HOME/pelmaron/proba1.txt" # a user's own file is kept

# Each prefix's entry is valid and starts its own program from the desktop, in a real X server.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$scratch/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
for prefix in "${prefixes[@]}"; do
    entry="$prefix/share/applications/pelmaron.desktop"
    report="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop entry of $prefix: $report"
    [ -z "$report" ] || fail "the desktop entry of $prefix has warnings: $report"
    gio launch "$entry" || fail "gio launch refused the entry of $prefix: $(grep ^Exec "$entry")"
    pid=""
    for _ in $(seq 100); do
        pid="$(program_pid "$prefix/bin/pelmaron")"
        [ -z "$pid" ] || break
        sleep 0.1
    done
    [ -n "$pid" ] || fail "the entry of $prefix started no program"
    started+=("$pid")
    timeout 20 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null ||
        fail "the program of $prefix showed no window"
    kill "$pid"
done
echo "install passed"
