// SPDX-License-Identifier: GPL-3.0-or-later
// The error box and the file dialogs of the window library.
#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "runtime/Convert.h"
#include "runtime/Errors.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QProcess>
#include <QTimer>
#include <QtTest>

// Two kinds of dialog are used here. A ScriptedDialogScope answers at once and records what was
// asked; makeQtDialogHost opens real Qt dialogs that block, so a timer started beforehand has to
// answer them.
class RuntimeWindowTest : public QObject {
    Q_OBJECT

private slots:
    void errorBoxText();
    void errorBoxOkReturnsToTheCaller();
    void errorBoxCancelEndsTheProgramWithCodeZero();
    void errorBoxEscapeAndCloseActAsOk_data();
    void errorBoxEscapeAndCloseActAsOk();
    void fileDialogsListEachFilterOnce();
    void fileDialogsShowEachTypeOnce_data();
    void fileDialogsShowEachTypeOnce();
};

void RuntimeWindowTest::errorBoxText()
{
    // The leading :: picks the free function over this test method of the same name. A message
    // without a full stop gets one, while "Disk full." below keeps its single one.
    QCOMPARE(::errorBoxText(QStringLiteral("\"5a\" is an invalid integer")),
             QStringLiteral("\"5a\" is an invalid integer.\n\n"
                            "Press Ok to ignore and risk data corruption.\n"
                            "Press Cancel to kill the program."));
    QVERIFY(::errorBoxText(QStringLiteral("Disk full.")).startsWith(u"Disk full.\n\n"));
}

void RuntimeWindowTest::errorBoxOkReturnsToTheCaller()
{
    ScriptedDialogScope dialogs;
    int reached = 0;
    guarded([&] {
        // Byte F5 is "ő" in code page 1250. It is no digit, so the conversion throws, and the box
        // must show the letter rather than the raw byte.
        StrToInt("\xF5");
        ++reached;
    });
    ++reached;
    QCOMPARE(reached, 1); // the handler stops at the failure, its caller goes on
    QCOMPARE(dialogs->errors.size(), 1);
    QVERIFY(dialogs->errors[0].startsWith(QStringLiteral("\"ő\" is an invalid integer.")));
}

void RuntimeWindowTest::errorBoxCancelEndsTheProgramWithCodeZero()
{
    QProcess probe;
    // Cancel ends the whole process, so it is tried in a second run of this same program; main
    // sees the argument and plays the part.
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--cancel-probe")});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    // The probe returns 3 if it outlives the Cancel, so 0 can't come from that path.
    QCOMPARE(probe.exitCode(), 0);
    QVERIFY(!probe.readAllStandardOutput().contains("survived"));
}

void RuntimeWindowTest::errorBoxEscapeAndCloseActAsOk_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("close control") << false;
}

void RuntimeWindowTest::errorBoxEscapeAndCloseActAsOk()
{
    QFETCH(bool, escape);
    const auto host = makeQtDialogHost();
    QTimer answer;
    // errorBox blocks until answered, so the answer comes from this timer, which fires in the
    // box's event loop. It tries every 10 ms until a modal widget is up, then stops itself so that
    // only one answer is given.
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        answer.stop();
        if (escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    });
    answer.start(10);
    // True is the answer for Ok, so the program goes on after either way of dismissing the box.
    QVERIFY(host->errorBox(QStringLiteral("Pelmaron"), QStringLiteral("Disk full.")));
}

void RuntimeWindowTest::fileDialogsListEachFilterOnce()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.megnyitasmenu->trigger();
    form.mentesmenu->trigger();
    // Open is triggered first and save second, which makes their filters entries 0 and 1 below. A
    // dialog that never came up yields an empty filter there and fails the comparison.
    QCOMPARE(qtFileFilter(dialogs->dialogFilters.value(0)),
             QStringLiteral("Szöveg (*.txt) (*.txt);;Minden fájl (*)"));
    QCOMPARE(qtFileFilter(dialogs->dialogFilters.value(1)),
             QStringLiteral("szöveg (txt) (*.txt);;Minden fájl (*)"));
}

void RuntimeWindowTest::fileDialogsShowEachTypeOnce_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("pattern");
    // The filter alternates label and pattern, split by "|". The list must show the labels alone,
    // without a second "(*.txt)", and the first type's pattern must be the one in force.
    QTest::newRow("open") << false << "Szöveg (*.txt)|*.txt|Minden fájl|*"
                          << QStringList{"Szöveg (*.txt)", "Minden fájl"} << "*.txt";
    QTest::newRow("save") << true << "szöveg (txt)|*.txt|Minden fájl|*"
                          << QStringList{"szöveg (txt)", "Minden fájl"} << "*.txt";
}

// What the user reads in the Qt dialog's type list, and what it filters by.
void RuntimeWindowTest::fileDialogsShowEachTypeOnce()
{
    QFETCH(bool, save);
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    QFETCH(QString, pattern);
    const auto host = makeQtDialogHost();
    QStringList types;
    QStringList filteredBy;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        // The cast gives null for anything but a Qt file dialog, and the timer then keeps trying.
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        // The combo box is found by the name Qt gives it inside its own dialog. Were it not found,
        // the list would stay empty and the comparison below would fail.
        if (const auto *list = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < list->count(); ++i)
                types << list->itemText(i);
        if (const auto *files = dialog->findChild<QFileSystemModel *>())
            filteredBy = files->nameFilters();
        dialog->reject();
    });
    answer.start(10);
    const WorkingFolder folder;
    // Either call returns only after the timer has rejected the dialog, which counts as no name
    // chosen.
    const auto name = save ? host->saveFileName(QStringLiteral("t"), filter, folder.path({}))
                           : host->openFileName(QStringLiteral("t"), filter, folder.path({}));
    QVERIFY(!name);
    QCOMPARE(types, shown);
    QCOMPARE(filteredBy, QStringList{pattern});
}

// With --cancel-probe the test program answers an error box with Cancel and must not live on.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Handled before QtTest sees the arguments, since it would refuse an option it doesn't know.
    if (argc > 1 && QByteArray(argv[1]) == "--cancel-probe") {
        ScriptedDialogScope dialogs;
        dialogs->answerOk = false;
        // The box comes up inside guarded, which must not return after Cancel; the two lines below
        // report it if it does.
        guarded([] { throw EInOutError("File not found"); });
        std::puts("survived");
        return 3;
    }
    RuntimeWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_runtime_window.moc"
