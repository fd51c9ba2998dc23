// SPDX-License-Identifier: GPL-3.0-or-later
// The answers the program gives to scripts without a window: --examine, --examine --json and
// --pdf, run as a script runs them, with no display at all.
#include "TestFiles.h"
#include "runtime/Codepage.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What one run of the program left behind. The code -1 stands for a run that crashed, did not
// start or did not end in time; no row expects it, so such a run fails the comparison of codes.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The answer goes to standard output, or to the file output names.
Run pelmaron(const QStringList &arguments, const QString &output = {})
{
    QProcess program;
    // Once redirected, standard output can no longer be read through the process, so out stays
    // empty in the result.
    if (!output.isEmpty())
        program.setStandardOutputFile(output);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A display inherited from the tester's session would hide an answer that wrongly depends on
    // one.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // Whatever the locale, the answer is UTF-8.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PELMARON_BINARY), arguments);
    // On a timeout the process is still running; QProcess kills it when program is destroyed on
    // return.
    if (!program.waitForFinished(60000))
        return {};
    // exitCode means nothing after a crash, so it is read only after a normal exit.
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

const QString proba1 = QStringLiteral(DATA_DIR "/proba1.txt");

} // namespace

// Each test runs the binary through pelmaron() and checks its exit code and its streams. Across
// the rows the codes keep one meaning: 0 for an answer given, 1 for a file or an output that
// failed, 2 for a command line that makes no sense. A script can rely on that split, so a new
// refusal has to fit into it.
class BatchTest : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void refusesWithOneLine_data();
    void refusesWithOneLine();
    void writesTheSheet_data();
    void writesTheSheet();
    void lostAnswerIsAFailure_data();
    void lostAnswerIsAFailure();
};

void BatchTest::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    // Kis Bodri is absent from the unbeaten dogs because Bodri beats it in everything; the other
    // three are beaten by nobody, though two of them beat nobody either.
    QTest::newRow("lines") << QStringList{"--examine", proba1}
                           << "Van olyan kutya, amelyik mindenben jobb valamelyik másiknál.\n"
                              "Legyőzetlen kutyák: Bodri, Morzsa, Füles\n"
                              "Bodri jobb, mint: Kis Bodri\n"
                              "Kis Bodri egyik kutyánál sem jobb mindenben\n"
                              "Morzsa egyik kutyánál sem jobb mindenben\n"
                              "Füles egyik kutyánál sem jobb mindenben\n";
    QTest::newRow("json") << QStringList{"--examine", "--json", proba1}
                          << "{\"verdict\": \"Van olyan kutya, amelyik mindenben jobb valamelyik "
                             "másiknál.\", \"found\": true, \"pairs\": [[\"Bodri\", \"Kis "
                             "Bodri\"]], \"unbeaten\": [\"Bodri\", \"Morzsa\", \"Füles\"]}\n";
    // The order of the two options must not matter. With no pair found, all four dogs of the file
    // count as unbeaten.
    QTest::newRow("json first")
        << QStringList{"--json", "--examine", QStringLiteral(DATA_DIR "/proba2.txt")}
        << "{\"verdict\": \"Nincs egyetlen olyan kutya se, amelyik mindenben jobb valamelyik "
           "másiknál.\", \"found\": false, \"pairs\": [], \"unbeaten\": [\"Bundás\", "
           "\"Csöpi\", \"Pöttyös\", \"Vahúr\"]}\n";
}

void BatchTest::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    const Run run = pelmaron(arguments);
    // Checked before the exit code, since the message of a failed run tells more than its number.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, out);
}

