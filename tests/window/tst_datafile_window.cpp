// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and saving through the window, the test data slots, and files that are no data
// file at all: what the user sees, what is written, and what is kept.
#include "FormHelpers.h"
#ifdef Q_OS_UNIX
#include "LeftCopy.h"
#endif
#include "ScriptedDialogs.h"
#include "clipboard/ClipboardText.h"
#include "datafile/DataFile.h"
#include "runtime/Errors.h"
#include "runtime/FileAccess.h"
#include "runtime/SystemCalls.h"
#include "runtime/TextFile.h"
#include "table/Heading.h"

#include <QClipboard>
#include <QMimeData>
#include <QtTest>
#include <array>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

using namespace std::string_literals;
using datafile::formatDataFile;
using datafile::parseDataFile;

namespace {

// A table of dogs x criteria, every score 5.
CellTable sizedTable(int dogs, int criteria)
{
    // Row and column 0 are left to the headings and names, so the grid is one larger each way:
    // sizedTable(6, 3) fills 7 columns and 4 rows.
    std::vector<std::string> headings, names;
    for (int row = 1; row <= criteria; ++row)
        headings.push_back(QStringLiteral("K%1 (1-9)").arg(row).toStdString());
    for (int col = 1; col <= dogs; ++col)
        names.push_back(QStringLiteral("Kutya %1").arg(col).toStdString());
    // The outer list runs over the dogs and the inner one over the criteria.
    return makeTable(headings, names,
                     std::vector<std::vector<std::string>>(
                         static_cast<std::size_t>(dogs),
                         std::vector<std::string>(static_cast<std::size_t>(criteria), "5")));
}

// A window that keeps recovery copies, as the program's own does.
class KeepingWindow : public MainWindow {
public:
    KeepingWindow() { keepRecoveryCopies(); }
};

// One way a whole table reaches the window: the window made ready for the tables to come, then
// each table taken in turn, as a user does it.
struct WholeTableWay {
    // All the tables are passed in advance, for a way that has to prepare them before the window
    // opens. A null result means the window could not be made ready.
    std::function<std::unique_ptr<MainWindow>(const std::vector<CellTable> &)> open;
    // Called once for each table, in the order open was given them.
    std::function<void(MainWindow &, ScriptedDialogs &, const CellTable &)> take;
};

std::unique_ptr<MainWindow> plainWindow(const std::vector<CellTable> &)
{
    return std::make_unique<MainWindow>();
}

// The table written as a data file in the working folder, under name.
QString writtenTable(const CellTable &table, const QString &name)
{
    // The path is made absolute from the current folder, so the caller needs a WorkingFolder
    // alive. A failed write gives an empty path.
    const QString path = QDir::current().absoluteFilePath(name);
    return writeBytes(path, QByteArray::fromStdString(formatDataFile(table))) ? path : QString();
}

} // namespace

// Lets the struct travel as a test data column. The macro specialises a Qt template, so it has to
// stand outside the namespace above.
Q_DECLARE_METATYPE(WholeTableWay)

class DataFileWindowTest : public QObject {
    Q_OBJECT

private slots:
    void openLoadsTheChosenFile();
    void failedLoadLeavesTheTable_data();
    void failedLoadLeavesTheTable();
    void saveWritesTheChosenFile();
    void dialogsStartInDocumentsThenTheLastFolder();
    void cancelledDialogsChangeNothing();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void slotChoiceLeavesOneChosen();
    void slotLoadsItsFileAndEnablesTheGroup();
    void slotSaveThenLoadKeepsAnEdit();
    void slotSaveReportsSuccessOnlyAfterWriting();
    void missingSlotFileReportsAndKeepsTheGroupEnabled();
    void loadingLeavesTheEditingControlsAlone();
    void wholeTableLeavesTheEditingControls_data();
    void wholeTableLeavesTheEditingControls();
    void refusesWhatIsNoRegularFile_data();
    void refusesWhatIsNoRegularFile();
    void slotAndHelpFilesNeverWait();
    void refusesAFileOverTheLimit();
    void saveRefusesWhatWouldReadBackDifferent_data();
    void saveRefusesWhatWouldReadBackDifferent();
    void saveRefusesAPipe();
    void fullDiskSaysSo();
    void saveKeepsOwnerGroupLinksAndAttributes_data();
    void saveKeepsOwnerGroupLinksAndAttributes();
    void unsafeSavesAreExplained_data();
    void unsafeSavesAreExplained();
    void openTellsOfALeftCopy();
};

void DataFileWindowTest::openLoadsTheChosenFile()
{
    // The scope must exist before a dialog can open and be destroyed after the window, so it is
    // declared first here and in the tests below.
    ScriptedDialogScope dialogs;
    MainWindow form;
    // The answer is queued before the action, because triggering the menu runs the dialog to its
    // end. With nothing queued the dialog counts as cancelled.
    dialogs->fileNames.push_back(QStringLiteral(FIXTURES_DIR "/lf_only.txt"));
    form.megnyitasmenu->trigger();
    QVERIFY(form.StringGrid1->table() == bodriTable());
    // A load sets the label to one space; a new window's label is empty. Other tests use the
    // difference to tell whether a load was begun.
    QCOMPARE(form.ertekeles->text(), QStringLiteral(" "));
    QVERIFY(form.adatvizsgal->isEnabled());
    QCOMPARE(dialogs->dialogTitles, QStringList{QStringLiteral("Kutyák adatainak beolvasása")});
    QCOMPARE(dialogs->dialogFilters,
             QStringList{QStringLiteral("Szöveg (*.txt)|*.txt|Minden fájl|*")});
    QVERIFY(dialogs->messages.isEmpty());
    QVERIFY(dialogs->errors.isEmpty());
}

void DataFileWindowTest::failedLoadLeavesTheTable_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("failure");
    // A failure to open names the file.
    QTest::newRow("missing file") << QStringLiteral(FIXTURES_DIR "/no_such_file.txt")
                                  << QStringLiteral("File not found: \"" FIXTURES_DIR
                                                    "/no_such_file.txt\".");
    QTest::newRow("count not an integer") << QStringLiteral(FIXTURES_DIR "/count_abc.txt")
                                          << QStringLiteral("\"abc\" is an invalid integer.");
    // An empty expectation asks only that there be one error, not how it is worded.
    QTest::newRow("a folder") << QStringLiteral(FIXTURES_DIR) << QString();
}

