#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The folders of src/ are the layers. Fails when an include runs from a folder to one of a
# higher layer or to another folder of its own layer, when a folder has no layer, when a logic
# folder's file includes a Qt header that is not Qt Core's, or when the logic library and the
# logic folders do not hold the same sources.
#   layers.sh SRC QTCORE_HEADERS [LOGIC_SOURCES, separated by ;]
set -euo pipefail
src="$(cd "$1" && pwd)" core="$2"
IFS=';' read -ra logic_sources <<<"${3:-}"

# Lowest first. The logic library is the folders up to recovery; the window library follows.
declare -A rank=(
    [runtime]=0 [table]=1 [datafile]=2 [clipboard]=2 [analysis]=2 [recovery]=3
    [desktop]=4 [grid]=5 [sheet]=5 [history]=6 [ui]=7 [app]=8
)
highest_logic=3
faults=0
fault() {
    echo "$1"
    faults=$((faults + 1))
}

cd "$src"
for folder in */; do
    folder="${folder%/}"
    [ -n "${rank[$folder]+set}" ] || fault "$folder/: a folder with no layer"
done

while IFS= read -r file; do
    folder="${file%%/*}"
    [ -n "${rank[$folder]+set}" ] || continue
    own=${rank[$folder]}
    while IFS= read -r included; do
        target="${included%%/*}"
        [ "$target" = "$included" ] && continue # a generated header beside the file
        [ "$target" = "$folder" ] && continue
        [ -n "${rank[$target]+set}" ] || continue
        if [ "${rank[$target]}" -ge "$own" ]; then
            fault "$file includes $included: $target is not below $folder"
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
    if [ "$own" -le "$highest_logic" ]; then
        while IFS= read -r header; do
            [ -e "$core/$header" ] || fault "$file includes <$header>, which is not Qt Core's"
        done < <(sed -n 's/^#include <\(Q[A-Za-z]*\)>.*/\1/p' "$file")
    fi
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

# The logic library's sources, as CMake has them, against the logic folders' sources.
if [ ${#logic_sources[@]} -gt 0 ]; then
    declare -A listed=()
    for source in "${logic_sources[@]}"; do
        listed["${source#"$src"/}"]=1
    done
    while IFS= read -r file; do
        folder="${file%%/*}"
        [ -n "${rank[$folder]+set}" ] || continue
        if [ "${rank[$folder]}" -le "$highest_logic" ]; then
            [ -n "${listed[$file]+set}" ] || fault "$file is in a logic folder but not in the logic library"
        elif [ -n "${listed[$file]+set}" ]; then
            fault "$file is in the logic library but not in a logic folder"
        fi
    done < <(find . -name '*.cpp' | sed 's|^\./||' | sort)
fi

if [ "$faults" -gt 0 ]; then
    echo "$faults includes or sources break the layers"
    exit 1
fi
echo "every include runs to a lower layer"
