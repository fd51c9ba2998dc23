#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the real program in its own X server as a user would: choose Fájl2, load it, examine
# it, check the verdict's colour on screen, save the slot, and quit; then open files named on
# the command line. Exit 77 means skipped.
set -euo pipefail
program="$1"
data="$2"
half_answering_owner="$3"

# shellcheck source=scripts/xvfb-lib.sh
source "$(dirname "$0")/../../scripts/xvfb-lib.sh"
needs_tools Xvfb xdotool import convert xclip
start_in_scratch "$data"

fail() {
    echo "FAILED: $*"
    import -window root "$work/failure.png" 2>/dev/null && cp "$work/failure.png" /tmp/pelmaron-e2e-failure.png
    exit 1
}

# The window stands at 245,154 and has no frame under a bare X server; its client area starts
# below the 20-pixel menu bar.
client_x=245
client_y=174
click() { # control's left, top, width, height within the client area
    xdotool mousemove $((client_x + $1 + $3 / 2)) $((client_y + $2 + $4 / 2)) click 1
    sleep 0.4
}

start_program() { # [arguments for the program]
    (cd "$work" && exec "$program" "$@") &
    app_pid=$!
    main_window="$(timeout 20 xdotool search --sync --onlyvisible --name "Tavirnok" | head -n 1)"
    sleep 0.5
}

# Answers the message box that the program opened (its caption is the application title).
answer_message() {
    local box
    box="$(timeout 20 xdotool search --sync --onlyvisible --name '^Pelmaron$' | head -n 1)"
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key --clearmodifiers Return
    sleep 0.4
    ! xdotool search --onlyvisible --name '^Pelmaron$' >/dev/null || fail "the message box stayed open"
}

wait_for_exit() {
    local code=0
    for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app_pid" 2>/dev/null && fail "the program did not end"
    wait "$app_pid" || code=$?
    app_pid=""
    [ "$code" -eq 0 ] || fail "the program ended with exit code $code"
}

# Counts the pixels of a colour family in the verdict label (141, 402, 517 x 39).
count_pixels() { # red-ish|blue-ish
    import -window root -crop 517x39+$((client_x + 141))+$((client_y + 402)) "$work/verdict.png"
    convert "$work/verdict.png" -depth 8 txt:- | awk -v want="$1" -F'[(),]' '
        NR > 1 { r = $3 + 0; g = $4 + 0; b = $5 + 0
                 if (want == "maroon" && r > 90 && g < 60 && b < 60) n++
                 if (want == "navy" && b > 90 && r < 60 && g < 60) n++ }
        END { print n + 0 }'
}

start_program
click 91 31 42 13     # Fájl2
click 40 56 144 25    # Próba adatok beolvasása
click 8 408 123 33    # Adatok vizsgálata >
maroon="$(count_pixels maroon)"
navy="$(count_pixels navy)"
echo "verdict pixels: maroon $maroon, navy $navy"
[ "$maroon" -gt 50 ] && [ "$navy" -eq 0 ] || fail "proba2.txt should give the maroon not-found verdict"

click 40 136 144 25   # Próba adatok mentése
answer_message
cmp "$data/proba2.txt" "$work/proba2.txt" || fail "the saved proba2.txt differs from the shipped one"

click 552 440 75 25   # Kilépés
wait_for_exit

# The program also ends from the menu's shortcut while the help window is open.
start_program
xdotool windowfocus --sync "$main_window"
xdotool key F1
timeout 20 xdotool search --sync --onlyvisible --name "Pelmaron tájékoztató" >/dev/null
xdotool windowfocus --sync "$main_window"
xdotool key ctrl+q
wait_for_exit

# A file named on the command line is loaded as Fájl ▸ Megnyitás loads it.
start_program proba1.txt
click 8 408 123 33    # Adatok vizsgálata >
[ "$(count_pixels navy)" -gt 50 ] || fail "proba1.txt given on the command line should give the navy verdict"
click 552 440 75 25   # Kilépés
wait_for_exit

# One that cannot be opened stops at the error box; OK keeps the program running.
start_program missing.txt
answer_message
kill -0 "$app_pid" 2>/dev/null || fail "the program ended at the error box's OK"
click 552 440 75 25   # Kilépés
wait_for_exit

# At twice the scale the window does not fit 1280 x 1024 whole: it opens where its top left and
# the Kilépés button are on the screen.
QT_SCALE_FACTOR=2 start_program
eval "$(xdotool getwindowgeometry --shell "$main_window")"
echo "at scale 2: window at $X,$Y, $WIDTH x $HEIGHT"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] || fail "the window's corner is off the screen at scale 2"
[ $((X + 2 * (552 + 75))) -le 1280 ] && [ $((Y + 2 * (20 + 440 + 25))) -le 1024 ] ||
    fail "Kilépés is off the screen at scale 2"
