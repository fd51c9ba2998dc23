# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the shell scripts that run the program in a private X server (tests/window/e2e.sh,
# tests/window/calc.sh, the scripts in bench/): one way to start it and one to stop it, and a
# scratch folder to run the program in.

xvfb_pid=""

# start_xvfb FOLDER: starts Xvfb on a display it picks itself (so that parallel runs never meet),
# waits until it is up, and points Qt at it. FOLDER is the caller's scratch folder.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
    DISPLAY=":$(cat "$1/display")"
    export DISPLAY
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# stop_xvfb: for the caller's clean-up on exit; harmless when none was started.
stop_xvfb() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}

# needs_tools TOOL...: skips the test (exit 77), naming the first tool that is not installed.
needs_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIPPED: $tool is not installed (scripts/setup --tests installs it)"
            exit 77
        fi
    done
}

# start_in_scratch DATA: makes the scratch folder $work holding the files of the folder DATA and
# a home, $work/.home, with the XDG folders in it (the program keeps its recovery copies there,
# not among the user's own), and starts Xvfb; on exit the program whose process is $app_pid
# (when set), Xvfb and the folder go.
app_pid=""
start_in_scratch() {
    work="$(mktemp -d)"
    trap leave_scratch EXIT
    cp "$1"/* "$work/"
    export HOME="$work/.home"
    export XDG_STATE_HOME="$HOME/.local/state" XDG_CONFIG_HOME="$HOME/.config"
    export XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
    mkdir -p "$HOME"
    start_xvfb "$work"
}

leave_scratch() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$bus_launcher_pid" ] && kill "$bus_launcher_pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}

# wait_for_window TITLE [PAUSE]: waits, looking every PAUSE seconds (0.05 unless given), until a
# window whose name matches TITLE is on the screen, and prints its id.
wait_for_window() {
    local window=""
    while [ -z "$window" ]; do
        window="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
        [ -n "$window" ] || sleep "${2:-0.05}"
    done
    echo "$window"
}

# start_accessibility_bus: inside a session bus of the caller's own (dbus-run-session), starts
# at-spi2-core's accessibility bus and turns Qt's accessibility on, as for a screen reader's
# user; leave_scratch stops the bus again.
bus_launcher_pid=""
start_accessibility_bus() {
    local launcher="" candidate
    needs_tools dbus-send
    for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
        [ -x "$candidate" ] && launcher="$candidate" && break
    done
    [ -n "$launcher" ] || { echo "needs at-spi2-core's at-spi-bus-launcher" >&2; exit 1; }
    "$launcher" --launch-immediately >/dev/null 2>&1 &
    bus_launcher_pid=$!
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
        sleep 0.05
    done
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
