#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Hears the real program through the real screen reader. Starts a private D-Bus session, an X
# server, the accessibility bus, speech-dispatcher on a silent output module and Orca with its
# debug log, then drives the program with the keyboard only and checks what Orca says: the
# "SPEECH OUTPUT" lines of its log. Exit 77 means skipped.
# Usage: orca.sh PROGRAM DATA_FOLDER
set -uo pipefail
program="$(realpath "$1")"
data="$(realpath "$2")"

skip() {
    echo "SKIPPED: $*"
    exit 77
}

for tool in Xvfb xdotool orca speech-dispatcher dbus-run-session; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup --tests installs it)"
done
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher="$candidate" && break
done
[ -n "$launcher" ] || skip "the accessibility bus launcher of at-spi2-core is not installed"

# Orca, the accessibility bus and the program must share one session bus, and none of them may
# meet the desktop's own: the script runs itself again inside a bus of its own.
if [ -z "${PELMARON_ORCA_SESSION:-}" ]; then
    export PELMARON_ORCA_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi

work="$(mktemp -d)"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    speechd_pid="$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null || true)"
    [ -n "$speechd_pid" ] && kill "$speechd_pid" 2>/dev/null || true
    [ -n "${PELMARON_ORCA_KEEP:-}" ] && echo "kept: $work" && return
    rm -rf "$work"
}
trap cleanup EXIT

# A home of its own: Orca's settings, speech-dispatcher's configuration and sockets stay here.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" \
    "$XDG_RUNTIME_DIR" "$work/orca" "$work/program"
chmod 700 "$XDG_RUNTIME_DIR"
# Speech goes to a module that says nothing: the witness is Orca's log, not a sound card.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "silent" "sd_generic" "silent.conf"
DefaultModule silent
AudioOutputMethod "libao"
CONF
printf 'default_driver=null\n' >"$HOME/.libao"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/silent.conf" <<'CONF'
GenericExecuteSynth "true"
AddVoice "hu" "MALE1" "silent"
CONF
# Orca's full debug level falls behind the events; what it says is logged at the info level. The
# log is flushed line by line so that the checks below read it as it is written.
cat >"$work/orca/orca-customizations.py" <<'CONF'
import orca.debug
orca.debug.debugLevel = orca.debug.LEVEL_INFO
orca.debug.debugFile.reconfigure(line_buffering=True)
CONF
log="$work/orca.log"
touch "$log"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || skip "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# speech-dispatcher leaves by itself ten seconds after its last client, should this script be
# killed before it can end it.
"$launcher" --launch-immediately >"$work/bus.out" 2>&1 &
pids+=($!)
speech-dispatcher --spawn -t 10 -C "$XDG_CONFIG_HOME/speech-dispatcher" >"$work/speechd.out" 2>&1 ||
    skip "speech-dispatcher did not start: $(tail -n 3 "$work/speechd.out")"
orca -u "$work/orca" --debug-file "$log" >"$work/orca.out" 2>&1 &
pids+=($!)

# --- reading what Orca says ----------------------------------------------------------------

mark=0
spoken() { # what Orca said since the last key, one utterance a line
    # An utterance of several lines (a message box's text) goes on until its closing quote.
    tail -n +$((mark + 1)) "$log" | awk '
        /^[0-9:.]+ - SPEECH OUTPUT: \047/ { text = $0; sub(/^[^\047]*\047/, "", text); open = 1 }
        open && !/ - SPEECH OUTPUT: / { text = text " " $0 }
        open && /\047 ?\{.*\}$/ {
            sub(/\047 ?\{.*\}$/, "", text); gsub(/ +/, " ", text); print text; open = 0 }'
}
heard() { # text [seconds]: waits until Orca has said the text
    local deadline=$((SECONDS + ${2:-6}))
    while [ "$SECONDS" -lt "$deadline" ]; do
        spoken | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}
