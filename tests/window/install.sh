#!/usr/bin/env bash
# Installs the built program into a scratch prefix and starts the installed program through its desktop launcher:
# the user's working folder must receive the help and test files, and saves stay there.
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null

entry="$prefix/share/applications/pelmaron.desktop"
metainfo="$prefix/share/metainfo/hu.pelmaron.Pelmaron.metainfo.xml"
for file in bin/pelmaron bin/pelmaron-desktop share/applications/pelmaron.desktop \
            share/metainfo/hu.pelmaron.Pelmaron.metainfo.xml \
            share/icons/hicolor/scalable/apps/pelmaron.svg \
            share/icons/hicolor/48x48/apps/pelmaron.png share/icons/hicolor/256x256/apps/pelmaron.png \
            share/pelmaron/proba1.txt share/pelmaron/proba2.txt share/pelmaron/proba3.txt \
            share/pelmaron/tajekoztato.dat; do
    [ -e "$prefix/$file" ] || { echo "FAILED: $file is not installed"; exit 1; }
done
grep -q '^Name\[hu\]=' "$entry"
grep -q '^Comment\[hu\]=' "$entry"
grep -q '^Exec=pelmaron-desktop %f$' "$entry"
grep -q '^Icon=pelmaron$' "$entry"

# The validators are real: scripts/setup installs them, and a missing one is a failure.
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing (scripts/setup installs it)"; exit 1; }
done
report="$(desktop-file-validate "$entry" 2>&1)" || { echo "$report"; echo "FAILED: desktop entry"; exit 1; }
[ -z "$report" ] || { echo "$report"; echo "FAILED: the desktop entry has warnings"; exit 1; }
appstreamcli validate --no-net "$metainfo" || { echo "FAILED: AppStream metainfo"; exit 1; }
# The metainfo launches the installed entry.
grep -q '<launchable type="desktop-id">pelmaron.desktop</launchable>' "$metainfo"

# The help and version answers need no display.
"$prefix/bin/pelmaron-desktop" --version | grep -q '^Pelmaron '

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