void DataFileWindowTest::failedLoadLeavesTheTable()
{
    QFETCH(QString, file);
    QFETCH(QString, failure);
    ScriptedDialogScope dialogs;
    MainWindow form;
    fillTable(form, {cp("Szőr (2-8)")}, {"Bodri"}, {{"5"}});
    const CellTable before = form.StringGrid1->table();
    // Any text but a space will do; it shows that the label was really written during the failed
    // load.
    form.ertekeles->setText(QStringLiteral("régi"));
    dialogs->fileNames.push_back(file);
    form.megnyitasmenu->trigger();
    QCOMPARE(dialogs->errors.size(), 1);
    // The reason is followed by an empty line and the closing advice, which
    // failedSaveKeepsTheOldFile checks.
    if (!failure.isEmpty())
        QVERIFY(dialogs->errors[0].startsWith(failure + QStringLiteral("\n\n")));
    QVERIFY(form.StringGrid1->table() == before);
    // The label and the examination button change before the file is opened.
    QCOMPARE(form.ertekeles->text(), QStringLiteral(" "));
    QVERIFY(form.adatvizsgal->isEnabled());
}

void DataFileWindowTest::saveWritesTheChosenFile()
{
    WorkingFolder folder;
    ScriptedDialogScope dialogs;
    MainWindow form;
    fillTable(form, {cp("Szőr (2-8)"), cp("Gyorsaság (1-9)")}, {"Bodri", "Kis Bodri"},
              {{"5", "7"}, {"3", "4"}});
    // A name without an extension, though the filter offers *.txt: it must be used as it stands.
    const QString target = folder.path(QStringLiteral("kutyak"));
    dialogs->fileNames.push_back(target);
    form.mentesmenu->trigger();
    // Compared as bytes with the formatter's output, so line ends and encoding count too.
    QCOMPARE(fileBytes(target), QByteArray::fromStdString(formatDataFile(bodriTable())));
    QCOMPARE(dialogs->dialogTitles,
             QStringList{QStringLiteral("Kutyák adatainak lemezre mentése")});
    QCOMPARE(dialogs->dialogFilters,
             QStringList{QStringLiteral("szöveg (txt)|*.txt|Minden fájl|*")});
    QVERIFY(dialogs->messages.isEmpty());
    // The only file in the folder is kutyak, so neither kutyak.txt nor a temporary file was left.
    QVERIFY(QDir(folder.path(QString())).entryList(QDir::Files) == QStringList{"kutyak"});
}

void DataFileWindowTest::dialogsStartInDocumentsThenTheLastFolder()
{
#ifdef Q_OS_WIN
    QSKIP("Windows names the documents folder itself, not by HOME");
#endif
    WorkingFolder folder;
    const QString home = folder.path(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/.config"));
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home));
    // Qt looks for the user's folder settings under XDG_CONFIG_HOME and, without it, under .config
    // in HOME. Unset, it leads to the empty .config made above and not to the tester's own
    // settings.
    qunsetenv("XDG_CONFIG_HOME");
    ScriptedDialogScope dialogs;
    {
        // Without a documents folder the dialogs start at home, never in the working folder.
        MainWindow form;
        // No answer is queued, so this dialog is cancelled, but the folder it started in is still
        // recorded.
        form.megnyitasmenu->trigger();
        // The folder appears only after the first window's dialog, so both cases are seen in one
        // test.
        QDir().mkpath(home + QStringLiteral("/Documents"));
        MainWindow second;
        second.mentesmenu->trigger();
        // Then wherever the user last opened or saved a file in this run.
        QDir().mkpath(folder.path(QStringLiteral("show/2026")));
        const QString saved = folder.path(QStringLiteral("show/2026/tabla.txt"));
        second.StringGrid1->setTable(bodriTable());
        // This save still starts in Documents; its result is what moves the next dialog to
        // show/2026.
        dialogs->fileNames = {saved};
        second.mentesmenu->trigger();
        second.megnyitasmenu->trigger();
        // This test puts no proba2.txt there; choosing the name is enough for its folder to be the
        // next start.
        dialogs->fileNames = {folder.path(QStringLiteral("proba2.txt"))};
        second.megnyitasmenu->trigger();
        second.mentesmenu->trigger();
    }
    // Put back before the comparison, because a failed QCOMPARE returns at once and would leave
    // the later tests with a false home.
    qputenv("HOME", oldHome);
    // qgetenv gives a null array for a variable that was not set, which differs from one set to
    // nothing.
    if (!oldConfig.isNull())
        qputenv("XDG_CONFIG_HOME", oldConfig);
    const QString show = folder.path(QStringLiteral("show/2026"));
    // One entry for each of the six actions: the first window's open at home, the cancelled and
    // the real save in Documents, the cancelled and the answered open in show/2026, and the last
    // save in the folder of proba2.txt.
    QCOMPARE(dialogs->dialogFolders, (QStringList{home, home + QStringLiteral("/Documents"),
                                                  home + QStringLiteral("/Documents"), show, show,
                                                  folder.path(QString())}));
}

void DataFileWindowTest::cancelledDialogsChangeNothing()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    fillTable(form, {cp("Szőr (2-8)")}, {"Bodri"}, {{"5"}});
    const CellTable before = form.StringGrid1->table();
    form.megnyitasmenu->trigger();
    form.mentesmenu->trigger();
    // Two cancelled dialogs, each with its own message, in the order they were opened.
    QCOMPARE(dialogs->messages, (QStringList{QStringLiteral("A fájl megnyitása sikertelen."),
                                             QStringLiteral("A fájl nem került mentésre.")}));
    QVERIFY(form.StringGrid1->table() == before);
    // A cancelled open stops before the label is touched, unlike a failed load, which leaves a
    // space.
    QVERIFY(form.ertekeles->text().isEmpty());
}

void DataFileWindowTest::failedSaveKeepsTheOldFile_data()
{
    // Relative targets are resolved in the working folder; the device is named by its full path.
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("limitFileSize");
    // old.txt is a regular file, so nothing can be created beneath it.
    QTest::newRow("folder is a file") << QStringLiteral("old.txt/new.txt") << false;
    QTest::newRow("target is a folder") << QStringLiteral("folder") << false;
    QTest::newRow("device that is full") << QStringLiteral("/dev/full") << false;
    // Here the target is the old file itself, and the write breaks off partway: the case where
    // overwriting in place would lose the table.
    QTest::newRow("disk fills up during the write") << QStringLiteral("old.txt") << true;
}

