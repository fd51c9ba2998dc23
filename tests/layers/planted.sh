#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layer check catches what it is for: in a copy of src/, a header of the cell table that
# includes the main window, and an examination header that includes a Qt Gui class.
#   planted.sh SRC QTCORE_HEADERS
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT
cp -r "$1/." "$copy"
echo '#include "ui/Unit1.h"' >>"$copy/table/Heading.h"
echo '#include <QColor>' >>"$copy/analysis/Examination.h"
if said="$("$here/layers.sh" "$copy" "$2")"; then
    echo "the layer check passed a planted upward include"
    exit 1
fi
echo "$said"
grep -q 'table/Heading.h includes ui/Unit1.h' <<<"$said"
grep -q "analysis/Examination.h includes <QColor>" <<<"$said"
