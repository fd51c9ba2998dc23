// SPDX-License-Identifier: GPL-3.0-or-later
// Program start: the command line, answered before any window, and a file given to open.
#include "app/CommandLine.h"

#include <QProcess>
#include <QtTest>

class AppTest : public QObject {
    Q_OBJECT

private slots:
    void parsesTheCommandLine_data();
    void parsesTheCommandLine();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void lostAnswerIsAFailure_data();
    void lostAnswerIsAFailure();
};

void AppTest::parsesTheCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("file");
    using Action = CommandLine::Action;
    QTest::newRow("nothing") << QStringList{} << int(Action::run) << QString();
    QTest::newRow("a file") << QStringList{"proba2.txt"} << int(Action::run) << "proba2.txt";
    QTest::newRow("help") << QStringList{"--help"} << int(Action::help) << QString();
    QTest::newRow("short help") << QStringList{"-h", "x.txt"} << int(Action::help) << QString();
    QTest::newRow("version") << QStringList{"--version"} << int(Action::version) << QString();
    QTest::newRow("unknown option") << QStringList{"--bogus"} << int(Action::error) << QString();
    QTest::newRow("two files") << QStringList{"a", "b"} << int(Action::error) << QString();
    QTest::newRow("Qt's options are Qt's")
        << QStringList{"-platform", "offscreen", "--style=Fusion", "-reverse", "a.txt"}
        << int(Action::run) << "a.txt";
    QTest::newRow("a file that looks like an option")
        << QStringList{"--", "-x.txt"} << int(Action::run) << "-x.txt";
}

void AppTest::parsesTheCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, file);
    const CommandLine command = parseCommandLine(arguments);
    QCOMPARE(int(command.action), action);
    QCOMPARE(command.file, file);
    QCOMPARE(command.error.isEmpty(), action != int(CommandLine::Action::error));
}

void AppTest::answersWithoutADisplay_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("help") << "--help" << 0 << "Használat: pelmaron [KAPCSOLÓ] [FÁJL]\n"
                          << "";
    QTest::newRow("version") << "--version" << 0 << "Pelmaron " PELMARON_VERSION "\n"
                             << "";
    QTest::newRow("unknown option")
        << "--bogus" << 2 << ""
        << "pelmaron: ismeretlen kapcsoló: --bogus (segítség: pelmaron --help)\n";
}

void AppTest::answersWithoutADisplay()
{
    QFETCH(QString, argument);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PELMARON_BINARY), {argument});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString printed = QString::fromUtf8(program.readAllStandardOutput());
    if (out.isEmpty())
        QVERIFY2(printed.isEmpty(), qPrintable(printed));
    else
        QVERIFY2(printed.startsWith(out), qPrintable(printed));
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), err);
}

void AppTest::lostAnswerIsAFailure_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("help") << QStringLiteral("--help");
    QTest::newRow("version") << QStringLiteral("--version");
}

void AppTest::lostAnswerIsAFailure()
{
    QFETCH(QString, argument);
    QProcess program;
    program.setStandardOutputFile(QStringLiteral("/dev/full"));
    program.start(QStringLiteral(PELMARON_BINARY), {argument});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY(program.exitCode() != 0);
}

QTEST_GUILESS_MAIN(AppTest)
#include "tst_app.moc"
