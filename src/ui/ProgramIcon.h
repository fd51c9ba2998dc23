#pragma once

#include <QIcon>

// The program's own icon, for both windows; built into the program, so it shows whether the
// icon theme has it installed or not.
inline QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/pelmaron-%1.png").arg(size), QSize(size, size));
    return icon;
}
