/*
 * Checks the text format of dog tables and the form actions that load and save it. The format
 * tests call formatDataFile and parseDataFile directly, on random tables and on fixture files. The
 * form tests queue file names in a ScriptedDialogScope, trigger a menu action or button of TForm1,
 * then compare the grid, the label and the recorded messages and errors. The scope has to exist
 * before an action is triggered, because it supplies the dialogs' answers and records what they
 * show. Tests of the slot buttons also need a WorkingFolder, since names such as proba2.txt are
 * relative to the current folder.
 */
#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "datafile/DataFile.h"
#include "runtime/Errors.h"
#include "runtime/FileAccess.h"
#include "runtime/TextFile.h"
#include "table/Heading.h"

#include <QLabel>
#include <QRadioButton>
#include <QtTest>
#include <array>
#include <csignal>
#include <random>
#include <sys/resource.h>

using namespace std::string_literals;
using datafile::formatDataFile;
using datafile::parseDataFile;

// Lets QVariant hold a CellTable, which addColumn and QFETCH need for the expected tables in
// readsFixtures.
Q_DECLARE_METATYPE(CellTable)

namespace {

// Fills column 0 with criterion headings and row 0 with dog names. Scores and limits are single
// digits, because the file format holds one character for each. The fixed seed lets a failing
// table be built again.
CellTable randomTable(int criteria, int dogs, unsigned seed)
{
    // The empty name stands last so that pick(5) leaves it out for criteria while pick(6) allows
    // it for dogs. The accented names exercise the single-byte encoding.
    static const char *const names[] = {"Bodri", "Kis Bodri", "Füles", "Öreg Morzsa", "Ő", ""};
    std::mt19937 random(seed);
    // The remainder is taken unsigned, so the result lies in 0 to n - 1; n must be above zero.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // The constructor takes columns first, then rows, and the extra one of each holds the
    // headings: 3 criteria and 4 dogs give 5 columns and 4 rows.
    CellTable table(dogs + 1, criteria + 1);
    for (int row = 1; row <= criteria; ++row)
        table.at(0, row) = buildHeading(cp(names[pick(5)]), std::to_string(1 + pick(9)),
                                        std::to_string(1 + pick(9)));
    for (int col = 1; col <= dogs; ++col) {
        table.at(col, 0) = cp(names[pick(6)]);
        for (int row = 1; row <= criteria; ++row)
            table.at(col, row) = std::string(1, static_cast<char>('0' + pick(10)));
    }
    return table;
}

std::string fixture(const char *name)
{
    return readWholeFile(QStringLiteral(FIXTURES_DIR "/") + QString::fromUtf8(name));
}

} // namespace

// Each private slot is one test, and a slot ending in _data fills the rows for the slot it is
// named after, which then runs once per row.
class DataFileTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheFormatByteForByte();
    void roundTrips_data();
    void roundTrips();
    void readsFixtures_data();
    void readsFixtures();
    void refusesACountThatIsNoInteger();

    void openLoadsTheChosenFile();
    void failedLoadLeavesTheTable_data();
    void failedLoadLeavesTheTable();
    void saveWritesTheChosenFile();
    void cancelledDialogsChangeNothing();
    void dialogsStartInDocumentsThenTheLastFolder();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();

    void slotChoiceLeavesOneChosen();
    void slotLoadsItsFileAndEnablesTheGroup();
    void slotSaveThenLoadKeepsAnEdit();
    void slotSaveReportsSuccessOnlyAfterWriting();
    void missingSlotFileReportsAndKeepsTheGroupEnabled();
    void loadingLeavesTheEditingControlsAlone();
};

