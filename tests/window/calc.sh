#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A real spreadsheet reads what the program puts on the X clipboard: the whole table copied in
# the program as a user copies it, its HTML form saved as a file, LibreOffice Calc's reading of
# it written out as tab-separated text, compared cell by cell with the table. Exit 77 means
# skipped.
set -euo pipefail
program="$1"
data="$2"

# shellcheck source=scripts/xvfb-lib.sh
source "$(dirname "$0")/../../scripts/xvfb-lib.sh"
needs_tools Xvfb xdotool xclip soffice
start_in_scratch "$data"
fail() {
    echo "FAILED: $*"
    exit 1
}

(cd "$work" && exec "$program" proba1.txt) &
app_pid=$!
timeout 20 xdotool search --sync --onlyvisible --name "Tavirnok" >/dev/null
sleep 0.5
# The first dog's first score: the window's client area starts at 245,174; the cell at
# 163,196 in it, 80 x 20.
xdotool mousemove $((245 + 163 + 40)) $((174 + 196 + 10)) click 1
sleep 0.4
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.4
xclip -o -selection clipboard -t text/html >"$work/table.html" ||
    fail "the copy should offer its HTML form"

# Tab-separated, quote marks round text cells only (so a number read as a number shows bare),
# UTF-8, in a profile of the test's own.
export_filter='Text - txt - csv (StarCalc):9,34,76,1,,0,true'
calc() { # input file, input filter
    timeout 180 soffice "-env:UserInstallation=file://$work/profile" --headless --norestore \
        --infilter="$2" --convert-to "csv:$export_filter" --outdir "$work/out" "$1" \
        >"$work/soffice.log" 2>&1 || true
}
calc "$work/table.html" "HTML (StarCalc)"
if [ ! -s "$work/out/table.csv" ]; then
    # Whether LibreOffice works at all, with the simplest file it reads.
    printf '1\n' >"$work/probe.csv"
    calc "$work/probe.csv" "Text - txt - csv (StarCalc)"
    if [ ! -s "$work/out/probe.csv" ]; then
        echo "SKIPPED: LibreOffice cannot start here: $(tail -n 3 "$work/soffice.log" | tr '\n' ' ')"
        exit 77
    fi
    fail "LibreOffice read no table from the program's HTML form: $(cat "$work/soffice.log")"
fi

# proba1.txt as a spreadsheet shows it: the names and headings as text, accents intact, the
# scores as numbers.
printf '%s\n' \
    $'\t"Bodri"\t"Kis Bodri"\t"Morzsa"\t"Füles"' \
    $'"Szőrzet (1-9)"\t7\t5\t9\t4' \
    $'"Gyorsaság (1-9)"\t8\t6\t3\t9' \
    $'"Engedelmesség (2-8)"\t6\t4\t5\t7' >"$work/expected.csv"
tr -d '\r' <"$work/out/table.csv" | diff -u "$work/expected.csv" - ||
    fail "Calc read other cells than the table's from the program's HTML form"
echo "calc passed"
