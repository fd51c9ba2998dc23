// SPDX-License-Identifier: GPL-3.0-or-later
// Program start: the command line, answered before any window, and a file given to open.
#include "app/CommandLine.h"
#include "runtime/FileAccess.h"
#include "runtime/FileNames.h"

#include <QProcess>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

// Checks the program's command line in two ways: by calling parseCommandLine in this process, and
// by starting the built binary and reading its exit code and its streams. A slot ending in _data
// fills the rows that Qt Test hands to the slot of the same name, which fetches them by column
// name, so names and types must agree between the two. The slots share no state, since each starts
// its own process or makes its own folder. The main macro creates no GUI application, so the tests
// need no display themselves.
class AppTest : public QObject {
    Q_OBJECT

private slots:
    void parsesTheCommandLine_data();
    void parsesTheCommandLine();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void lostAnswerIsAFailure_data();
    void lostAnswerIsAFailure();
    void takesFileNamesByTheirBytes_data();
    void takesFileNamesByTheirBytes();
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
    // Help wins over the file beside it, and x.txt is then not reported as a file.
    QTest::newRow("short help") << QStringList{"-h", "x.txt"} << int(Action::help) << QString();
    QTest::newRow("version") << QStringList{"--version"} << int(Action::version) << QString();
    QTest::newRow("unknown option") << QStringList{"--bogus"} << int(Action::error) << QString();
    QTest::newRow("two files") << QStringList{"a", "b"} << int(Action::error) << QString();
    // offscreen is the value of -platform. A parser that missed this would count it as a file, and
    // a.txt would become a second one, which is an error.
    QTest::newRow("Qt's options are Qt's")
        << QStringList{"-platform", "offscreen", "--style=Fusion", "-reverse", "a.txt"}
        << int(Action::run) << "a.txt";
    QTest::newRow("a Qt option with its value joined takes no other")
        << QStringList{"--style=Fusion", "a.txt"} << int(Action::run) << "a.txt";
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
    // The error text has to be there exactly when the action is error, so a stray text on a good
    // command line fails as well.
    QCOMPARE(command.error.isEmpty(), action != int(CommandLine::Action::error));
}

void AppTest::answersWithoutADisplay_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("exitCode");
    // out is compared only as a beginning, so a row gives the first line alone; err is compared
    // whole.
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("help") << "--help" << 0 << "Használat: pelmaron [KAPCSOLÓ] [FÁJL]\n"
                          << "";
    QTest::newRow("version") << "--version" << 0 << "Pelmaron " PELMARON_VERSION "\n"
                             << "";
    QTest::newRow("unknown option")
        << "--bogus" << 2 << ""
        << "pelmaron: ismeretlen kapcsoló: --bogus (bővebben: pelmaron --help)\n";
}

void AppTest::answersWithoutADisplay()
{
    QFETCH(QString, argument);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these gone no display can be found. A QT_QPA_PLATFORM set for the test run would
    // otherwise let the program open a window unnoticed.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PELMARON_BINARY), {argument});
    // Also false when the program could not be started; a program that sits in its event loop
    // fails here after 30 seconds.
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString printed = QString::fromUtf8(program.readAllStandardOutput());
    // Any text starts with the empty string, so startsWith would accept whatever was printed;
    // emptiness needs its own check.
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
    // /dev/full opens normally but fails each write as a full disk does. Buffered output may meet
    // that failure only when it is flushed.
    program.setStandardOutputFile(QStringLiteral("/dev/full"));
    program.start(QStringLiteral(PELMARON_BINARY), {argument});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY(program.exitCode() != 0);
}

void AppTest::takesFileNamesByTheirBytes_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    // 0xE1 announces a three-byte UTF-8 sequence, but s cannot continue it, so that one byte is
    // replaced and s stays.
    QTest::newRow("Latin-2") << QByteArray("r\xe1s.txt") << QStringLiteral("r\uFFFDs.txt");
    QTest::newRow("UTF-8") << QByteArray("r\xc3\xa1s.txt") << QStringLiteral("rás.txt");
    QTest::newRow("UTF-8 cut short") << QByteArray("r\xc3.txt") << QStringLiteral("r\uFFFD.txt");
    // Read as UTF-8 these bytes would give U+DC80, half of a surrogate pair, which UTF-8 forbids;
    // each of the three bytes is replaced by itself.
    QTest::newRow("an encoded surrogate")
        << QByteArray("a\xed\xb2\x80") << QStringLiteral("a\uFFFD\uFFFD\uFFFD");
    QTest::newRow("a code past Unicode")
        << QByteArray("\xf4\x90\x80\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD");
    QTest::newRow("a character outside the BMP, then a stray byte")
        << QByteArray("\xf0\x9f\x90\xb6\xb2") << QStringLiteral("\U0001F436\uFFFD");
    // No two neighbours here form a character: the continuation bytes come first, and a lead byte
    // is followed by another byte from 0xC0 up. So 128 bytes give 128 replacements.
    QTest::newRow("every byte from 0x80") << [] {
        QByteArray all;
        for (int byte = 0x80; byte <= 0xFF; ++byte)
            all += static_cast<char>(byte);
        return all;
    }() << QString(0x80, QChar::ReplacementCharacter);
}

// A file name from the command line is the file's bytes, whatever their encoding: it opens, and
// a message shows what cannot be read as U+FFFD.
void AppTest::takesFileNamesByTheirBytes()
{
#ifdef Q_OS_WIN
    QSKIP(
        "a POSIX file name is bytes, which a name from an old disk keeps; a Windows one is UTF-16");
#endif
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    QTemporaryDir folder;
    // The name is joined as bytes; passing it through a QString would already decode it.
    const QByteArray path = QFile::encodeName(folder.path()) + '/' + name;
    const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(file >= 0);
    QCOMPARE(::write(file, "adat", 4), 4);
    QCOMPARE(::close(file), 0);

    // The full round trip: bytes to QString, through the parser, and back to the same bytes below.
    // The path is absolute, so it cannot look like an option.
    const CommandLine command = parseCommandLine({fileNameFromBytes(path)});
    QCOMPARE(int(command.action), int(CommandLine::Action::run));
    QCOMPARE(fileNameBytes(command.file), path);
    QCOMPARE(readWholeFile(command.file), std::string("adat"));
    QCOMPARE(shownFileName(command.file), folder.path() + u'/' + shown);
}

QTEST_GUILESS_MAIN(AppTest)
#include "tst_app.moc"
