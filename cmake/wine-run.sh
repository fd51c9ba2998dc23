#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's CMAKE_CROSSCOMPILING_EMULATOR (cmake/mingw-w64-x86_64.cmake): runs a
# Windows program under Wine as ctest asks, with what it needs to start there.
#   wine-run.sh DLL_FOLDERS PROGRAM [ARGUMENT...]
# DLL_FOLDERS, host folders parted by ':', hold the DLLs it loads (Qt's, MinGW's runtime), which
# Windows looks for on PATH, and so Wine on WINEPATH. Each QT_* variable (a test's
# QT_QPA_PLATFORM=offscreen) is handed on as WINEQT_*, the only way Wine passes it to the program;
# wine_test_environment (packaging/windows/wine-prefix.sh) adds what a Qt test needs under Wine.
# Without a WINEPREFIX of the caller's, the program runs in a prefix of the Windows build's cache,
# made at the first run (packaging/windows/wine-prefix.sh), whose server stays a minute after
# the last program so that the next test starts at once.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=packaging/windows/wine-prefix.sh
source "$here/../packaging/windows/wine-prefix.sh"

dll_path=""
IFS=: read -ra dll_folders <<<"$1"
shift
for folder in "${dll_folders[@]}"; do
    [ -n "$folder" ] && dll_path+="$(wine_path "$folder");"
done
export WINEPATH="$dll_path${WINEPATH:-}"

while IFS= read -r name; do
    export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_' || true)

if [ -n "${WINEPREFIX:-}" ]; then
    wine_test_environment
else
    wine_prefix "${PELMARON_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pelmaron-windows}/wine" 60
fi
exec wine "$@"
