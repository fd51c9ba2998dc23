#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the program of the build folder under test where that is an
# optimized one without sanitizers, else compiles it (or reuses the one built and checked from the
# very same files) and checks its contents; then, in a throwaway Debian root made by mmdebstrap from this machine's
# apt sources (or, where none can be made, on this machine itself), installs it with apt-get,
# starts the installed program from the installed desktop entry in a real X server, opens a
# data file as a desktop does (its MIME type, the default application, gio open), reads the
# manual pages under an English and a Hungarian locale, and purges the package again: no file
# of it may stay behind. Exit 77 means skipped.
#
#   package.sh SOURCE-FOLDER PACKAGE-FOLDER [BUILD-FOLDER]
#                                             build (taking the program from BUILD-FOLDER),
#                                             check, install in a throwaway root
#   package.sh --here DEB [--autoremove]      install, start and purge where it runs; in a
#                                             throwaway root the dependencies that came with
#                                             it go too
set -euo pipefail

fail() { echo "FAILED: $*"; exit 1; }
apt() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -qq "$@"; }

# Waits for the installed program whose /proc file (environ or cmdline) holds the line given,
# and keeps its process id in program.
wait_for_program() { # proc-file line
    local process
    for _ in $(seq 100); do
        for process in /proc/[0-9]*; do
            [ "$(readlink "$process/exe" 2>/dev/null)" = /usr/bin/pelmaron ] || continue
            tr '\0' '\n' <"$process/$1" 2>/dev/null | grep -qxF "$2" || continue
            program="${process#/proc/}"
            return 0
        done
        sleep 0.1
    done
    return 1
}

# Installs the package on the machine this runs on, starts it from its desktop entry, sees its
# window, and purges it.
install_start_purge() {
    local deb="$1" autoremove="${2:-}"
    for tool in apt-get dpkg-deb gio Xvfb xdotool desktop-file-validate xdg-mime man; do
        command -v "$tool" >/dev/null || fail "$tool is missing"
    done
    scratch="$(mktemp -d)"
    xvfb_pid=""
    program=""
    installed=""
    cleanup() {
        [ -z "$program" ] || kill "$program" 2>/dev/null || true
        [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
        [ -z "$installed" ] || apt remove --purge pelmaron >/dev/null 2>&1 || true
        rm -rf "$scratch"
    }
    trap cleanup EXIT

    # Which of the package's paths, and which neighbours of them, are there before the
    # install.
    dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||' | grep . |
        sort >"$scratch/contents"
    snapshot() {
        local path
        while IFS= read -r path; do
            [ ! -e "$path" ] && [ ! -L "$path" ] || echo "$path"
            find "$(dirname "$path")" -maxdepth 1 2>/dev/null || true
        done <"$scratch/contents"
        find /var/lib/dpkg/info -maxdepth 1 -name 'pelmaron*'
    }
    snapshot | sort -u >"$scratch/before"

    installed="yes"
    apt install "$deb" >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; fail "apt-get install $deb"; }
    dpkg-query -W -f='${Status}' pelmaron | grep -q "install ok installed" || fail "pelmaron is not installed"

    local entry=/usr/share/applications/pelmaron.desktop report
    grep -qx 'Exec=/usr/bin/pelmaron-desktop %f' "$entry" || fail "installed $(grep ^Exec "$entry")"
    report="$(desktop-file-validate "$entry" 2>&1)" || fail "installed desktop entry: $report"
    [ -z "$report" ] || fail "the installed desktop entry has warnings: $report"

    # The installed entry starts the installed program, which shows its window.
    export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
    unset XDG_DATA_HOME XDG_STATE_HOME XDG_CONFIG_HOME XDG_CACHE_HOME QT_QPA_PLATFORM WAYLAND_DISPLAY
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
    [ -s "$scratch/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$scratch/display")"
    gio launch "$entry" || fail "gio launch refused the installed entry"
    # This test's own start of the program: its X display is the one started above.
    wait_for_program environ "DISPLAY=$DISPLAY" || fail "the installed entry started no program"
    timeout 20 xdotool search --sync --onlyvisible --pid "$program" >/dev/null ||
        fail "the installed program showed no window"
    kill "$program"
    program=""
    # The launcher put the shipped files into the user's working folder.
    cmp /usr/share/pelmaron/proba1.txt "$HOME/.local/share/pelmaron/proba1.txt"

    check_desktop_type
    check_manual_pages

    apt remove --purge $autoremove pelmaron >"$scratch/apt.log" 2>&1 ||
        { cat "$scratch/apt.log"; fail "apt-get remove --purge $autoremove"; }
    installed=""
    if dpkg-query -W -f='${Status}' pelmaron 2>/dev/null | grep -q "installed"; then
        fail "pelmaron is still installed"
    fi
    snapshot | sort -u >"$scratch/after"
    # A path that is new since the install and that no installed package owns is one left
    # behind; a dependency that apt keeps (a recommended one) owns its own files.
    local left=""
    while IFS= read -r path; do
        dpkg-query -S "$path" >/dev/null 2>&1 || left+="$path"$'\n'
    done < <(comm -13 "$scratch/before" "$scratch/after")
    [ -z "$left" ] || fail "the purge left behind: $left"
    # And what was there before is there still.
    local gone
    gone="$(comm -23 "$scratch/before" "$scratch/after")"
    [ -z "$gone" ] || fail "the install and purge removed: $gone"
}