void BatchTest::refusesWithOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Empty bytes mean that no file is written at all, so a row cannot ask for an empty file.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    // One criterion, two dogs: Bodri's 5 is fine and the x of Füles is not an integer, so the
    // message has to name dog 2 and the criterion Szőr.
    const QByteArray badScore =
        toCp1250(QStringLiteral("{PARAMÉTEREK}\r\n1\r\n2\r\n{SZEMPONTOK}\r\n"
                                "Szőr 1 9\r\n{KUTYÁK}\r\nBodri 5\r\n"
                                "Füles x\r\n"))
            .c_str();
    // Both options read the data file, and both must refuse it in the same words.
    for (const char *option : {"--examine", "--pdf"}) {
        QStringList arguments{QString::fromLatin1(option)};
        // --pdf needs the name of its output before the data file, which the test appends last.
        if (QByteArray(option) == "--pdf")
            arguments << QStringLiteral("pontlap.pdf");
        QTest::addRow("%s, a score that is no integer", option)
            << arguments << badScore << 1
            << "pelmaron: Nem egész pontszám: 2. kutya („Füles”), „Szőr” szempont: „x”.\n";
        // FILE is a placeholder that the test replaces with the real path, known only once the
        // folder exists.
        QTest::addRow("%s, no file", option)
            << arguments << QByteArray() << 1 << "pelmaron: FILE: File not found\n";
    }
    // The file exists here and in the next rows with x, so a missing file cannot be what is
    // refused.
    QTest::newRow("json alone") << QStringList{"--json"} << QByteArray("x") << 2
                                << "pelmaron: a --json csak a --examine mellett adható meg "
                                   "(segítség: pelmaron --help)\n";
    // The one name given is the PDF's.
    QTest::newRow("pdf without the data file")
        << QStringList{"--pdf"} << QByteArray() << 2
        << "pelmaron: a --examine és a --pdf mellé egy adatfájl kell (segítség: pelmaron "
           "--help)\n";
    QTest::newRow("pdf= without a name")
        << QStringList{"--pdf="} << QByteArray("x") << 2
        << "pelmaron: a --pdf után a PDF-fájl neve következik (segítség: pelmaron --help)\n";
    QTest::newRow("examine and pdf")
        << QStringList{"--examine", "--pdf", "pontlap.pdf"} << QByteArray("x") << 2
        << "pelmaron: a --examine és a --pdf közül egyszerre csak egy adható meg (segítség: "
           "pelmaron --help)\n";
}

void BatchTest::refusesWithOneLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, file);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    WorkingFolder folder;
    const QString path = folder.path(QStringLiteral("verseny.txt"));
    if (!file.isEmpty())
        QVERIFY(writeBytes(path, file));
    // The data file's path ends every command line, whatever the row holds.
    arguments << path;
    // The loop takes references to change the list itself. The PDF's bare name becomes a path in
    // the test's folder, where its absence is checked at the end.
    for (QString &argument : arguments)
        if (argument == u"pontlap.pdf")
            argument = folder.path(argument);
    const Run run = pelmaron(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // replace changes the string it is called on, hence the copy of err.
    QCOMPARE(run.err, QString(err).replace(QStringLiteral("FILE"), path));
    QCOMPARE(run.out, QString());
    // A refused run must not leave a PDF behind, not even an empty one.
    QVERIFY(!QFile::exists(folder.path(QStringLiteral("pontlap.pdf"))));
}

void BatchTest::writesTheSheet_data()
{
    QTest::addColumn<bool>("joined");
    QTest::newRow("--pdf FILE") << false;
    QTest::newRow("--pdf=FILE") << true;
}

void BatchTest::writesTheSheet()
{
    QFETCH(bool, joined);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("pontlap.pdf"));
    const Run run = pelmaron(joined ? QStringList{QStringLiteral("--pdf=") + pdf, proba1}
                                    : QStringList{QStringLiteral("--pdf"), pdf, proba1});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QString());
    // A PDF file begins with this signature; the content beyond it is not examined.
    QVERIFY(fileBytes(pdf).startsWith("%PDF-"));
    // The PDF has to be the only file, so a temporary file left beside it fails the test.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"pontlap.pdf"});
}

void BatchTest::lostAnswerIsAFailure_data()
{
    // Both forms of the answer are tried, as lines and as JSON.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("lines") << QStringList{"--examine", proba1};
    QTest::newRow("json") << QStringList{"--examine", "--json", proba1};
}

// An answer that a full disk swallows is no answer: the script must hear of it.
void BatchTest::lostAnswerIsAFailure()
{
    QFETCH(QStringList, arguments);
    const Run run = pelmaron(arguments, QStringLiteral("/dev/full"));
    // The data file itself is good, so the 1 can come only from the output that failed.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^pelmaron: [^\n]+\n$")).match(run.err).hasMatch(),
             qPrintable(run.err));
}

QTEST_GUILESS_MAIN(BatchTest)
#include "tst_batch.moc"
