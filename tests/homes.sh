#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The tests' own homes, and the user's real state folder that no test may touch.
#
#   homes.sh make HOMES TEST...   empties HOMES and makes in it a home for each test, with the
#                                 XDG folders that tests/CMakeLists.txt points the test at
#   homes.sh record LISTING       writes into LISTING what the user's pelmaron state folder
#                                 holds ($XDG_STATE_HOME/pelmaron, else
#                                 ~/.local/state/pelmaron: where the program keeps its
#                                 recovery copies and backups)
#   homes.sh compare LISTING      fails, saying what changed, when it holds anything else now
#
# record and compare run in the environment that ctest was started in, so they see the folder
# that the user's own program would.
set -eu

real_state() {
    case "${XDG_STATE_HOME:-}" in
    /*) echo "$XDG_STATE_HOME/pelmaron" ;;
    *) echo "${HOME:-/nonexistent}/.local/state/pelmaron" ;;
    esac
}

# Each file and folder with its kind, size and time of change: a copy written over an old one
# shows too.
listing() {
    if [ -e "$1" ]; then
        find "$1" -printf '%y %P %s %T@\n' | LC_ALL=C sort
    else
        echo "(no folder)"
    fi
}

case "$1" in
make)
    homes="$2"
    shift 2
    rm -rf "$homes"
    for test in "$@"; do
        mkdir -p "$homes/$test/.local/state" "$homes/$test/.local/share" "$homes/$test/.config" \
            "$homes/$test/.cache"
    done
    ;;
record)
    listing "$(real_state)" >"$2"
    ;;
compare)
    folder="$(real_state)"
    if ! listing "$folder" | diff -u --label before --label after "$2" - >"$2.changes"; then
        echo "FAILED: the tests changed $folder, which is the user's own:"
        cat "$2.changes"
        exit 1
    fi
    echo "$folder is as it was before the tests"
    ;;
*)
    echo "usage: homes.sh make HOMES TEST... | record LISTING | compare LISTING" >&2
    exit 2
    ;;
esac