# A data file is known by its first line and opens in Pelmaron, as a file manager of a
# GIO-based desktop (LXDE's pcmanfm, Xfce, GNOME) sees it; a plain text file is text still.
check_desktop_type() {
    local data="$scratch/adatok.txt" plain="$scratch/level.txt" type
    export XDG_CURRENT_DESKTOP=LXDE
    cp /usr/share/pelmaron/proba1.txt "$data"
    printf 'Csak egy szöveg.\n' >"$plain"
    type="$(xdg-mime query filetype "$data")"
    [ "$type" = text/x-pelmaron ] || fail "xdg-mime query filetype of a data file: $type"
    type="$(xdg-mime query filetype "$plain")"
    [ "$type" = text/plain ] || fail "xdg-mime query filetype of a plain text file: $type"
    [ "$(xdg-mime query default text/x-pelmaron)" = pelmaron.desktop ] ||
        fail "xdg-mime query default text/x-pelmaron: $(xdg-mime query default text/x-pelmaron)"
    [ "$(xdg-mime query default text/plain)" != pelmaron.desktop ] ||
        fail "Pelmaron took plain text files"
    # gio open starts the installed program with the file, which it loads without an error
    # box: its one window is the main window.
    gio open "$data" || fail "gio open $data"
    wait_for_program cmdline "$data" || fail "gio open started no program with $data"
    timeout 20 xdotool search --sync --onlyvisible --pid "$program" >/dev/null ||
        fail "the program gio open started showed no window"
    # An error box would come at the event loop's first turn after the window; give it that.
    sleep 2
    local windows
    windows="$(xdotool search --onlyvisible --pid "$program" | wc -l)"
    [ "$windows" -eq 1 ] || fail "gio open: $windows windows (an error box?)"
    kill "$program"
    program=""
    unset XDG_CURRENT_DESKTOP
}

# English under a plain C locale, with no character lost; Hungarian under a Hungarian one.
check_manual_pages() {
    local page
    page="$(LANG=C LC_ALL=C MANWIDTH=80 man pelmaron 2>&1)" || fail "LANG=C man pelmaron: $page"
    grep -q '^NAME' <<<"$page" || fail "LANG=C man pelmaron is not the English page: $page"
    ! grep -q '[[:alpha:]]?[[:alpha:]]' <<<"$page" || fail "LANG=C man pelmaron lost characters: $page"
    # LC_ALL, LC_MESSAGES and LANGUAGE, which a throwaway root's hooks get set, would hide LANG.
    if locale -a 2>/dev/null | grep -qix 'hu_HU.utf-\?8'; then
        page="$(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=hu_HU.UTF-8 MANWIDTH=80 man pelmaron 2>&1)" ||
            fail "Hungarian man pelmaron: $page"
    else
        echo "NOTE: no hu_HU.UTF-8 locale here; the Hungarian page is asked for by man -L hu"
        page="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -L hu pelmaron 2>&1)" || fail "man -L hu pelmaron: $page"
    fi
    grep -q '^NÉV' <<<"$page" || fail "the Hungarian manual page is not shown: $page"
    grep -q 'ÁTTEKINTÉS' <<<"$page" || fail "the Hungarian manual page lost characters: $page"
}

if [ "${1:-}" = --here ]; then
    install_start_purge "$2" "${3:-}"
    echo "installed, started and purged"
    exit 0
fi

root="$1"
out="$2"
build="${3:-}"
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: the package test installs and purges the package, which needs root"
    exit 77
fi
if ! command -v dpkg-buildpackage >/dev/null; then
    echo "SKIPPED: dpkg-buildpackage is missing (scripts/setup --package installs dpkg-dev)"
    exit 77
fi

# One package test at a time on a machine: they share the package folder, and the fallback
# installs into the machine itself.
exec 9>"/tmp/pelmaron-package-test.lock"
flock 9