void DataFileTest::writesTheFormatByteForByte()
{
    // Accented letters are single bytes, so \xF5 stands for ő. The heading "Szőr (2-8)" becomes
    // the line "Szőr 2 8", and a dog's scores follow its name, which may itself contain spaces.
    const std::string expected = "{PARAM\xC9TEREK}\r\n2\r\n2\r\n{SZEMPONTOK}\r\n"
                                 "Sz\xF5r 2 8\r\nGyorsas\xE1g 1 9\r\n{KUTY\xC1K}\r\n"
                                 "Bodri 5 7\r\nKis Bodri 3 4\r\n";
    QCOMPARE(formatDataFile(bodriTable()), expected);
    // Even an empty table writes both zero counts and all three section lines. The s suffix makes
    // the literal a std::string, the type that formatDataFile's result is compared as.
    QCOMPARE(formatDataFile(CellTable()), "{PARAM\xC9TEREK}\r\n0\r\n0\r\n{SZEMPONTOK}\r\n"
                                          "{KUTY\xC1K}\r\n"s);
}

void DataFileTest::roundTrips_data()
{
    QTest::addColumn<int>("criteria");
    QTest::addColumn<int>("dogs");
    QTest::newRow("small") << 3 << 4;
    QTest::newRow("no criteria") << 0 << 3;
    QTest::newRow("no dogs") << 4 << 0;
    // 19 criteria and 6 dogs make 20 rows and 7 columns with the headings, the same size as the
    // shipped proba3.txt.
    QTest::newRow("editing limits") << 19 << 6;
    // 255 is the largest count that reads back, since a count of 256 wraps to 0.
    QTest::newRow("255 x 255") << 255 << 255;
}

void DataFileTest::roundTrips()
{
    QFETCH(int, criteria);
    QFETCH(int, dogs);
    // The seed differs for each pair of sizes below 256: 3 criteria and 4 dogs give 772, while 4
    // and 3 would give 1027.
    const CellTable table =
        randomTable(criteria, dogs, static_cast<unsigned>(criteria * 256 + dogs));
    const std::string bytes = formatDataFile(table);
    // The five fixed lines are three section lines and two counts, so 3 criteria and 4 dogs make
    // 12 lines.
    QCOMPARE(std::count(bytes.begin(), bytes.end(), '\n'), 5 + criteria + dogs);
    QVERIFY(bytes.ends_with("\r\n"));
    QVERIFY(parseDataFile(bytes) == table);
}

void DataFileTest::readsFixtures_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<CellTable>("expected");
    QTest::newRow("LF only") << QByteArray("lf_only.txt") << bodriTable();
    QTest::newRow("CR only") << QByteArray("cr_only.txt") << bodriTable();
    QTest::newRow("mixed, no last line end") << QByteArray("mixed_endings.txt") << bodriTable();
    // LF CR ends two lines: the criterion line reads empty and everything after shifts by one.
    QTest::newRow("LF CR") << QByteArray("lf_cr.txt")
                           << makeTable({" (-)"}, {"{KUTY\xC1"}, {{"}"}});
    // A 0x1A byte inside a name is kept as data and does not end the reading. The literal is split
    // after \x1A because the d of "dri" would otherwise count as another hex digit.
    QTest::newRow("0x1A inside and at the end") << QByteArray("byte_1a.txt")
                                                << makeTable({"Sz\x1Ar (2-8)"},
                                                             {"Bo\x1A"
                                                              "dri"},
                                                             {{"5"}});
    // Lines too short for their fields still give a table: the dog A gets two empty scores instead
    // of an error.
    QTest::newRow("short lines") << QByteArray("short_lines.txt")
                                 << makeTable({" (X-X)", " (-)"}, {"A"}, {{"", ""}});
    // The counts set the table's size even when the lines run out, so the second criterion has an
    // empty name and limits, and both dogs are blank.
    QTest::newRow("missing lines read empty")
        << QByteArray("missing_lines.txt")
        << makeTable({cp("Szőr (2-8)"), " (-)"}, {"", ""}, {{"", ""}, {"", ""}});
    // With no criteria there are no scores to split off, so the whole line "Kis Bodri 5 7" becomes
    // the dog's name.
    QTest::newRow("count 256 is 0")
        << QByteArray("count_256.txt") << makeTable({}, {"Kis Bodri 5 7"});
}

