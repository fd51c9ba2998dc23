// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. With no arguments the program starts as always; a file
// name opens that file once the window is shown, as Fájl ▸ Megnyitás would.
struct CommandLine {
    enum class Action { run, help, version, error, examine, pdf };
    Action action = Action::run;
    QString file;      // run: the file to open, if any; examine, pdf: the file to read
    QString error;     // error: one line for standard error
    bool json = false; // examine: one JSON object instead of lines
    QString output;    // pdf: the score sheet's file
};

// The arguments without the program's name. Qt's own options (-platform, -style, ...) are
// left to Qt.
CommandLine parseCommandLine(const QStringList &arguments);

QString usageText();
QString versionText();
