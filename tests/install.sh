#!/usr/bin/env bash
# Installs the built program into a scratch prefix and starts the installed program through its desktop launcher:
# the user's working folder must receive the help and test files, and saves stay there.
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/pelmaron bin/pelmaron-desktop share/applications/pelmaron.desktop \
            share/pelmaron/proba1.txt share/pelmaron/proba2.txt share/pelmaron/proba3.txt \
            share/pelmaron/tajekoztato.dat; do
    [ -e "$prefix/$file" ] || { echo "FAILED: $file is not installed"; exit 1; }
done
grep -q '^Name\[hu\]=' "$prefix/share/applications/pelmaron.desktop"
grep -q '^Comment\[hu\]=' "$prefix/share/applications/pelmaron.desktop"
grep -q '^Exec=pelmaron-desktop$' "$prefix/share/applications/pelmaron.desktop"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/pelmaron.desktop"
fi

# The launcher prepares the working folder, then the program runs until it is stopped.
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data" QT_QPA_PLATFORM=offscreen
echo "sajat" > "$scratch/mine.txt"
mkdir -p "$XDG_DATA_HOME/pelmaron"
cp "$scratch/mine.txt" "$XDG_DATA_HOME/pelmaron/proba1.txt"
code=0
timeout 3 "$prefix/bin/pelmaron-desktop" >/dev/null 2>&1 || code=$?
[ "$code" -eq 124 ] || { echo "FAILED: the installed program ended early ($code)"; exit 1; }
for file in proba2.txt proba3.txt tajekoztato.dat; do
    cmp "$prefix/share/pelmaron/$file" "$XDG_DATA_HOME/pelmaron/$file"
done
cmp "$scratch/mine.txt" "$XDG_DATA_HOME/pelmaron/proba1.txt" # a user's own file is kept
echo "install passed"
