#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's code that a start runs is linked first (the compiler's list,
# src/app/startup.gcc.order or startup.clang.order): in the program's functions by address, the
# listed ones all come within the first few past their own number, and the list still names the
# functions of this build. A line starting with # is a comment, for the linker too.
#
#   startup_first.sh PROGRAM LIST
nm -n --defined-only "$1" | awk -v list="$2" '
    BEGIN { while ((getline name < list) > 0) if (name !~ /^#/) { listed[name] = 1; wanted++ } }
    $2 ~ /^[tTwW]$/ { seen++; if ($3 in listed) { found++; last = seen } }
    END {
        if (found < wanted * 0.9) {
            printf "only %d of the %d functions listed are in the program: ", found, wanted
            print "write the list anew with bench/startup-order.sh"
            exit 1
        }
        if (last > found + 64) {
            printf "the last of the %d listed functions is function %d of %d: ", found, last, seen
            print "the list was not used"
            exit 1
        }
        printf "%d listed functions, all among the first %d of %d\n", found, last, seen
    }'
