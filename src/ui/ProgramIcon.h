// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The program's own icon, for both windows; built into the program, so it shows whether the
// icon theme has it installed or not. Only the sizes of window decorations and task lists:
// a window hands all of them to the window manager when it is shown, and the desktop's menus
// take the larger ones from the installed icon theme.
// Its pictures are read once a run, whichever window asks first, and shared by both.
inline const QIcon &programIcon()
{
    static const QIcon icon = [] {
        QIcon read;
        for (const int size : {16, 22, 24, 32, 48, 64})
            read.addFile(QStringLiteral(":/icons/pelmaron-%1.png").arg(size), QSize(size, size));
        return read;
    }();
    return icon;
}
