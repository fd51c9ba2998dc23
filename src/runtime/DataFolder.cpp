// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Locates shipped files by testing the name as given and then the installed folder; the
// one-argument form only supplies the program's folder.
QString installedDataFolder(const QString &programFolder)
{
    // The ".." is resolved in the text alone: "/opt/x/bin" gives "/opt/x/share/pelmaron".
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/pelmaron"));
}

QString shippedFilePath(const QString &name, const QString &programFolder)
{
    if (QFileInfo::exists(name) || programFolder.isEmpty())
        return name;
    const QString installed = QDir(installedDataFolder(programFolder)).filePath(name);
    return QFileInfo::exists(installed) ? installed : name;
}

QString shippedFilePath(const QString &name)
{
    // Without an application object there is no program folder to go by.
    return shippedFilePath(
        name, QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}
