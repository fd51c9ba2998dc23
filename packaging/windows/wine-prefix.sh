# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by scripts/windows and cmake/wine-run.sh: a Wine prefix (Wine's own Windows folder and
# registry) in which the Windows build's programs and tests run, made once and reused.
#
# A window test needs Qt's offscreen platform: Wine hands a Windows program none of the host's
# QT_* variables, but passes WINEQT_FOO=1 on as QT_FOO=1, so give -platform offscreen or set
# WINEQT_QPA_PLATFORM=offscreen (cmake/wine-run.sh does the latter for ctest).

# wine_prefix FOLDER [LINGER]: points Wine at the prefix in FOLDER, making it first when it is
# not complete, and starts its wineserver to stay: without one, every program that Wine starts
# starts a server too, 2.7 s a time rather than 0.25 s. The server stays LINGER seconds after the
# last program ends, for good when LINGER is not given; wine_prefix_stop ends it.
wine_prefix() {
    local folder="$1" linger="${2:-}"
    mkdir -p "$folder"
    WINEPREFIX="$(cd "$folder" && pwd)"
    export WINEPREFIX
    # A run of ctest starts many programs at once: one of them makes the prefix and starts its
    # server, the others wait for it (with the lock's file closed for what stays running).
    # wineserver answers 2 when the server is running already, which is just as good. The
    # server, and Wine's own programs of the prefix (services.exe, explorer.exe...), which start
    # with the first program and stay as long as the server, get none of the caller's files:
    # ctest would wait for them to close a test's output.
    (
        flock 9
        [ -f "$WINEPREFIX/.pelmaron-prefix" ] || wine_prefix_make 9>&-
        if wineserver "-p$linger" </dev/null >/dev/null 2>&1 9>&-; then
            WINEDEBUG=-all wine cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
        fi
    ) 9>"$WINEPREFIX/.lock"
    wine_test_environment
}

# wine_test_environment: what a Qt program started in the prefix of WINEPREFIX is given, unless
# the caller gave it already.
# - Qt on Windows writes its messages (qDebug, a Qt Test's whole report) to the debugger, not to
#   stderr, when the program has no console window, and under Wine it has none: they go to stderr
#   with QT_FORCE_STDERR_LOGGING.
# - On Windows the offscreen platform reads fonts from the folder QT_QPA_FONTDIR alone (else
#   from Qt's lib\fonts, which is empty) and finds no Arial there: with Liberation Sans alone in
#   the folder, Arial is Liberation Sans, as fontconfig makes it on Linux. With all of
#   fonts-liberation, Qt would take Liberation Mono.
wine_test_environment() {
    export WINEDEBUG="${WINEDEBUG:--all}"
    export WINEQT_FORCE_STDERR_LOGGING="${WINEQT_FORCE_STDERR_LOGGING:-1}"
    if [ -z "${WINEQT_QPA_FONTDIR:-}" ] && [ -d "$WINEPREFIX/qt-fonts" ]; then
        WINEQT_QPA_FONTDIR="$(wine_path "$WINEPREFIX/qt-fonts")"
        export WINEQT_QPA_FONTDIR
    fi
}

# wine_prefix_make: fills the prefix in WINEPREFIX; the stamp file, written last, says it is whole.
wine_prefix_make() {
    local settings
    # Without Wine's Mono and Gecko (.NET and the HTML engine), which nothing here needs, wineboot
    # would offer to download them. With only 64-bit Wine it also says it cannot run
    # syswow64\rundll32.exe: the 32-bit half of the prefix, which no program here uses.
    WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=" wineboot -i >/dev/null 2>&1 || true
    settings="$(mktemp --suffix=.reg)"
    # Managed=N: Wine draws each window's frame itself. Left to a window manager, and there is
    # none in the tests' X server, each window closed costs 2 s of waiting for one.
    # Arial is Liberation Sans (fonts-liberation), whose letters are as wide as Arial's, so a
    # layout in pixels measures as it does on Windows.
    cat >"$settings" <<'EOF'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
EOF
    WINEDEBUG=-all wine regedit /S "$(wine_path "$settings")" >/dev/null 2>&1
    rm -f "$settings"
    mkdir -p "$WINEPREFIX/qt-fonts"
    ln -sf /usr/share/fonts/truetype/liberation/LiberationSans-*.ttf "$WINEPREFIX/qt-fonts/"
    wineserver -w
    touch "$WINEPREFIX/.pelmaron-prefix"
}

# wine_prefix_stop: ends the prefix's wineserver and so every program still running in it.
wine_prefix_stop() {
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k 2>/dev/null || true
    fi
}

# wine_path PATH: the Windows name of a host path, through Wine's Z: drive, which is / (winepath
# gives the same, but starts Wine to say it).
wine_path() {
    local path
    path="$(realpath -m "$1")"
    echo "Z:${path//\//\\}"
}
