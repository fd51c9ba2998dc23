// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct CommandLine;

// The answers the command line gives without a window. Each gives the exit code: 0 when it
// answered, 1 when the file could not be read, a score is no integer or the output failed, with
// one line on standard error.

// --examine [--json] FILE: the verdict and the whole answer on standard output, UTF-8.
int examineFile(const CommandLine &command);

// --pdf OUT FILE: the score sheet, drawn without a screen.
int writeScoreSheet(int &argc, char **argv, const CommandLine &command);