void DataFileWindowTest::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, target);
    QFETCH(bool, limitFileSize);
    WorkingFolder folder;
    const QByteArray old = QByteArray::fromStdString(formatDataFile(bodriTable()));
    QVERIFY(writeBytes(folder.path(QStringLiteral("old.txt")), old));
    QDir(folder.path(QString())).mkdir(QStringLiteral("folder"));

    ScriptedDialogScope dialogs;
    MainWindow form;
    // The table must be far larger than the 4096 bytes allowed below, or the limited save would
    // succeed.
    form.StringGrid1->setTable(randomTable(255, 255, 7));
    dialogs->fileNames.push_back(target);

    {
#ifdef Q_OS_UNIX
        // An optional lets one row have the limit and the others none. It ends with the block,
        // before the test reads the files.
        std::optional<FileSizeLimit> limit;
        if (limitFileSize)
            limit.emplace(4096);
#else
        if (limitFileSize)
            QSKIP("a file size limit is POSIX's");
#endif
        form.mentesmenu->trigger();
    }

    QCOMPARE(dialogs->errors.size(), 1);
    QVERIFY(dialogs->errors[0].endsWith(
        QStringLiteral("\n\nPress Ok to ignore and risk data corruption.\n"
                       "Press Cancel to kill the program.")));
    QCOMPARE(fileBytes(folder.path(QStringLiteral("old.txt"))), old);
    // Hidden files are listed too, so a temporary file under a dotted name would be found.
    QCOMPARE(QDir(folder.path(QString())).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("old.txt")});
}

void DataFileWindowTest::slotChoiceLeavesOneChosen()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    const std::array<QRadioButton *, 3> radios = {form.RadioButton1, form.RadioButton2,
                                                  form.RadioButton3};
    // Reads the buttons anew at each call, so it can be used after every change.
    auto chosen = [&] {
        QList<bool> states;
        for (QRadioButton *radio : radios)
            states << radio->isChecked();
        return states;
    };
    // The usual case, with Qt's own grouping still on.
    form.RadioButton3->click();
    QCOMPARE(chosen(), (QList<bool>{false, false, true}));
    // Without Qt's exclusive grouping the change handlers alone keep one choice standing.
    for (QRadioButton *radio : radios)
        radio->setAutoExclusive(false);
    // The third button is still checked at this point, so without the handlers the result would be
    // true, false, true.
    form.RadioButton1->setChecked(true);
    QCOMPARE(chosen(), (QList<bool>{true, false, false}));
    form.RadioButton2->setChecked(true);
    QCOMPARE(chosen(), (QList<bool>{false, true, false}));
    QVERIFY(dialogs->errors.isEmpty());
}

void DataFileWindowTest::slotLoadsItsFileAndEnablesTheGroup()
{
    WorkingFolder folder;
    // The files are put in the working folder, where the slots look for them by bare name.
    folder.addShipped({"proba1.txt", "proba2.txt", "proba3.txt"});
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.RadioButton2->setChecked(true);
    form.probagomb->click();
    // The expected table is parsed from the same file, so the test does not depend on what the
    // shipped data holds.
    QVERIFY(form.StringGrid1->table() ==
            parseDataFile(readWholeFile(QStringLiteral("proba2.txt"))));
    QVERIFY(form.vizsgalatgomb->isEnabled());
    QVERIFY(form.mentgomb->isEnabled());
    QVERIFY(form.adatvizsgal->isEnabled());
    QCOMPARE(form.ertekeles->text(), QStringLiteral(" "));
    QVERIFY(dialogs->errors.isEmpty());
}

void DataFileWindowTest::slotSaveThenLoadKeepsAnEdit()
{
    WorkingFolder folder;
    folder.addShipped({"proba1.txt", "proba3.txt"});
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.RadioButton3->setChecked(true);
    form.probagomb->click();
    // Seven columns are six dogs beside the headings, and twenty rows are nineteen criteria below
    // the names.
    QCOMPARE(form.StringGrid1->ColCount(), 7);
    QCOMPARE(form.StringGrid1->RowCount(), 20);
    // Cell (4, 12) is the fourth dog's score in the twelfth criterion, as column and row 0 are
    // taken.
    form.StringGrid1->setCells(4, 12, "1");
    const CellTable edited = form.StringGrid1->table();
    form.mentgomb->click();
    QCOMPARE(dialogs->messages,
             QStringList{QStringLiteral("A próba adatok mentése sikeresen megtörtént.")});

    // Another slot is loaded in between; otherwise the edited table might simply still be standing
    // in the grid when slot 3 is compared.
    form.RadioButton1->setChecked(true);
    form.probagomb->click();
    QVERIFY(!(form.StringGrid1->table() == edited));
    form.RadioButton3->setChecked(true);
    form.probagomb->click();
    QVERIFY(form.StringGrid1->table() == edited);
}

void DataFileWindowTest::slotSaveReportsSuccessOnlyAfterWriting()
{
    WorkingFolder folder;
    // A folder under the slot's file name makes both the load and the save fail.
    QDir(folder.path(QString())).mkdir(QStringLiteral("proba1.txt"));
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.probagomb->click(); // enables the save button; the folder does not load
    // The failed load has reported its own error; cleared, the next count is the save's alone.
    dialogs->errors.clear();
    form.mentgomb->click();
    QCOMPARE(dialogs->errors.size(), 1);
    // The success message must not come before the write has succeeded, so none may appear here.
    QVERIFY(dialogs->messages.isEmpty());
}

void DataFileWindowTest::missingSlotFileReportsAndKeepsTheGroupEnabled()
{
    WorkingFolder folder;
    ScriptedDialogScope dialogs;
    MainWindow form;
    fillTable(form, {cp("Szőr (2-8)")}, {"Bodri"}, {{"5"}});
    const CellTable before = form.StringGrid1->table();
    // No slot is chosen first; the file named in the error shows that a new window starts on slot
    // 1.
    form.probagomb->click();
    QCOMPARE(dialogs->errors.size(), 1);
    QVERIFY(dialogs->errors[0].startsWith(QStringLiteral("File not found: \"proba1.txt\".\n\n")));
    // The group is enabled by the attempt, not by its success, so the user can choose another slot
    // or save into this one.
    QVERIFY(form.vizsgalatgomb->isEnabled());
    QVERIFY(form.mentgomb->isEnabled());
    QCOMPARE(form.ertekeles->text(), QStringLiteral(" "));
    QVERIFY(form.StringGrid1->table() == before);
}

