// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/PrintModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

// Where the module stands, from the program's folder: in the installed module folder, beside the
// program in a build folder, and one folder up for the test and benchmark programs of a build.
QStringList moduleFolders()
{
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.filePath(QStringLiteral(PELMARON_MODULE_FOLDER)), program.path(),
            program.filePath(QStringLiteral(".."))};
}

PrintModule load()
{
    QLibrary library;
    QString failure; // the installed module's, which a user's program looks for
    for (const QString &folder : moduleFolders()) {
        library.setFileName(QDir(folder).filePath(QStringLiteral(PELMARON_PRINT_MODULE)));
        if (library.load()) {
            // Never unloaded: Qt Print Support stays for as long as the program runs.
            PrintModule module{
                reinterpret_cast<PrintSheetFunction>(library.resolve(printSheetSymbol)),
                reinterpret_cast<PreviewSheetFunction>(library.resolve(previewSheetSymbol)),
                {}};
            if (!module.print || !module.preview)
                module = {nullptr, nullptr, library.errorString()};
            return module;
        }
        if (failure.isEmpty())
            failure = library.errorString();
    }
    return {nullptr, nullptr, failure};
}

} // namespace

const PrintModule &printModule()
{
    static const PrintModule module = load();
    return module;
}