xdotool windowfocus --sync "$main_window"
xdotool key ctrl+q
wait_for_exit

# Scores from a spreadsheet through the real X clipboard: Calc, like every spreadsheet here,
# offers a copied block as tab-separated lines ended by LF. The grid's cell of the first dog
# and criterion stands at 163,196 in the client area; each cell is 80 x 20.
cell() { # dog, criterion
    click $((83 + 80 * $1)) $((176 + 20 * $2)) 80 20
}
clipboard_is() { # expected text (printf format), what it should be
    xclip -o -selection clipboard >"$work/clipboard" 2>/dev/null || true
    printf "$1" | cmp -s - "$work/clipboard" || fail "$2: the clipboard holds $(od -c "$work/clipboard" | head -n 3)"
}
start_program proba1.txt
printf '1\t2\n3\t4\n' | xclip -selection clipboard -i
cell 2 2
cell 1 1
xdotool key --clearmodifiers ctrl+v
sleep 0.4
xdotool key --clearmodifiers shift+Right shift+Down ctrl+c
sleep 0.4
clipboard_is '1\t2\n3\t4\n' "the pasted block should copy back as it came"
xdotool key --clearmodifiers ctrl+z ctrl+c
sleep 0.4
clipboard_is '7\t5\n8\t6\n' "undo should bring back proba1.txt's scores"
xdotool key --clearmodifiers ctrl+shift+z ctrl+c
sleep 0.4
clipboard_is '1\t2\n3\t4\n' "redo should paste the block again"
# Four dogs: a row of five pasted at the third leaves three out, and says so.
printf '9\t9\t9\t9\t9\r\n' | xclip -selection clipboard -i
cell 3 1
xdotool key --clearmodifiers ctrl+v
answer_message
# Where a page or an office suite offers only an HTML table, its cells are pasted.
printf '<table><tr><td>8</td><td>&#54;</td></tr></table>' | xclip -selection clipboard -t text/html -i
cell 1 1
xdotool key --clearmodifiers ctrl+v
sleep 0.4
xdotool key --clearmodifiers shift+Right ctrl+c
sleep 0.4
clipboard_is '8\t6\n' "an HTML table alone should paste as cells"
# The whole table goes out with the names and headings, as text and as an HTML table.
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.4
xclip -o -selection clipboard -t TARGETS | grep -qx text/html || fail "a copy should offer text/html"
xclip -o -selection clipboard -t text/html | grep -q '<td>8</td><td>6</td>' ||
    fail "the HTML form should hold the copied cells"
xclip -o -selection clipboard | head -n 1 | grep -q "$(printf '^\t')" ||
    fail "a copy of the whole table should start with the corner and the dogs' names"
# A clipboard owner that has hung: the paste gives up at once with a message.
printf '5' | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
owner=$!
sleep 0.4
kill -STOP "$owner"
xdotool key --clearmodifiers ctrl+Home ctrl+v
timeout 3 xdotool search --sync --onlyvisible --name '^Pelmaron$' >/dev/null ||
    { kill -CONT "$owner"; kill "$owner"; fail "a paste from a hung clipboard owner should give up within a second"; }
answer_message
# So does a paste into a cell being edited, which the cell editor would make itself.
xdotool key --clearmodifiers F2 ctrl+v
timeout 3 xdotool search --sync --onlyvisible --name '^Pelmaron$' >/dev/null ||
    { kill -CONT "$owner"; kill "$owner"; fail "a paste into a cell editor should give up too"; }
answer_message
xdotool key --clearmodifiers Escape
kill -CONT "$owner"
kill "$owner" 2>/dev/null || true
# One that names its formats and then never sends the data holds the paste no longer.
"$half_answering_owner" >"$work/owner" &
owner=$!
for _ in $(seq 50); do [ -s "$work/owner" ] && break; sleep 0.1; done
xclip -o -selection clipboard -t TARGETS | grep -qx UTF8_STRING || fail "the half-answering owner should name its formats"
for keys in ctrl+v "F2 ctrl+v"; do
    cell 1 1
    # shellcheck disable=SC2086
    xdotool key --clearmodifiers $keys
    timeout 3 xdotool search --sync --onlyvisible --name '^Pelmaron$' >/dev/null ||
        { kill "$owner"; fail "$keys from an owner that never sends the data should give up within a second"; }
    answer_message
done
xdotool key --clearmodifiers Escape
kill "$owner" 2>/dev/null || true
click 552 440 75 25   # Kilépés
wait_for_exit

echo "e2e passed"