void DataFileWindowTest::loadingLeavesTheEditingControlsAlone()
{
    WorkingFolder folder;
    folder.addShipped({"proba3.txt"});
    ScriptedDialogScope dialogs;
    MainWindow form;
    // These clicks find nothing to remove in a new window, and that is what turns the buttons off.
    form.kevesebbsor->click();
    form.kevesebboszlop->click();
    QVERIFY(!form.kevesebbsor->isEnabled());
    QVERIFY(!form.kevesebboszlop->isEnabled());
    form.RadioButton3->setChecked(true);
    form.probagomb->click();
    QCOMPARE(form.StringGrid1->RowCount(), 20);
    // Nineteen criteria could now be removed, yet the button stays off, since loading does not
    // judge the controls anew.
    QVERIFY(!form.kevesebbsor->isEnabled());
    QVERIFY(!form.kevesebboszlop->isEnabled());
    QVERIFY(form.tobbsor->isEnabled());
    // The grid is already at its limit of 20 rows. The add button was still on; this click adds
    // nothing and only then turns it off.
    addCriterion(form, QStringLiteral("Huszadik"), QStringLiteral("1"), QStringLiteral("9"));
    QCOMPARE(form.StringGrid1->RowCount(), 20);
    QVERIFY(!form.tobbsor->isEnabled());
}

void DataFileWindowTest::wholeTableLeavesTheEditingControls_data()
{
    // Each row is one way in, given as a pair of functions, so the test body below is the same for
    // all of them.
    QTest::addColumn<WholeTableWay>("way");
    const auto opened = [](MainWindow &form, ScriptedDialogs &dialogs, const CellTable &table) {
        // The file is written first and its path queued as the dialog's answer. A failed write
        // would queue an empty path, and the comparison of tables would fail.
        dialogs.fileNames.push_back(writtenTable(table, QStringLiteral("tabla.txt")));
        form.megnyitasmenu->trigger();
    };
    QTest::newRow("Fájl ▸ Megnyitás") << WholeTableWay{plainWindow, opened};
    QTest::newRow("the command line") << WholeTableWay{
        plainWindow, [](MainWindow &form, ScriptedDialogs &, const CellTable &table) {
            // The path goes straight to the loading call, so no dialog answer is queued.
            const QString path = writtenTable(table, QStringLiteral("tabla.txt"));
            guarded([&] { form.megnyitas(&form, path); });
        }};
    QTest::newRow("a test slot") << WholeTableWay{
        plainWindow, [](MainWindow &form, ScriptedDialogs &, const CellTable &table) {
            // The written table takes the place of slot 1's file, the slot a new window starts on.
            writtenTable(table, QStringLiteral("proba1.txt"));
            form.probagomb->click();
        }};
    QTest::newRow("a drop") << WholeTableWay{
        plainWindow, [](MainWindow &form, ScriptedDialogs &, const CellTable &table) {
            // The events keep only a pointer to the data, so it has to live until both have been
            // handled.
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(writtenTable(table, QStringLiteral("tabla.txt")))});
            // The enter event goes first, as in a real drag, where a widget gets the drop only
            // after it has accepted the enter.
            QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(&form, &enter);
            QDropEvent dropped(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton,
                               Qt::NoModifier);
            QApplication::sendEvent(&form, &dropped);
            // The drop loads once it is over.
            QCoreApplication::processEvents();
        }};
    // Former runs leave a copy of each table, the last to close offered first.
    QTest::newRow("a restored copy") << WholeTableWay{
        [](const std::vector<CellTable> &tables) -> std::unique_ptr<MainWindow> {
            // All the windows are kept open together, one for each table, so that the order in
            // which they close can be chosen.
            std::vector<std::unique_ptr<KeepingWindow>> former;
            for (const CellTable &table : tables) {
                former.push_back(std::make_unique<KeepingWindow>());
                former.back()->StringGrid1->setTable(table);
            }
            // Closed from the back: the window of the first table goes last and its copy is
            // offered first, so the copies come back in the order of tables.
            while (!former.empty()) {
                // Keeps the closings apart in time, as their order decides which copy comes first.
                QTest::qWait(10);
                former.pop_back();
            }
            auto window = std::make_unique<KeepingWindow>();
            const auto *restore = findControl<QPushButton>(*window, "visszaallitasgomb");
            // The offer may come a little after the window is made. isVisibleTo asks whether the
            // button would show inside its window, which works though the window itself is never
            // shown.
            if (!QTest::qWaitFor([&] { return restore->isVisibleTo(window.get()); }))
                return nullptr;
            return window;
        },
        [](MainWindow &form, ScriptedDialogs &, const CellTable &) {
            // The table is not passed on: the click takes whichever copy is offered, and the test
            // then checks that it is the expected one.
            findControl<QPushButton>(form, "visszaallitasgomb")->click();
        }};
    // Ctrl+A selects the headings too, so that the block is the whole new table.
    QTest::newRow("a paste over the whole table") << WholeTableWay{
        [](const std::vector<CellTable> &) -> std::unique_ptr<MainWindow> {
            // The paste needs a shown window, since it relies on the focus and on a key press.
            auto window = std::make_unique<MainWindow>();
            window->show();
            if (!QTest::qWaitForWindowExposed(window.get()))
                return nullptr;
            // A table has to be there for Ctrl+A to select and for the paste to replace.
            window->StringGrid1->setTable(bodriTable());
            window->StringGrid1->setFocus();
            return window;
        },
        [](MainWindow &form, ScriptedDialogs &, const CellTable &table) {
            TStringGrid &grid = *form.StringGrid1;
            // Run again for each table, so the current cell is first set back to one that any
            // table with a score has.
            grid.setCurrentIndex(grid.model()->index(0, 0));
            QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
            QGuiApplication::clipboard()->setText(fromCp1250(
                clipboard::formatBlock(table, {0, 0, table.colCount() - 1, table.rowCount() - 1})));
            findControl<QAction>(form, "beillesztesmenu")->trigger();
        }};
}

