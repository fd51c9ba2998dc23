#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the PNG sizes of the icon from pelmaron.svg (needs rsvg-convert, Debian's
# librsvg2-bin). The PNGs are kept in the repository, so building needs no renderer.
set -e
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" pelmaron.svg -o "pelmaron-$size.png"
done