quiet() { # waits until Orca has been silent for half a second
    local last=-1 now
    for _ in $(seq 40); do
        now="$(wc -l <"$log")"
        [ "$now" -eq "$last" ] && return 0
        last="$now"
        sleep 0.5
    done
}
press() { # xdotool key names
    quiet
    mark="$(wc -l <"$log")"
    xdotool key --clearmodifiers "$@"
}
failures=0
fail() {
    echo "FAILED: $*"
    echo "  Orca said:"
    spoken | sed 's/^/    | /'
    failures=$((failures + 1))
}
expect() { # description, then the texts Orca must say (each somewhere in what it says)
    local what="$1" text
    shift
    for text in "$@"; do
        heard "$text" || {
            fail "$what: not heard \"$text\""
            return 1
        }
    done
    echo "ok: $what"
}
once() { # description: no utterance is repeated since the last key
    quiet
    local twice
    twice="$(spoken | grep -v -E '^(tab|left shift|space|return|escape|up|down|left|right) ?$' |
        sort | uniq -d)"
    [ -z "$twice" ] || fail "$1: said twice: $twice"
}
never() { # description, text: Orca has not said the text since the last key
    quiet
    spoken | grep -qiF -- "$2" && fail "$1: heard \"$2\""
    return 0
}
focus_window() { # title: what the window manager does for a window that opens
    local window
    window="$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1)"
    [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null
}

heard "Screen reader on" 30 || skip "Orca did not start: $(tail -n 5 "$work/orca.out")"

# --- the program ---------------------------------------------------------------------------

cp "$data"/* "$work/program/"
(cd "$work/program" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$program" 2>"$work/program.err") &
pids+=($!)
mark="$(wc -l <"$log")"
focus_window "Tavirnok" || {
    echo "FAILED: the main window did not open"
    exit 1
}
expect "the grid has the focus at start" "Pontszámok" "table"

# The test file choice is entered on its checked button, also backwards before it had the focus.
press shift+Tab
expect "Shift+Tab from the grid comes to the checked test file" "Fájl1" "radio button"
press Tab
expect "Tab from the test file choice comes back to the grid" "Pontszámok"

# Every Tab stop says its caption and role, the name fields on the first visit too.
stops=("+ Új kutya hozzáadása|push button" "- Utolsó kutya törlése|push button"
    "- Utolsó szempont törlése|push button" "+ Új szempont hozzáadása|push button"
    "Kilépés|push button"
    "Próba adatok beolvasása|push button" "Új kutya neve|text" "Új szempont neve|text"
    "max|combo box" "min|combo box"
    "Bevitt/módosított adatok értékbeli ellenörzése|push button" "Fájl1|radio button"
    "Pontszámok|table")
for stop in "${stops[@]}"; do
    press Tab
    expect "Tab to ${stop%%|*}" "${stop%%|*}" "${stop##*|}"
    # A list's field is not heard as an empty selection as it gets the focus.
    never "Tab to ${stop%%|*}" "not selected"
    never "Tab to ${stop%%|*}" "Nincs kijelölve"
done

# The test data is loaded from the keyboard, and Orca says so.
for _ in 1 2 3 4 5 6; do press Tab; done
expect "Tab to the load button" "Próba adatok beolvasása"
press space
expect "loading proba1.txt is spoken" "proba1.txt"

# A filled field is heard once as the focus comes to it, whose text is selected then; in the
# field, selecting and moving the caret are heard as before.
press Tab Tab
expect "Tab to the dog's name" "Új kutya neve" "text"
press T e s z t
press Tab
for way in back again; do
    press shift+Tab
    expect "Shift+Tab $way to the filled name, whole" "Új kutya neve" "Teszt selected"
    [ "$(spoken | grep -c selected)" -eq 1 ] || fail "Shift+Tab $way to the filled name: read twice"
    once "Shift+Tab $way to the filled name"
    [ "$way" = again ] && break
    press Tab
    expect "Tab from the filled name" "Új szempont neve"
    never "Tab from the filled name" "unselected"
done
press shift+Left
expect "a smaller selection in the focused field" "unselected"
press Home
press Right
expect "a caret move in the focused field" "e"
press ctrl+a
expect "selecting the whole name" "selected"
press BackSpace
# Alt+S in a text field opens Súgó, whose first item is said with its key.
press alt+s
expect "Alt+S in a name field opens Súgó on its first item" "A használatról F1"
press Escape
expect "Escape closes Súgó to the menu bar" "Súgó"
press Escape
expect "Escape goes back to the name field" "Új kutya neve"

# Return presses the examination button; the verdict and the pair are spoken where the focus is.
for _ in 1 2 3 4 5 6; do press Tab; done
expect "Tab to the examination button" "Adatok vizsgálata"
press Return
expect "the verdict is spoken" "Van olyan kutya, amelyik mindenben jobb valamelyik másiknál." \
    "Bodri minden szempontban jobb, mint Kis Bodri."

# In the grid Up and Down say the criterion, Left and Right the dog, each with the score.
press Tab Tab
# The current cell is said when the focus comes to the grid: criterion, dog, score.
expect "Tab back to the grid says the current cell" "Pontszámok" \
    "Szőrzet (1-9), Bodri, jobb, mint Kis Bodri, 7"
press Down
expect "Down says the criterion and the score" "Gyorsaság (1-9)" "8"
once "Down"
press Right
expect "Right says the dog and the score" "Kis Bodri" "6"
once "Right"
press Up
expect "Up says the criterion and the score" "Szőrzet (1-9)" "5"
once "Up"
# Switched to single cells (Orca+F11), Orca says the criterion with the one score.
press Insert+F11
expect "Orca reads single cells" "Speak cell"
press Down
expect "Down in single cells says the criterion and the score" "Gyorsaság (1-9) row header" "6"
once "Down in single cells"
press Insert+F11
expect "Orca reads rows again" "Speak row"
# F2 says the score once, with its selection; Escape goes back to the cell without a word on
# the selection that went.
press F2
expect "F2 says the score with its selection" "6" "selected"
once "F2"
press Escape
expect "Escape from the editor says the cell" "Gyorsaság (1-9), Kis Bodri, Bodri jobb nála, 6"
never "Escape from the editor" "unselected"

# A cell being edited does not hold the Tab key: Tab and Shift+Tab leave the grid.
press 4
press Tab
# The score typed makes the verdict outdated, which is said once.
expect "Tab leaves the cell editor" "+" "push button" \
    "A táblázat a vizsgálat óta megváltozott."
press shift+Tab
expect "Shift+Tab comes back to the grid and says the cell" "Pontszámok" \
    "Gyorsaság (1-9), Kis Bodri, 4"
# The grid's context menu is told as it opens, with its first item, every time it opens; Down
# then comes to that item, heard with its key.
for opening in first second; do
    press shift+F10
    expect "the context menu's opening, $opening opening" "Helyi menü" \
        "első eleme: Visszavonás, Ctrl+Z."
    press Down
    expect "the context menu's first item with its key, $opening opening" "Visszavonás Ctrl+Z"
    press Escape
    expect "the context menu closes to the grid, $opening opening" "Pontszámok"
done
# Undo and redo say what they took back and did again.
press ctrl+z
expect "undo says what it took back" "Visszavonva: Kis Bodri pontszáma, Gyorsaság."
press ctrl+y
expect "redo says what it did again" "Újra: Kis Bodri pontszáma, Gyorsaság."
# F6 says the verdict again, and that the table changed since.
press F6
expect "F6 says the verdict again" "Van olyan kutya, amelyik mindenben jobb valamelyik másiknál." \
    "A táblázat a vizsgálat óta megváltozott."
# Alt alone takes the focus to the menu bar; Alt+F opens Fájl on its first item, typed quickly as
# a user types, though Orca holds every key a moment; the items are said with their keys.
press alt
expect "Alt alone comes to the menu bar" "Fájl"
press Escape
expect "Escape goes back from the menu bar to the grid" "Pontszámok"
press alt+f
expect "Alt+F in the grid opens Fájl on its first item, with its key" "Megnyitás Ctrl+O"
press Down
expect "the Fájl menu's next item with its key" "Mentés Ctrl+S"
press Escape
expect "Escape closes Fájl to the menu bar" "Fájl"
press Escape
expect "Escape goes back to the grid" "Pontszámok"
press 3
press shift+Tab
expect "Shift+Tab leaves the cell editor" "Fájl1" "radio button"

# The value check and the test data examination answer in message boxes, heard as they open.
press shift+Tab shift+Tab
expect "Shift+Tab to the check button" "Bevitt/módosított adatok értékbeli ellenörzése"
press space
focus_window "^Pelmaron$"
expect "the value check is spoken" "Minden adat helyes."
press Return
focus_window "Tavirnok"
for _ in 1 2 3 4 5 6; do press shift+Tab; done
expect "Shift+Tab to the test data examination" "Próba adatok vizsgálata"
press space
focus_window "^Pelmaron$"
expect "the test data verdict is spoken" "Van olyan kutya, amelyik mindenben"
press Return
focus_window "Tavirnok"

# The help window: Tab goes from the button into the text and out of it again.
press F1
focus_window "Pelmaron tájékoztató"
expect "the help window opens on its button" "Bezárás" "push button"
press Tab
expect "Tab goes into the help text" "text"
press Tab
expect "Tab leaves the help text" "Bezárás" "push button"
press Escape

if [ "$failures" -gt 0 ]; then
    echo "$failures checks failed; Orca's log: ${PELMARON_ORCA_KEEP:+$log}"
    exit 1
fi
echo "orca passed"
