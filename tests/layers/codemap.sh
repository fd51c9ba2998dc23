#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's code map names every source, header and script of src/, tests/, bench/ and fuzz/,
# by its name without the extension, so that a file added without a word in the map fails here.
#   codemap.sh ROOT
set -euo pipefail
cd "$1"
map="$(sed -n '/^## Code map/,/^## /p' README.md)"
missing=0
while IFS= read -r file; do
    name="$(basename "$file")"
    name="${name%.*}"
    if ! grep -qw -- "$name" <<<"$map"; then
        echo "$file: not in the README's code map"
        missing=$((missing + 1))
    fi
done < <(find src tests bench fuzz -type f | grep -E '\.(cpp|h|sh|ui|order|ld)$|/run$' | sort)
[ "$missing" -eq 0 ] && echo "the code map names every file"
[ "$missing" -eq 0 ]