void DataFileTest::readsFixtures()
{
    QFETCH(QByteArray, file);
    QFETCH(CellTable, expected);
    const CellTable table = parseDataFile(fixture(file.constData()));
    // The sizes are compared first because a failed QCOMPARE leaves the function, so the loops
    // index both tables within their bounds. Comparing cell by cell then shows the two texts that
    // differ.
    QCOMPARE(table.colCount(), expected.colCount());
    QCOMPARE(table.rowCount(), expected.rowCount());
    for (int row = 0; row < table.rowCount(); ++row)
        for (int col = 0; col < table.colCount(); ++col)
            QCOMPARE(table.at(col, row), expected.at(col, row));
}

void DataFileTest::refusesACountThatIsNoInteger()
{
    QVERIFY_THROWS_EXCEPTION(EConvertError, parseDataFile(fixture("count_abc.txt")));
    // With no lines at all the count reads as empty text, which is no integer either.
    QVERIFY_THROWS_EXCEPTION(EConvertError, parseDataFile(""));
}

void DataFileTest::openLoadsTheChosenFile()
{
    ScriptedDialogScope dialogs;
    TForm1 form;
    // The next file dialog takes its answer from this queue; each accepted dialog uses up one
    // name.
    dialogs->fileNames.push_back(QStringLiteral(FIXTURES_DIR "/lf_only.txt"));
    form.megnyitasmenu->trigger();
    QVERIFY(form.StringGrid1->table() == bodriTable());
    // Loading sets the label to one space, not to an empty text.
    QCOMPARE(form.ertekeles->text(), QStringLiteral(" "));
    QVERIFY(form.adatvizsgal->isEnabled());
    QCOMPARE(dialogs->dialogTitles, QStringList{QStringLiteral("Kutyák adatainak beolvasása")});
    QCOMPARE(dialogs->dialogFilters,
             QStringList{QStringLiteral("Szöveg (*.txt)|*.txt|Minden fájl|*")});
    QVERIFY(dialogs->messages.isEmpty());
    QVERIFY(dialogs->errors.isEmpty());
}

void DataFileTest::failedLoadLeavesTheTable_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("failure");
    QTest::newRow("missing file") << QStringLiteral(FIXTURES_DIR "/no_such_file.txt")
                                  << QStringLiteral("File not found.");
    QTest::newRow("count not an integer") << QStringLiteral(FIXTURES_DIR "/count_abc.txt")
                                          << QStringLiteral("\"abc\" is an invalid integer.");
    QTest::newRow("a folder") << QStringLiteral(FIXTURES_DIR) << QString();
}

void DataFileTest::failedLoadLeavesTheTable()
{
    QFETCH(QString, file);
    QFETCH(QString, failure);
    ScriptedDialogScope dialogs;
    TForm1 form;
    // A known table and a label text that loading would not produce make it visible which of the
    // two the failed load changed.
    fillTable(form, {cp("Szőr (2-8)")}, {"Bodri"}, {{"5"}});
    const CellTable before = form.StringGrid1->table();
    form.ertekeles->setText(QStringLiteral("régi"));
    dialogs->fileNames.push_back(file);
    form.megnyitasmenu->trigger();
    QCOMPARE(dialogs->errors.size(), 1);
    // The folder row gives no wording, so for it only the number of errors is checked.
    if (!failure.isEmpty())
        QVERIFY(dialogs->errors[0].startsWith(failure + QStringLiteral("\n\n")));
    QVERIFY(form.StringGrid1->table() == before);
    // The label and the examination button change before the file is opened.
    QCOMPARE(form.ertekeles->text(), QStringLiteral(" "));
    QVERIFY(form.adatvizsgal->isEnabled());
}