// However a whole table arrives, the verdict goes, the + and - controls stay as they were (a
// remove button found with nothing to remove stays off over a larger table, an add button stays
// on over a full one until its click finds the limit), and one undo takes the table back.
void DataFileWindowTest::wholeTableLeavesTheEditingControls()
{
    QFETCH(WholeTableWay, way);
    WorkingFolder folder;
    QTemporaryDir state;
    // The copies of the restored tables, and of those the windows take, stay in this test's
    // own folder.
    const std::optional<QByteArray> stateBefore = qEnvironmentVariableIsSet("XDG_STATE_HOME")
                                                      ? std::optional(qgetenv("XDG_STATE_HOME"))
                                                      : std::nullopt;
    // Set before the window is opened, because the former windows of the restored copies write
    // theirs during that call.
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    // A guard rather than a last line, since a failed check returns early. It is declared before
    // the window, so the window is destroyed first, while its copies still go to this folder.
    const auto stateBack = qScopeGuard([&] {
        // The optional keeps a variable that was unset apart from one that was empty.
        if (stateBefore)
            qputenv("XDG_STATE_HOME", *stateBefore);
        else
            qunsetenv("XDG_STATE_HOME");
    });
    ScriptedDialogScope dialogs;
    // Full of dogs, then full of criteria, then below both.
    const std::vector<CellTable> tables{sizedTable(6, 3), sizedTable(2, 19), sizedTable(2, 2)};
    const std::unique_ptr<MainWindow> window = way.open(tables);
    // Null where the window was not exposed or no copy was offered in time.
    QVERIFY(window);
    MainWindow &form = *window;
    // Where nothing is left to remove, the remove buttons have been found so.
    if (form.StringGrid1->RowCount() <= 1)
        form.kevesebbsor->click();
    // One column means that only the headings are left and no dog, so the click has nothing to
    // remove.
    if (form.StringGrid1->ColCount() <= 1)
        form.kevesebboszlop->click();
    QAction *undo = findControl<QAction>(form, "visszavonasmenu");
    QAction *redo = findControl<QAction>(form, "megismenu");
    // Gives one text with each control's name followed by + or -, so a mismatch shows at once
    // which control changed.
    const auto controls = [&form] {
        QStringList states;
        for (const QWidget *control : std::initializer_list<const QWidget *>{
                 form.tobbsor, form.szempontnev, form.minszempont, form.maxszempont,
                 form.tobboszlop, form.kutyanev, form.kevesebbsor, form.kevesebboszlop})
            states << control->objectName() + (control->isEnabled() ? u'+' : u'-');
        return states.join(u' ');
    };
    // The window is not reset between rounds: each table replaces the one before it, so growing
    // and shrinking are both met. From 6 dogs to 2 the columns fall, while from 3 criteria to 19
    // the rows rise.
    for (const CellTable &table : tables) {
        // Both are taken before the table arrives, as the state that undo must return to.
        const CellTable before = form.StringGrid1->table();
        const QString controlsBefore = controls();
        // An old verdict stands in the label, so that its removal can be seen.
        form.ertekeles->setText(QStringLiteral("régi"));
        way.take(form, *dialogs, table);
        QVERIFY(dialogs->errors.isEmpty());
        QVERIFY(form.StringGrid1->table() == table);
        QCOMPARE(form.ertekeles->text(), QStringLiteral(" "));
        QCOMPARE(controls(), controlsBefore);
        // One step back must restore the whole table, however it came in.
        undo->trigger();
        QVERIFY(form.StringGrid1->table() == before);
        QCOMPARE(controls(), controlsBefore);
        // Redo is checked as well, and it leaves the new table standing for the next round.
        redo->trigger();
        QVERIFY(form.StringGrid1->table() == table);
        QCOMPARE(controls(), controlsBefore);
    }
}

void DataFileWindowTest::refusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("name");
    // A plain open for reading would wait here for a writer that never comes.
    QTest::newRow("pipe without a writer") << QStringLiteral("fifo");
    // This device opens at once but never ends, so reading it whole would never finish.
    QTest::newRow("endless device") << QStringLiteral("/dev/zero");
    QTest::newRow("random device") << QStringLiteral("/dev/urandom");
    QTest::newRow("folder") << QStringLiteral("folder");
}

void DataFileWindowTest::refusesWhatIsNoRegularFile()
{
#ifndef Q_OS_UNIX
    QSKIP("FIFOs are POSIX's");
#else
    QFETCH(QString, name);
    WorkingFolder folder;
    // The pipe and the folder are made for every row, though a row uses at most one of them.
    QVERIFY(::mkfifo(QFile::encodeName(folder.path(QStringLiteral("fifo"))).constData(), 0600) ==
            0);
    QDir(folder.path(QString())).mkdir(QStringLiteral("folder"));
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.StringGrid1->setTable(bodriTable());
    // The devices are named by full path; the other names belong to the test's folder.
    const QString path = name.startsWith(u'/') ? name : folder.path(name);
    dialogs->fileNames.push_back(path);
    form.megnyitasmenu->trigger();
    // All four give the same error, so the refusal does not depend on what kind of thing the name
    // leads to. That the test gets here at all shows that nothing waited.
    QCOMPARE(dialogs->errors,
             QStringList{QStringLiteral("Unable to open file: \"%1\".").arg(path) + tail});
    QVERIFY(form.StringGrid1->table() == bodriTable());
#endif
}

void DataFileWindowTest::slotAndHelpFilesNeverWait()
{
#ifndef Q_OS_UNIX
    QSKIP("FIFOs are POSIX's");
#else
    WorkingFolder folder;
    // Pipes take the places of slot 1's file and of the help text. Nobody writes to them, so a
    // blocking open would hang the test.
    for (const char *name : {"proba1.txt", "tajekoztato.dat"})
        QVERIFY(::mkfifo(name, 0600) == 0);
    ScriptedDialogScope dialogs;
    MainWindow form;
    HelpWindow help;
    help.show();
    // The help window tells of the failure in its own text; the slot's failure below goes to an
    // error box.
    QVERIFY(help.Memo1()->toPlainText().startsWith(QStringLiteral("A súgó nem olvasható")));
    form.probagomb->click();
    QCOMPARE(dialogs->errors,
             QStringList{QStringLiteral("Unable to open file: \"proba1.txt\".") + tail});
    // As with a missing file, the refused one still leaves the group enabled.
    QVERIFY(form.vizsgalatgomb->isEnabled());
#endif
}

