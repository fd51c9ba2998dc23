// SPDX-License-Identifier: GPL-3.0-or-later
// The program without its printing module, as after the module was deleted from an install:
// Nyomtatás… and Nyomtatási kép… say that printing cannot be done and why, and the window goes
// on as before. This test program is built in a folder of its own, where no module is found.
#include "FormHelpers.h"
#include "ScriptedDialogs.h"

#include <QtTest>

class NoPrintModuleTest : public QObject {
    Q_OBJECT

private slots:
    void printingSaysWhyItCannot_data();
    void printingSaysWhyItCannot();

private:
    ScriptedDialogScope dialogs;
};

void NoPrintModuleTest::printingSaysWhyItCannot_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Nyomtatás…") << QStringLiteral("nyomtatasmenu");
    QTest::newRow("Nyomtatási kép…") << QStringLiteral("nyomtatasikepmenu");
}

void NoPrintModuleTest::printingSaysWhyItCannot()
{
    QFETCH(QString, action);
    MainWindow form;
    form.show();
    dialogs->messages.clear();
    findControl<QAction>(form, action.toLatin1().constData())->trigger();
    QCOMPARE(dialogs->messages.size(), 1);
    const QString said = dialogs->messages.front();
    const QString start = QStringLiteral("A nyomtatás nem érhető el: ");
    QVERIFY2(said.startsWith(start), qPrintable(said));
    // The reason names the module looked for.
    QVERIFY2(said.contains(QStringLiteral("pelmaron_print")), qPrintable(said));
    QCOMPARE(dialogs->errors, QStringList());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(form.isVisible());
}

QTEST_MAIN(NoPrintModuleTest)
#include "tst_no_print_module.moc"
