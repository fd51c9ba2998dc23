// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The folder of the files shipped with an installed program: share/pelmaron beside the folder
// the program lies in (prefix/bin gives prefix/share/pelmaron).
QString installedDataFolder(const QString &programFolder);

// The path to read a shipped file (the help text, a test data file) by. The working folder
// comes first, so a user's own copy wins; else the installed copy beside the program, found
// from the program's own location and never from PATH. Where neither is there, the name
// itself, so that the failure is the one a missing file in the working folder gives.
QString shippedFilePath(const QString &name, const QString &programFolder);

// The same for the running program (QCoreApplication::applicationDirPath()).
QString shippedFilePath(const QString &name);