void DataFileWindowTest::refusesAFileOverTheLimit()
{
    WorkingFolder folder;
    const QString big = folder.path(QStringLiteral("big.txt"));
    QFile file(big);
    // The file is opened for writing only to be created and sized; nothing is written into it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(static_cast<qint64>(maxFileSize) + 1)); // sparse: costs no disk
    file.close();
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.StringGrid1->setTable(bodriTable());
    dialogs->fileNames.push_back(big);
    form.megnyitasmenu->trigger();
    QCOMPARE(dialogs->errors,
             QStringList{QStringLiteral("File too large: \"%1\".").arg(big) + tail});
    QVERIFY(form.StringGrid1->table() == bodriTable());

    // At the limit the file is read; sixteen mebibytes of one line fail as a count.
    QVERIFY(QFile::resize(big, static_cast<qint64>(maxFileSize)));
    // The same file is queued again. The limit is inclusive: one byte more was refused for its
    // size, while now the reading goes on to the content.
    dialogs->fileNames.push_back(big);
    form.megnyitasmenu->trigger();
    // The first error is still in the list, so the second load's is at index 1.
    QCOMPARE(dialogs->errors.size(), 2);
    QVERIFY(dialogs->errors[1].startsWith(QStringLiteral("\"\" is an invalid integer.")));
}

void DataFileWindowTest::saveRefusesWhatWouldReadBackDifferent_data()
{
    // Column 0 holds the headings and row 0 the names. The grid's own indexes hold scores alone,
    // so the cell (1, 2), an empty score, has to leave the cursor on model row 1, column 0; the
    // heading (0, 2) leads to the same place, and the name (2, 0) to row 0, column 1.
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("says");
    // Whether a third line of the message sends the user to the value check, which deals with
    // scores and not with names or headings.
    QTest::addColumn<bool>("mentionsCheck");
    QTest::newRow("300-byte name")
        << 2 << 0 << QByteArray(300, 'B') << QStringLiteral("A 2. kutya neve 255 bájtnál hosszabb.")
        << false;
    // The shortest name that is too long, as 255 bytes are still allowed.
    QTest::newRow("256-byte name")
        << 2 << 0 << QByteArray(256, 'B') << QStringLiteral("A 2. kutya neve 255 bájtnál hosszabb.")
        << false;
    QTest::newRow("empty score") << 1 << 2 << QByteArray()
                                 << QStringLiteral(
                                        "Az 1. kutya („Bodri”) „Gyorsaság” pontszáma üres.")
                                 << true;
    QTest::newRow("two-digit score")
        << 2 << 1 << QByteArray("10")
        << QStringLiteral("A 2. kutya („Kis Bodri”) „Szőr” pontszáma („10”) egy karakternél "
                          "hosszabb.")
        << true;
    // The message quotes only the first 255 characters of the text and marks the cut with an
    // ellipsis.
    QTest::newRow("300-byte score")
        << 1 << 1 << QByteArray(300, 'a')
        << QStringLiteral("Az 1. kutya („Bodri”) „Szőr” pontszáma („%1…”) egy karakternél "
                          "hosszabb.")
               .arg(QString(255, u'a'))
        << true;
    QTest::newRow("line break in a name")
        << 1 << 0 << QByteArray("Bo\ndri")
        << QStringLiteral("Az 1. kutya neve sortörést tartalmaz.") << false;
    // The quoted limit 12 takes two characters where one is allowed, even though the heading looks
    // well formed.
    QTest::newRow("two-digit limit")
        << 0 << 2 << QByteArray("Gyors (12-9)")
        << QStringLiteral("A 2. szempont („Gyors (12-9)”) határai nem egy-egy karakterből "
                          "állnak.")
        << false;
    QTest::newRow("no space before the limits")
        << 0 << 2 << QByteArray("Gyors(1-9)")
        << QStringLiteral("A 2. szempont („Gyors(1-9)”) határai előtt nincs szóköz.") << false;
    // The value check puts a score right only where it begins with no digit 1 to 9, or is a
    // whole number; "5 " stops the check, so the message does not send the user there.
    QTest::newRow("space before a score")
        << 1 << 1 << QByteArray(" 5")
        << QStringLiteral("Az 1. kutya („Bodri”) „Szőr” pontszáma („ 5”) egy karakternél hosszabb.")
        << true;
    // The same length as the score in the row before, with the space at the other end; only the
    // hint about the value check differs.
    QTest::newRow("space after a score")
        << 1 << 1 << QByteArray("5 ")
        << QStringLiteral("Az 1. kutya („Bodri”) „Szőr” pontszáma („5 ”) egy karakternél hosszabb.")
        << false;
}

void DataFileWindowTest::saveRefusesWhatWouldReadBackDifferent()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QByteArray, text);
    QFETCH(QString, says);
    QFETCH(bool, mentionsCheck);
    WorkingFolder folder;
    folder.addShipped({"proba1.txt"});
    // The slot's file is noted beforehand, because the second refused save must leave it as it
    // was.
    const QByteArray old = fileBytes(QStringLiteral("proba1.txt"));
    ScriptedDialogScope dialogs;
    MainWindow form;
    CellTable table = bodriTable();
    // The text is written into the table directly, so it reaches the save just as the row gives
    // it.
    table.at(col, row) = text.toStdString();
    form.StringGrid1->setTable(table);

    dialogs->fileNames.push_back(folder.path(QStringLiteral("new.txt")));
    form.mentesmenu->trigger();
    // The group is enabled by hand. Loading a slot would enable it too, but would also replace the
    // table under test.
    form.probagomb->setEnabled(true);
    form.mentgomb->setEnabled(true);
    form.mentgomb->click();

    QCOMPARE(dialogs->messages.size(), 2); // one refusal each, and no success
    // The same refusal is expected from the menu's save and from the slot's save.
    for (const QString &message : dialogs->messages) {
        // The message's lines are parted by carriage returns: the refusal, the cell at fault and,
        // in some cases, the hint.
        const QStringList lines = message.split(u'\r');
        QCOMPARE(lines.value(0), QStringLiteral("A táblázat nem menthető, mert a fájlból nem "
                                                "olvasható vissza változatlanul."));
        QCOMPARE(lines.value(1), says);
        // Compared in both directions: the hint must be there where the row expects it and absent
        // where it does not.
        QCOMPARE(lines.size() == 3 && lines[2].contains(QStringLiteral(
                                          "„Bevitt/módosított adatok értékbeli ellenörzése”")),
                 mentionsCheck);
    }
    QVERIFY(dialogs->errors.isEmpty());
    // A refusal comes before the file is created, so not even an empty one may exist.
    QVERIFY(!QFile::exists(folder.path(QStringLiteral("new.txt"))));
    QCOMPARE(fileBytes(QStringLiteral("proba1.txt")), old);
    // The cursor waits on the cell named, or on the first score beside a heading named.
    QCOMPARE(form.StringGrid1->currentIndex(),
             form.StringGrid1->model()->index(std::max(row, 1) - 1, std::max(col, 1) - 1));
}