void DataFileTest::saveWritesTheChosenFile()
{
    WorkingFolder folder;
    ScriptedDialogScope dialogs;
    TForm1 form;
    fillTable(form, {cp("Szőr (2-8)"), cp("Gyorsaság (1-9)")}, {"Bodri", "Kis Bodri"},
              {{"5", "7"}, {"3", "4"}});
    // The name has no extension on purpose: the final listing shows that none is added and that no
    // helper file stays behind.
    const QString target = folder.path(QStringLiteral("kutyak"));
    dialogs->fileNames.push_back(target);
    form.mentesmenu->trigger();
    QCOMPARE(fileBytes(target), QByteArray::fromStdString(formatDataFile(bodriTable())));
    QCOMPARE(dialogs->dialogTitles,
             QStringList{QStringLiteral("Kutyák adatainak lemezre mentése")});
    QCOMPARE(dialogs->dialogFilters,
             QStringList{QStringLiteral("szöveg (txt)|*.txt|Minden fájl|*")});
    QVERIFY(dialogs->messages.isEmpty());
    QVERIFY(QDir(folder.path(QString())).entryList(QDir::Files) == QStringList{"kutyak"});
}

void DataFileTest::dialogsStartInDocumentsThenTheLastFolder()
{
    // The folders expected below depend on HOME, so the test points it at an empty folder of its
    // own and the result does not depend on the user's real one.
    WorkingFolder folder;
    const QString home = folder.path(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/.config"));
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home));
    // Qt looks for the user's folder settings under XDG_CONFIG_HOME and falls back to .config in
    // the home folder, so the variable must be unset for the new home to count.
    qunsetenv("XDG_CONFIG_HOME");
    ScriptedDialogScope dialogs;
    {
        // Without a documents folder the dialogs start at home, never in the working folder.
        TForm1 form;
        // No name is queued, so this dialog is cancelled, yet its start folder is still recorded.
        form.megnyitasmenu->trigger();
        QDir().mkpath(home + QStringLiteral("/Documents"));
        // The cancelled dialog set no last folder, so this form starts in the Documents folder
        // that has just been created.
        TForm1 second;
        second.mentesmenu->trigger();
        // Then wherever the user last opened or saved a file in this run.
        QDir().mkpath(folder.path(QStringLiteral("show/2026")));
        const QString saved = folder.path(QStringLiteral("show/2026/tabla.txt"));
        second.StringGrid1->setTable(bodriTable());
        dialogs->fileNames = {saved};
        second.mentesmenu->trigger();
        // The save used up the only queued name, so this dialog is cancelled; it shows that
        // opening starts where the last save went.
        second.megnyitasmenu->trigger();
        // The open dialog still starts in show/2026; the folder of the name chosen here counts
        // from the following dialog on.
        dialogs->fileNames = {folder.path(QStringLiteral("proba2.txt"))};
        second.megnyitasmenu->trigger();
        second.mentesmenu->trigger();
    }
    // The environment is restored before the comparison, because a failing QCOMPARE returns at
    // once and would leave later tests with the temporary home.
    qputenv("HOME", oldHome);
    if (!oldConfig.isNull())
        qputenv("XDG_CONFIG_HOME", oldConfig);
    const QString show = folder.path(QStringLiteral("show/2026"));
    // One entry per dialog, in order: the first form's open, the second form's two saves, its two
    // opens and its last save.
    QCOMPARE(dialogs->dialogFolders, (QStringList{home, home + QStringLiteral("/Documents"),
                                                  home + QStringLiteral("/Documents"), show, show,
                                                  folder.path(QString())}));
}

void DataFileTest::cancelledDialogsChangeNothing()
{
    ScriptedDialogScope dialogs;
    TForm1 form;
    fillTable(form, {cp("Szőr (2-8)")}, {"Bodri"}, {{"5"}});
    const CellTable before = form.StringGrid1->table();
    // With nothing queued both dialogs return as cancelled, and each action reports that with its
    // own message.
    form.megnyitasmenu->trigger();
    form.mentesmenu->trigger();
    QCOMPARE(dialogs->messages, (QStringList{QStringLiteral("A fájl megnyitása sikertelen."),
                                             QStringLiteral("A fájl nem került mentésre.")}));
    QVERIFY(form.StringGrid1->table() == before);
    // A load that gets going sets the label to a space, so an empty label shows that the cancelled
    // action stopped before that.
    QVERIFY(form.ertekeles->text().isEmpty());
}

