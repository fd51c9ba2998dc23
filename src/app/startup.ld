/* SPDX-License-Identifier: GPL-3.0-or-later */
/* The pieces of code that every start calls into and that lld would put after all of the
   program's functions, the C library's entry and exit stubs and the call table of the shared
   libraries, go before them instead, beside the start's own code that the compiler's list
   (startup.gcc.order, startup.clang.order) puts first: at the far end, they alone took in
   48 KiB more of the program file. */
SECTIONS
{
  .init : { KEEP (*(SORT_NONE(.init))) }
  .fini : { KEEP (*(SORT_NONE(.fini))) }
  .plt : { *(.plt) *(.iplt) }
}
INSERT BEFORE .text;
