// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "runtime/SafeSave.h"
#include "runtime/SystemCalls.h"

#include <QFile>
#include <QString>
#include <cerrno>
#include <string_view>
#include <unistd.h>

// Where the save that leaves a copy puts it.
enum class CopyPlace { beside, stateFolder };

// The copy an interrupted save leaves of the file, or an empty text: a save written in place
// (beside a second name of the file) whose write and putting back both fail keeps its copy, as
// one killed in its write would. For the state folder, the file's own folder refuses the copy
// (the first new file, after the file itself is opened).
inline QString copyLeftOf(const QString &target, CopyPlace place = CopyPlace::beside)
{
    const QByteArray path = QFile::encodeName(target);
    const QByteArray second = path + ".second";
    if (::link(path.constData(), second.constData()) != 0)
        return {};
    int writes = 0, opens = 0;
    sys::setFaultHook([&](const char *call) {
        const std::string_view name(call);
        if (place == CopyPlace::stateFolder && name == "open" && ++opens == 2)
            return EACCES;
        return name == "pwrite" && ++writes >= 2 ? EIO : 0;
    });
    QString copy;
    try {
        writeWholeFile(target, "new table\r\n");
    } catch (const SaveFailure &failure) {
        if (!failure.backups.empty())
            copy = QFile::decodeName(QByteArray::fromStdString(failure.backups.front()));
    }
    sys::setFaultHook(nullptr);
    ::unlink(second.constData());
    return copy;
}