void DataFileTest::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("limitFileSize");
    // old.txt is a regular file, so no file can be created beneath it.
    QTest::newRow("folder is a file") << QStringLiteral("old.txt/new.txt") << false;
    QTest::newRow("target is a folder") << QStringLiteral("folder") << false;
    // On Linux every write to /dev/full fails for lack of space.
    QTest::newRow("device that is full") << QStringLiteral("/dev/full") << false;
    QTest::newRow("disk fills up during the write") << QStringLiteral("old.txt") << true;
}

void DataFileTest::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, target);
    QFETCH(bool, limitFileSize);
    WorkingFolder folder;
    const QByteArray old = QByteArray::fromStdString(formatDataFile(bodriTable()));
    QVERIFY(writeBytes(folder.path(QStringLiteral("old.txt")), old));
    QDir(folder.path(QString())).mkdir(QStringLiteral("folder"));

    ScriptedDialogScope dialogs;
    TForm1 form;
    // The table must be far larger than the 4096-byte limit: 255 dogs with 255 scores of two bytes
    // each already take 130,050 bytes.
    form.StringGrid1->setTable(randomTable(255, 255, 7));
    dialogs->fileNames.push_back(target);

    {
        // The optional applies the limit to one row only, and the block ends it right after the
        // save, before the checks begin.
        std::optional<FileSizeLimit> limit;
        if (limitFileSize)
            limit.emplace(4096);
        form.mentesmenu->trigger();
    }

    QCOMPARE(dialogs->errors.size(), 1);
    QVERIFY(dialogs->errors[0].endsWith(
        QStringLiteral("\n\nPress Ok to ignore and risk data corruption.\n"
                       "Press Cancel to kill the program.")));
    QCOMPARE(fileBytes(folder.path(QStringLiteral("old.txt"))), old);
    // Hidden files are listed too, so a temporary file with a leading dot would also be noticed.
    QCOMPARE(QDir(folder.path(QString())).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("old.txt")});
}

void DataFileTest::slotChoiceLeavesOneChosen()
{
    ScriptedDialogScope dialogs;
    TForm1 form;
    const std::array<QRadioButton *, 3> radios = {form.RadioButton1, form.RadioButton2,
                                                  form.RadioButton3};
    // Reads all three states at once, so the comparison catches a second chosen button as well as
    // none.
    auto chosen = [&] {
        QList<bool> states;
        for (QRadioButton *radio : radios)
            states << radio->isChecked();
        return states;
    };
    form.RadioButton3->click();
    QCOMPARE(chosen(), (QList<bool>{false, false, true}));
    // Without Qt's exclusive grouping the change handlers alone keep one choice standing.
    for (QRadioButton *radio : radios)
        radio->setAutoExclusive(false);
    form.RadioButton1->setChecked(true);
    QCOMPARE(chosen(), (QList<bool>{true, false, false}));
    form.RadioButton2->setChecked(true);
    QCOMPARE(chosen(), (QList<bool>{false, true, false}));
    QVERIFY(dialogs->errors.isEmpty());
}

void DataFileTest::slotLoadsItsFileAndEnablesTheGroup()
{
    WorkingFolder folder;
    // All three slot files are present, so picking the wrong slot would load another table instead
    // of failing.
    folder.addShipped({"proba1.txt", "proba2.txt", "proba3.txt"});
    ScriptedDialogScope dialogs;
    TForm1 form;
    form.RadioButton2->setChecked(true);
    form.probagomb->click();
    QVERIFY(form.StringGrid1->table() ==
            parseDataFile(readWholeFile(QStringLiteral("proba2.txt"))));
    QVERIFY(form.vizsgalatgomb->isEnabled());
    QVERIFY(form.mentgomb->isEnabled());
    QVERIFY(form.adatvizsgal->isEnabled());
    QCOMPARE(form.ertekeles->text(), QStringLiteral(" "));
    QVERIFY(dialogs->errors.isEmpty());
}

