// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Batch.h"
#include "app/CommandLine.h"
#include "app/QtTranslations.h"
#include "desktop/Colors.h"
#include "desktop/Dialogs.h"
#include "runtime/FileNames.h"
#include "runtime/SystemCalls.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace {

// False when the text could not be written whole (a closed or full output). In UTF-8, as the
// answers of --examine are.
bool print(std::FILE *stream, const QString &text)
{
    const bool written = std::fputs(text.toUtf8().constData(), stream) >= 0;
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

} // namespace

int main(int argc, char *argv[])
{
    // Help, the version and a wrong option are answered before any window or display is needed.
    // A file name is taken by its bytes, whatever their encoding.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << fileNameFromBytes(argv[i]);
    const CommandLine command = parseCommandLine(arguments);
    // The window needs no console; only the answers without one are written to it.
    if (command.action != CommandLine::Action::run)
        sys::useStartingConsole();
    switch (command.action) {
    case CommandLine::Action::help:
        return print(stdout, usageText()) ? 0 : 1;
    case CommandLine::Action::version:
        return print(stdout, versionText()) ? 0 : 1;
    case CommandLine::Action::error:
        print(stderr, command.error + u'\n');
        return 2;
    case CommandLine::Action::examine:
        return examineFile(command);
    case CommandLine::Action::pdf:
        return writeScoreSheet(argc, argv, command);
    case CommandLine::Action::run:
        break;
    }

    // A file size limit makes a save fail with "Disk full" instead of killing the program
    // with the table.
    sys::keepRunningOverSizeLimits();

    QApplication::setApplicationName(QStringLiteral("Pelmaron"));
    QApplication::setDesktopFileName(QStringLiteral("pelmaron"));
    QApplication application(argc, argv);
    // The message boxes and file dialogs take the program's light colours too.
    QApplication::setPalette(lightPalette());

    TForm1 Form1;
    TForm2 Form2;
    Form1.setHelpWindow(&Form2);
    // The program ends with the main window, whether the help window is open or not.
    Form2.setAttribute(Qt::WA_QuitOnClose, false);

    // Qt's own dialogs and buttons speak Hungarian like the rest of the program. Building the
    // windows asks Qt for none of its texts but the names of the modifier keys, while it reads
    // the shortcuts, which Qt reads in English too; so the catalog is installed only now, and
    // is read when first asked (for a menu's shortcuts, a message box's buttons).
    QtTranslations qtTranslations;
    QApplication::installTranslator(&qtTranslations);

    Form1.show();
    Form1.keepRecoveryCopies();
    if (!command.file.isEmpty()) {
        // Once the window is up, so that a failure's error box stands over it.
        QTimer::singleShot(0, &Form1, [&Form1, &command] {
            guarded([&] { Form1.megnyitas(&Form1, command.file); });
        });
    }
    return QApplication::exec();
}