deb="$(PELMARON_PACKAGE_DIR="$out" PELMARON_PACKAGE_REUSE=1 PELMARON_PACKAGE_BUILD="$build" \
    "$root/scripts/package" | tail -n 1)"
[ -f "$deb" ] || fail "scripts/package made no package"

# The install test takes minutes; a package it passed already is not tried again (CI runs the
# tests twice, the second time with sanitizers, over the same package).
sum="$(sha256sum "$deb" | cut -d' ' -f1)"
if [ -e "$out/install-passed" ] && [ "$(cat "$out/install-passed")" = "$sum" ]; then
    echo "SKIPPED: this very package (sha256 $sum) passed the install test already;" \
         "remove $out/install-passed to run it again"
    exit 77
fi

# What the package holds, in Debian's places.
contents="$(dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||')"
for file in /usr/bin/pelmaron /usr/bin/pelmaron-desktop /usr/share/applications/pelmaron.desktop \
            /usr/share/metainfo/hu.pelmaron.Pelmaron.metainfo.xml \
            /usr/share/icons/hicolor/scalable/apps/pelmaron.svg \
            /usr/share/icons/hicolor/48x48/apps/pelmaron.png \
            /usr/share/pelmaron/proba1.txt /usr/share/pelmaron/proba2.txt \
            /usr/share/pelmaron/proba3.txt /usr/share/pelmaron/tajekoztato.dat \
            /usr/share/man/man1/pelmaron.1.gz /usr/share/man/man1/pelmaron-desktop.1.gz \
            /usr/share/man/hu/man1/pelmaron.1.gz /usr/share/man/hu/man1/pelmaron-desktop.1.gz \
            /usr/share/mime/packages/pelmaron.xml /usr/share/doc/pelmaron/copyright \
            /usr/share/doc/pelmaron/changelog.gz; do
    grep -qx "$file" <<<"$contents" || fail "the package lacks $file"
done
# The printing module, in the module folder the program looks into (lib/[<arch>/]pelmaron).
grep -qE '^/usr/lib/([^/]+/)?pelmaron/pelmaron_print\.so$' <<<"$contents" ||
    fail "the package lacks the printing module"
# The libraries come from dpkg-shlibdeps, not from a hand-written list; Qt Print Support from the
# module's.
for library in libqt6widgets6 libqt6printsupport6; do
    dpkg-deb --field "$deb" Depends | grep -q "$library" ||
        fail "Depends: $(dpkg-deb --field "$deb" Depends)"
done

# The throwaway root: the machine's own Debian release and apt sources, the apt variant (apt and
# the essential packages), and the tools this script needs to look at the program.
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
sources=/etc/apt/sources.list.d/debian.sources
[ -e "$sources" ] || sources=/etc/apt/sources.list
log="$out/throwaway-root.log"
if command -v mmdebstrap >/dev/null && [ -n "$codename" ] && [ -e "$sources" ]; then
    marker="$(mktemp)"
    trap 'rm -f "$marker"' EXIT
    code=0
    # With the desktop's MIME tools, man, and a Hungarian locale to read the manual in.
    mmdebstrap --variant=apt \
        --include=xvfb,xdotool,libglib2.0-bin,desktop-file-utils,shared-mime-info,xdg-utils,man-db,locales \
        --customize-hook='chroot "$1" localedef -i hu_HU -f UTF-8 hu_HU.UTF-8' \
        --customize-hook="copy-in $deb $0 /root" \
        --customize-hook="chroot \"\$1\" bash /root/$(basename "$0") --here /root/$(basename "$deb") --autoremove &&
                          echo passed >$marker || { echo failed >$marker; false; }" \
        "$codename" /dev/null "$sources" >"$log" 2>&1 || code=$?
    case "$(cat "$marker")" in
    passed)
        echo "$sum" >"$out/install-passed"
        echo "package passed in a throwaway root"
        exit 0
        ;;
    failed) tail -n 30 "$log"; fail "in the throwaway root (whole log: $log)" ;;
    esac
    rm -f "$marker"
    echo "NOTE: mmdebstrap could not make a throwaway root (exit $code; log: $log)"
else
    echo "NOTE: no throwaway root (scripts/setup --tests installs mmdebstrap)"
fi

echo "NOTE: the package is installed and purged on this machine instead"
if dpkg-query -W -f='${Status}' pelmaron 2>/dev/null | grep -q "installed"; then
    echo "SKIPPED: pelmaron is installed on this machine, and the test would remove it"
    exit 77
fi
install_start_purge "$deb"
echo "$sum" >"$out/install-passed"
echo "package passed on this machine"
