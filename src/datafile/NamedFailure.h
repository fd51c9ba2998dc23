// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "runtime/Codepage.h"
#include "runtime/Errors.h"

#include <QString>
#include <string>

// Runs a file command so that a failure names its file: "File not found" alone does not say
// which of the files the user has meant. The failure's own words stay first, as the error box
// has always shown them.
template <class Command> void namingFile(const QString &fileName, Command &&command)
{
    try {
        command();
    } catch (const EInOutError &failure) {
        throw EInOutError(std::string(failure.what()) + ": \"" + toCp1250(fileName) + '"');
    }
}