void DataFileWindowTest::saveRefusesAPipe()
{
#ifndef Q_OS_UNIX
    QSKIP("FIFOs are POSIX's");
#else
    WorkingFolder folder;
    const QString fifo = folder.path(QStringLiteral("fifo"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.StringGrid1->setTable(bodriTable());
    // Opening a pipe for writing would wait for a reader, so the save has to refuse it without
    // waiting.
    dialogs->fileNames.push_back(fifo);
    form.mentesmenu->trigger();
    QCOMPARE(dialogs->errors, QStringList{QStringLiteral("Unable to create file.") + tail});
#endif
}

void DataFileWindowTest::fullDiskSaysSo()
{
#ifndef Q_OS_UNIX
    QSKIP("a file size limit is POSIX's");
#else
    WorkingFolder folder;
    const QString target = folder.path(QStringLiteral("old.txt"));
    const QByteArray old = QByteArray::fromStdString(datafile::formatDataFile(bodriTable()));
    QVERIFY(writeBytes(target, old));
    ScriptedDialogScope dialogs;
    MainWindow form;
    CellTable big(256, 256);
    // Copied from strings, not assigned from literals, which GCC 12 takes for overlapping
    // copies in a Release build (-Wrestrict).
    const std::string heading = "K (1-9)", score = "5";
    // With 255 x 255 scores of at least a byte each, the file comes to more than 65,000 bytes, far
    // over the limit of 4096 set below.
    for (int row = 1; row < 256; ++row) {
        big.at(0, row) = heading;
        for (int col = 1; col < 256; ++col)
            big.at(col, row) = score;
    }
    form.StringGrid1->setTable(big);
    // Two answers for two saves: the first goes to the full device, the second to the old file
    // under the limit.
    dialogs->fileNames = {QStringLiteral("/dev/full"), target};
    form.mentesmenu->trigger();

    // A file size limit runs out as a full disk does.
    {
        // The limit holds only inside this block, so the checks after it run without one.
        const FileSizeLimit limit(4096);
        form.mentesmenu->trigger();
    }

    // Both failures must read the same to the user, though the system reports them differently.
    QCOMPARE(dialogs->errors, (QStringList{QStringLiteral("Disk full.") + tail,
                                           QStringLiteral("Disk full.") + tail}));
    QCOMPARE(fileBytes(target), old);
    QCOMPARE(filesIn(folder), QStringList{QStringLiteral("old.txt")});
#endif
}

void DataFileWindowTest::saveKeepsOwnerGroupLinksAndAttributes_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("hard link") << QStringLiteral("link");
    QTest::newRow("another owner") << QStringLiteral("owner");
    QTest::newRow("another group") << QStringLiteral("group");
    QTest::newRow("extended attribute") << QStringLiteral("attribute");
}

void DataFileWindowTest::saveKeepsOwnerGroupLinksAndAttributes()
{
#ifndef Q_OS_UNIX
    QSKIP("owners, hard links and extended attributes are POSIX's");
#else
    QFETCH(QString, what);
    WorkingFolder folder;
    const QString target = folder.path(QStringLiteral("shared.txt"));
    const QByteArray path = QFile::encodeName(target);
    QVERIFY(writeBytes(target, "old"));
    // The names are listed in sorted order, as the folder is read at the end.
    QStringList expectedFiles{QStringLiteral("shared.txt")};
    if (what == u"link") {
        const QString link = folder.path(QStringLiteral("link.txt"));
        QVERIFY(::link(path.constData(), QFile::encodeName(link).constData()) == 0);
        // Put in front because link.txt sorts before shared.txt.
        expectedFiles.prepend(QStringLiteral("link.txt"));
    } else if (what == u"owner" || what == u"group") {
        if (::geteuid() != 0)
            QSKIP("changing a file's owner or group needs root");
        // Only one of the two numbers differs from root's 0, so each row tests the owner or the
        // group by itself.
        QVERIFY(::chown(path.constData(), what == u"owner" ? 4242 : 0,
                        what == u"group" ? 4243 : 0) == 0);
    } else if (::setxattr(path.constData(), "user.pelmaron", "1", 1, 0) != 0) {
        // The condition sets the attribute as it tests: on success the branch is not entered and
        // the file already carries it.
        QSKIP("this file system keeps no user attributes");
    }
    // Read after the links, owner or attributes have been changed, since these are what the save
    // must keep.
    const struct stat before = statOf(target);

    ScriptedDialogScope dialogs;
    MainWindow form;
    form.StringGrid1->setTable(bodriTable());
    dialogs->fileNames.push_back(target);
    form.mentesmenu->trigger();
    QVERIFY(dialogs->errors.isEmpty());

    const QByteArray saved = QByteArray::fromStdString(datafile::formatDataFile(bodriTable()));
    QCOMPARE(fileBytes(target), saved);
    const struct stat after = statOf(target);
    // Writing a new file and renaming it over the old one would give another inode, and with it
    // the loss of what the rows check.
    QCOMPARE(after.st_ino, before.st_ino); // the same file, written in place
    QCOMPARE(after.st_nlink, before.st_nlink);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    // Both names still lead to one file, so the new table must be readable through the second name
    // too.
    if (what == u"link")
        QCOMPARE(fileBytes(folder.path(QStringLiteral("link.txt"))), saved);
    if (what == u"attribute") {
        char value[4] = {};
        // getxattr returns the length of the value, which is the one byte set above.
        QCOMPARE(::getxattr(path.constData(), "user.pelmaron", value, 4), ssize_t{1});
    }
    // The in-place save makes a copy first; after a success that copy must be gone.
    QCOMPARE(filesIn(folder), expectedFiles);
#endif
}

// A save that cannot be made safely, or that may have harmed the file, says so in Hungarian and
// names the copy of the old content; the user's file is never silently changed.
void DataFileWindowTest::unsafeSavesAreExplained_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("says");
    // true only where the write itself breaks, since then the file's content can no longer be
    // promised.
    QTest::addColumn<bool>("fileChanges");
    QTest::newRow("copy left by an interrupted save")
        << QStringLiteral("left copy") << QStringLiteral("félbeszakadt mentéséből másolat maradt")
        << false;
    QTest::newRow("write and putting back both fail")
        << QStringLiteral("damaged") << QStringLiteral("a fájl megsérülhetett") << true;
    QTest::newRow("no copy can be made")
        << QStringLiteral("no copy") << QStringLiteral("másolat sem a fájl mappájában") << false;
    QTest::newRow("another program saves it")
        << QStringLiteral("busy") << QStringLiteral("egy másik program éppen menti") << false;
}

