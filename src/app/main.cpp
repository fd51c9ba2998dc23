#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <csignal>

int main(int argc, char *argv[])
{
    // A file size limit makes a save fail with "Disk full" instead of killing the program
    // with the table.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication::setApplicationName(QStringLiteral("Pelmaron"));
    QApplication application(argc, argv);

    // Qt's own dialogs and buttons speak Hungarian like the rest of the program.
    QTranslator qtTranslations;
    if (qtTranslations.load(QLocale(QLocale::Hungarian), QStringLiteral("qtbase"),
                            QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);

    TForm1 Form1;
    TForm2 Form2;
    Form1.setHelpWindow(&Form2);
    // The program ends with the main window, whether the help window is open or not.
    Form2.setAttribute(Qt::WA_QuitOnClose, false);

    Form1.show();
    return QApplication::exec();
}