void DataFileTest::slotSaveThenLoadKeepsAnEdit()
{
    WorkingFolder folder;
    folder.addShipped({"proba1.txt", "proba3.txt"});
    ScriptedDialogScope dialogs;
    TForm1 form;
    form.RadioButton3->setChecked(true);
    form.probagomb->click();
    QCOMPARE(form.StringGrid1->ColCount(), 7);
    QCOMPARE(form.StringGrid1->RowCount(), 20);
    // The arguments are column, then row: this is the twelfth score of the fourth dog. It must be
    // one character long, or the save would refuse it.
    form.StringGrid1->setCells(4, 12, "1");
    const CellTable edited = form.StringGrid1->table();
    form.mentgomb->click();
    QCOMPARE(dialogs->messages,
             QStringList{QStringLiteral("A próba adatok mentése sikeresen megtörtént.")});

    // Loading another slot in between replaces the grid; without it the last comparison could pass
    // though nothing was read back.
    form.RadioButton1->setChecked(true);
    form.probagomb->click();
    QVERIFY(!(form.StringGrid1->table() == edited));
    form.RadioButton3->setChecked(true);
    form.probagomb->click();
    QVERIFY(form.StringGrid1->table() == edited);
}

void DataFileTest::slotSaveReportsSuccessOnlyAfterWriting()
{
    WorkingFolder folder;
    // A folder with the name of the first slot's file makes both loading and saving fail.
    QDir(folder.path(QString())).mkdir(QStringLiteral("proba1.txt"));
    ScriptedDialogScope dialogs;
    TForm1 form;
    form.probagomb->click(); // enables the save button; the folder does not load
    // Drops the error from the load, so the count below belongs to the save alone.
    dialogs->errors.clear();
    form.mentgomb->click();
    QCOMPARE(dialogs->errors.size(), 1);
    QVERIFY(dialogs->messages.isEmpty());
}

void DataFileTest::missingSlotFileReportsAndKeepsTheGroupEnabled()
{
    WorkingFolder folder;
    ScriptedDialogScope dialogs;
    TForm1 form;
    fillTable(form, {cp("Szőr (2-8)")}, {"Bodri"}, {{"5"}});
    const CellTable before = form.StringGrid1->table();
    // No slot file was copied into the folder. The buttons are enabled and the label is reset all
    // the same, since both happen before the file is opened.
    form.probagomb->click();
    QCOMPARE(dialogs->errors.size(), 1);
    QVERIFY(dialogs->errors[0].startsWith(QStringLiteral("File not found.\n\n")));
    QVERIFY(form.vizsgalatgomb->isEnabled());
    QVERIFY(form.mentgomb->isEnabled());
    QCOMPARE(form.ertekeles->text(), QStringLiteral(" "));
    QVERIFY(form.StringGrid1->table() == before);
}

void DataFileTest::loadingLeavesTheEditingControlsAlone()
{
    WorkingFolder folder;
    folder.addShipped({"proba3.txt"});
    ScriptedDialogScope dialogs;
    TForm1 form;
    form.kevesebbsor->click();
    form.kevesebboszlop->click();
    QVERIFY(!form.kevesebbsor->isEnabled());
    QVERIFY(!form.kevesebboszlop->isEnabled());
    // The loaded table has rows and columns to spare, yet the two buttons stay disabled: loading
    // does not recompute them.
    form.RadioButton3->setChecked(true);
    form.probagomb->click();
    QCOMPARE(form.StringGrid1->RowCount(), 20);
    QVERIFY(!form.kevesebbsor->isEnabled());
    QVERIFY(!form.kevesebboszlop->isEnabled());
    QVERIFY(form.tobbsor->isEnabled());
    // The grid already holds 19 criteria, so this one is refused and the row count stays at 20.
    // Only this attempt disables the button, not the load before it.
    addCriterion(form, QStringLiteral("Huszadik"), QStringLiteral("1"), QStringLiteral("9"));
    QCOMPARE(form.StringGrid1->RowCount(), 20);
    QVERIFY(!form.tobbsor->isEnabled());
}

QTEST_MAIN(DataFileTest)
#include "tst_datafile.moc"