void DataFileWindowTest::unsafeSavesAreExplained()
{
#ifndef Q_OS_UNIX
    QSKIP("hard links and flock are POSIX's");
#else
    QFETCH(QString, situation);
    QFETCH(QString, says);
    QFETCH(bool, fileChanges);
    WorkingFolder folder;
    const QString target = folder.path(QStringLiteral("shared.txt"));
    const QByteArray targetPath = QFile::encodeName(target);
    const QByteArray old = "old table";
    QVERIFY(writeBytes(target, old));
    // A second link makes the save write the file in place, after a copy of it.
    QVERIFY(::link(targetPath.constData(),
                   QFile::encodeName(folder.path(QStringLiteral("link.txt"))).constData()) == 0);
    QTemporaryDir state;
    // Copies that cannot stand beside the file go to the state folder, so it is pointed at one of
    // the test's own.
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    // The hook is global to the process, so it must be cleared even when a check fails and returns
    // early, or the next test's calls would fail.
    const auto restore = qScopeGuard([] {
        sys::setFaultHook(nullptr);
        qunsetenv("XDG_STATE_HOME");
    });
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.StringGrid1->setTable(bodriTable());
    dialogs->fileNames.push_back(target);
    QString named; // the copy the message must name
    // Stays -1 except in the last situation, so the closing below knows whether there is anything
    // to close.
    int lockFd = -1;
    int calls = 0; // counted by the fault hooks below, which outlive their branches
    if (situation == u"left copy") {
        // The copy is made before the save, as if an earlier save had been broken off.
        named = copyLeftOf(target);
        QVERIFY(!named.isEmpty());
    } else if (situation == u"damaged") {
        // The copy is written, then the file's own write and its putting back both fail.
        sys::setFaultHook([&writes = calls](const char *call) {
            // Only pwrite calls are counted. The first, for the copy, gives 0 and goes through;
            // the second and later ones give EIO, which hits the new content and the attempt to
            // put the old one back.
            return std::string_view(call) == "pwrite" && ++writes >= 2 ? EIO : 0;
        });
    } else if (situation == u"no copy") {
        // The folder refuses the copy (its first new file, after the file itself is opened),
        // and the state folder cannot be made under a file.
        sys::setFaultHook([&opens = calls](const char *call) {
            // Only the second open fails. The first has to succeed, because it opens the file to
            // be saved.
            return std::string_view(call) == "open" && ++opens == 2 ? EACCES : 0;
        });
        // link.txt is a regular file, so no folder can be made below it, and the second place for
        // a copy is lost as well.
        qputenv("XDG_STATE_HOME", QFile::encodeName(folder.path(QStringLiteral("link.txt/x"))));
    } else {
        // A flock belongs to the opened file, not to the process, so a lock held through this
        // descriptor stops the save's own descriptor as another program's would.
        lockFd = ::open(targetPath.constData(), O_RDONLY);
        QVERIFY(lockFd >= 0 && ::flock(lockFd, LOCK_EX) == 0);
    }

    form.mentesmenu->trigger();
    // Cleared at once, so that the test's own file calls below are not counted or refused.
    sys::setFaultHook(nullptr);
    if (lockFd >= 0)
        ::close(lockFd);

    // These situations are explained as messages; the error box with its English advice must not
    // appear.
    QVERIFY(dialogs->errors.isEmpty());
    QCOMPARE(dialogs->messages.size(), 1);
    const QString message = dialogs->messages.constFirst();
    QVERIFY2(message.contains(says), qPrintable(message));
    if (situation == u"damaged") {
        // The copy the message names holds the old table.
        const QString copy = message.section(u'\r', -1);
        // The path is the last line of the message, after the last carriage return, so a change in
        // the message's layout breaks this.
        QCOMPARE(fileBytes(copy), old);
    } else if (!named.isEmpty()) {
        QVERIFY2(message.contains(named), qPrintable(message));
        // The copy from the earlier save may be the user's only good one, so the refused save must
        // not touch it.
        QCOMPARE(fileBytes(named), old);
    }
    // Skipped only for the damaged case, where the file's state is left open and the copy is
    // checked in its place.
    if (!fileChanges)
        QCOMPARE(fileBytes(target), old);
#endif
}

void DataFileWindowTest::openTellsOfALeftCopy()
{
#ifndef Q_OS_UNIX
    QSKIP("hard links are POSIX's");
#else
    WorkingFolder folder;
    folder.addShipped({"proba1.txt"});
    const QString target = folder.path(QStringLiteral("proba1.txt"));
    // Made before the window opens the file, as an interrupted save would have left it.
    const QString copy = copyLeftOf(target);
    QVERIFY(!copy.isEmpty());
    const QByteArray kept = fileBytes(copy);
    ScriptedDialogScope dialogs;
    MainWindow form;
    dialogs->fileNames.push_back(target);
    form.megnyitasmenu->trigger();
    // A single column would be the headings alone; more than one means that dogs were read.
    QCOMPARE(form.StringGrid1->table().colCount() > 1, true); // it loads all the same
    QCOMPARE(dialogs->messages.size(), 1);
    // The message has to give the copy's full path, so the user can find it.
    QVERIFY2(dialogs->messages.constFirst().contains(copy),
             qPrintable(dialogs->messages.constFirst()));
    // Opening only tells of the copy; it neither removes nor rewrites it.
    QCOMPARE(fileBytes(copy), kept);
#endif
}

QTEST_MAIN(DataFileWindowTest)
#include "tst_datafile_window.moc"
