// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of every command that changes the table, the keys and the grid's context menu
// that reach them, copy and paste of blocks of cells, and a data file dropped on the window.
#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "clipboard/ClipboardText.h"
#include "history/TableHistory.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMimeData>
#include <QtTest>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

using Command = std::function<void(MainWindow &, ScriptedDialogs &)>;
// A change of a grid with a history of its own.
using Change = std::function<void(TStringGrid &, TableHistory &)>;

QAction *action(const MainWindow &form, const char *name)
{
    return findControl<QAction>(form, name);
}

// The table and the enabled state of every control a command may switch, as one text, so that
// a failed comparison shows both sides.
QString state(const MainWindow &form)
{
    // The shape comes first, so that two tables whose cells format alike but whose counts differ
    // still compare unequal.
    const CellTable &table = form.StringGrid1->table();
    // The block is given by its first column, first row, last column and last row, all inclusive
    // and counted with the name row and heading column. A table of 3 columns and 3 rows is
    // therefore {0, 0, 2, 2}.
    QString text = QStringLiteral("%1 x %2\n").arg(table.colCount()).arg(table.rowCount()) +
                   fromCp1250(clipboard::formatBlock(
                       table, {0, 0, table.colCount() - 1, table.rowCount() - 1}));
    // Undo has to restore these switches along with the cells: a '-' that a command switched on
    // must be off again once the command is undone. A control that a command starts to switch
    // needs an entry here, or no test that compares states will notice it.
    const std::pair<const char *, const QWidget *> controls[] = {
        {"tobboszlop", form.tobboszlop},   {"kevesebboszlop", form.kevesebboszlop},
        {"tobbsor", form.tobbsor},         {"kevesebbsor", form.kevesebbsor},
        {"kutyanev", form.kutyanev},       {"szempontnev", form.szempontnev},
        {"minszempont", form.minszempont}, {"maxszempont", form.maxszempont},
        {"adatvizsgal", form.adatvizsgal}, {"vizsgalatgomb", form.vizsgalatgomb},
        {"mentgomb", form.mentgomb}};
    for (const auto &[name, control] : controls)
        text +=
            QStringLiteral("%1 %2\n").arg(QLatin1String(name), control->isEnabled() ? "on" : "off");
    return text;
}

// Takes columns and rows as the table counts them, with names in row 0 and headings in column 0.
// The model numbers only the scores, from 0 and row first, so column 1, row 2 becomes index(1, 0).
// Column 0 and row 0 cannot be selected this way: they would give an index of -1, which is
// invalid.
void select(const MainWindow &form, int col, int row, int lastCol, int lastRow)
{
    QAbstractItemModel *model = form.StringGrid1->model();
    // The current cell is set before the selection, because setting it may itself change what is
    // selected; ClearAndSelect then leaves just the block asked for.
    form.StringGrid1->setCurrentIndex(model->index(row - 1, col - 1));
    form.StringGrid1->selectionModel()->select(
        QItemSelection(model->index(row - 1, col - 1), model->index(lastRow - 1, lastCol - 1)),
        QItemSelectionModel::ClearAndSelect);
}

// Plays the two events of a drag that matter here. The window gets the drop only if it accepted
// the entry, as with a real drag, so refused data leaves the table untouched without a drop being
// tried. The events do not take ownership of the data; the caller frees it.
void drop(MainWindow &form, QMimeData *data)
{
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    if (!enter.isAccepted())
        return;
    QDropEvent dropped(QPointF(300, 300), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &dropped);
    // Whatever the drop left in the event queue runs now, while the caller still holds the data
    // and before it looks at the table.
    QCoreApplication::processEvents();
}

// The caller owns the returned data and must keep it until drop() has returned.
QMimeData *fileData(const QString &path)
{
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    return data;
}

// The lower limit "a" of the first criterion is no number, which is what makes the value check
// fail in its conversion. Under B (2-5), Bodri's 9 is too high and Pici's 0 too low. makeTable()
// takes the headings, the dogs, then one list of scores for each dog.
CellTable scoresOutOfRange()
{
    return makeTable({"X (a-9)", "B (2-5)"}, {"Bodri", "Pici"}, {{"1", "9"}, {"2", "0"}});
}

// One criterion and two dogs. Loaded, it is the table with heading "A (1-9)" and the scores 5 for
// Bodri and 7 for Pici. The bytes here are UTF-8: init() converts them to cp1250 for kicsi.txt,
// while dropTakesTheNameByItsBytes() writes them as they are.
const QByteArray smallFile = "{PARAMÉTEREK}\r\n1\r\n2\r\n{SZEMPONTOK}\r\nA 1 9\r\n{KUTYÁK}\r\n"
                             "Bodri 5\r\nPici 7\r\n";

} // namespace

// Lets QTest::addColumn and QFETCH carry these functions in a QVariant. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Change)

class HistoryTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each row of a data-driven test, not just once for each test
    // function.
    void init();
    void undoesAndRedoesEachCommand_data();
    void undoesAndRedoesEachCommand();
    void leavesNoStepWhereNothingChanged_data();
    void leavesNoStepWhereNothingChanged();
    void namesEachStep_data();
    void namesEachStep();
    void typingAfterUndoDropsTheRedo();
    void keysReachTheTextFirst();
    void cellEditorKeepsItsOwnUndo();
    void contextMenuOffersWhatCanAct();
    void contextMenuIsHeardEveryTime();
    void copiesBlocksAsSpreadsheetText_data();
    void copiesBlocksAsSpreadsheetText();
    void pastesWithinTheTable_data();
    void pastesWithinTheTable();
    void dropLoadsOnlyDataFiles();
    void undoBelowTheLimitSwitchesAddsOn_data();
    void undoBelowTheLimitSwitchesAddsOn();
    void boundForgetsOnlyTheOldest_data();
    void boundForgetsOnlyTheOldest();
    void dropTakesTheNameByItsBytes_data();
    void dropTakesTheNameByItsBytes();

private:
    // Optional, so that emplace() destroys the previous folder before it makes the next one; two
    // of them never exist side by side.
    std::optional<WorkingFolder> folder_;
};

// Each row starts with a fresh folder, so a file that one row writes, such as mentett.txt or
// rossz.txt, cannot be found by the next. The tests name these files without a directory and rely
// on this folder for it.
void HistoryTest::init()
{
    folder_.emplace();
    folder_->addShipped({"proba1.txt"});
    QVERIFY(writeBytes(folder_->path(QStringLiteral("kicsi.txt")),
                       toCp1250(QString::fromUtf8(smallFile)).c_str()));
}

// Each row has a setup, whose own steps stay lower in the history, and a command that must make
// exactly one step. The test undoes once and expects the state the setup left; a command split in
// two steps would stop halfway.
void HistoryTest::undoesAndRedoesEachCommand_data()
{
    QTest::addColumn<Command>("setup");
    QTest::addColumn<Command>("command");
    const Command nothing = [](MainWindow &, ScriptedDialogs &) {};
    // Two dogs, Bodri and Kis Bodri, under Szőr (2-8) and Gyorsaság (1-9), with the scores 5 and 7
    // for the first and 3 and 4 for the second. The rows below count on these numbers.
    const Command bodri = [](MainWindow &form, ScriptedDialogs &) {
        form.StringGrid1->setTable(bodriTable());
    };
    // The lambdas capture it by value, since they run after this function has returned.
    const QString small = QStringLiteral("kicsi.txt");

    // Index (1, 0) is Bodri's score for Gyorsaság, which goes from 7 to 9.
    QTest::newRow("a typed score") << bodri << Command([](MainWindow &form, ScriptedDialogs &) {
        QAbstractItemModel *model = form.StringGrid1->model();
        model->setData(model->index(1, 0), QStringLiteral("9"));
    });
    // The click on '-' finds no dog to remove and switches the button off. Adding a dog switches
    // it on, so undo has to switch it off again, not only take the column away.
    QTest::newRow("a dog added, '-' switched back on")
        << Command([](MainWindow &form, ScriptedDialogs &) { form.kevesebboszlop->click(); })
        << Command([](MainWindow &form, ScriptedDialogs &) { addDog(form, "Bodri"); });
    // The new column arrives with scores in it, 2 and 3, so the step must bring back cells as well
    // as the dog's name when it is redone.
    QTest::newRow("a dog added under criteria, at their minimums")
        << Command([](MainWindow &form, ScriptedDialogs &) {
               addCriterion(form, "A", "2", "8");
               addCriterion(form, "B", "3", "9");
           })
        << Command([](MainWindow &form, ScriptedDialogs &) { addDog(form, "Bodri"); });
    // Putting in a full table does not switch '+' off; the refused seventh dog does. The state
    // before the command is thus six dogs with '+' off, and undo must return to both.
    QTest::newRow("the last dog taken off a full table, '+' switched back on")
        << Command([](MainWindow &form, ScriptedDialogs &) {
               form.StringGrid1->setTable(makeTable({"A (1-9)"}, {"1", "2", "3", "4", "5", "6"},
                                                    {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}}));
               addDog(form, "Hetedik"); // finds the table full: switches '+' off
           })
        << Command([](MainWindow &form, ScriptedDialogs &) { form.kevesebboszlop->click(); });
    QTest::newRow("a criterion added, '-' switched back on")
        << Command([](MainWindow &form, ScriptedDialogs &) {
               form.kevesebbsor->click();
               addDog(form, "Bodri");
               addDog(form, "Pici");
           })
        << Command([](MainWindow &form, ScriptedDialogs &) { addCriterion(form, "Új", "3", "7"); });
    // Nineteen headings, K1 to K19, and a single dog with 4 for each. As with the dogs, the
    // refused twentieth criterion is what switches the add controls off before the command runs.
    QTest::newRow("the last criterion taken off a full table, its fields switched back on")
        << Command([](MainWindow &form, ScriptedDialogs &) {
               std::vector<std::string> headings;
               for (int row = 1; row <= 19; ++row)
                   headings.push_back(QStringLiteral("K%1 (1-9)").arg(row).toStdString());
               form.StringGrid1->setTable(
                   makeTable(headings, {"Bodri"}, {std::vector<std::string>(19, "4")}));
               addCriterion(form, "Huszadik", "1", "9"); // finds the table full
           })
        << Command([](MainWindow &form, ScriptedDialogs &) { form.kevesebbsor->click(); });
    // None of the four scores fits: 1 is under 2 and 9 over 5 for Bodri, while Pici has an "x"
    // that is no number and a 0 under 2. The step has to put back each of them as it was, the "x"
    // included.
    QTest::newRow("the value check's corrections")
        << Command([](MainWindow &form, ScriptedDialogs &) {
               form.StringGrid1->setTable(
                   makeTable({"A (2-8)", "B (2-5)"}, {"Bodri", "Pici"}, {{"1", "9"}, {"x", "0"}}));
           })
        << Command([](MainWindow &form, ScriptedDialogs &) { form.ellenoriz->click(); });
    // The check ends in an error, yet the test still requires a changed state, so what was
    // corrected before the stop must be undone as one step. A QCOMPARE that fails in here returns
    // from the lambda only; the test is marked failed but goes on.
    QTest::newRow("a value check stopped by a failed conversion")
        << Command([](MainWindow &form, ScriptedDialogs &) {
               form.StringGrid1->setTable(scoresOutOfRange());
           })
        << Command([](MainWindow &form, ScriptedDialogs &dialogs) {
               form.ellenoriz->click();
               QCOMPARE(dialogs.errors.size(), 1);
           });
    // The name queued here is the answer the scripted dialog gives when the command asks for a
    // file.
    QTest::newRow("a file opened")
        << bodri << Command([small](MainWindow &form, ScriptedDialogs &dialogs) {
               dialogs.fileNames.push_back(small);
               form.megnyitasmenu->trigger();
           });
    QTest::newRow("a test slot loaded, its buttons switched on")
        << nothing << Command([](MainWindow &form, ScriptedDialogs &) { form.probagomb->click(); });
    QTest::newRow("a file named on the command line")
        << bodri << Command([small](MainWindow &form, ScriptedDialogs &) {
               guarded([&] { form.megnyitas(&form, small); });
           });
    QTest::newRow("a file dropped on the window")
        << bodri << Command([](MainWindow &form, ScriptedDialogs &) {
               std::unique_ptr<QMimeData> data(
                   fileData(QDir::current().absoluteFilePath(QStringLiteral("kicsi.txt"))));
               drop(form, data.get());
           });
    // Only Bodri's cell for Gyorsaság is selected, but the two values spread from it to the right:
    // 7 and 4 become 9 and 8.
    QTest::newRow("a block pasted") << bodri << Command([](MainWindow &form, ScriptedDialogs &) {
        QGuiApplication::clipboard()->setText(QStringLiteral("9\t8\n"));
        select(form, 1, 2, 1, 2);
        action(form, "beillesztesmenu")->trigger();
    });
    // Selecting everything makes this paste replace the table with its names and headings; from a
    // smaller selection a paste stays inside the table, as pastesWithinTheTable() shows. Four
    // columns are the heading column and the dogs A, B and C.
    QTest::newRow("a whole table of another shape pasted, its examination switched on")
        << bodri << Command([](MainWindow &form, ScriptedDialogs &) {
               QGuiApplication::clipboard()->setText(
                   QStringLiteral("\tA\tB\tC\nX (1-9)\t1\t2\t3\n"));
               select(form, 1, 1, 1, 1);
               form.StringGrid1->selectAll();
               action(form, "beillesztesmenu")->trigger();
               QCOMPARE(form.StringGrid1->ColCount(), 4);
           });
    // Texts past what a cell's record packs in its short form (16 bytes, and lengths of two
    // 7-bit groups), both ways: the one typed in and the one it replaced.
    QTest::newRow("a text of 20,000 bytes typed over one of 300")
        << Command([](MainWindow &form, ScriptedDialogs &) {
               // Column 2, row 1 of the table is the cell that the command below reaches as index
               // (0, 1) of the model: the first counts the names and headings, the second does
               // not.
               CellTable table = bodriTable();
               table.at(2, 1) = std::string(300, 'r');
               form.StringGrid1->setTable(table);
           })
        << Command([](MainWindow &form, ScriptedDialogs &) {
               // Two 7-bit groups count up to 16383, so the length 20,000 needs a third one, while
               // 300 needs two. Undo and redo then swap a text of each length.
               QAbstractItemModel *model = form.StringGrid1->model();
               model->setData(model->index(0, 1), QString(20000, u'h'));
           });
}

// Compares whole states as text, taken after the setup and after the command, with what one undo
// and one redo bring back.
void HistoryTest::undoesAndRedoesEachCommand()
{
    QFETCH(Command, setup);
    QFETCH(Command, command);
    ScriptedDialogScope dialogs;
    MainWindow form;
    setup(form, *dialogs);
    const QString before = state(form);
    command(form, *dialogs);
    const QString after = state(form);
    // A command that did nothing would pass the comparisons below without testing anything, so it
    // fails here.
    QVERIFY2(before != after, qPrintable(before));
    // Twice round: what a step puts back it must be able to do again, and back again.
    for (int round = 0; round < 2; ++round) {
        // The menu's actions are triggered, not the history called directly, so that the wiring
        // between them and the switching of the controls are tested too.
        action(form, "visszavonasmenu")->trigger();
        QCOMPARE(state(form), before);
        action(form, "megismenu")->trigger();
        QCOMPARE(state(form), after);
    }
}

// Commands that end without a changed cell. A step left by one of them would make the user's next
// undo appear to do nothing.
void HistoryTest::leavesNoStepWhereNothingChanged_data()
{
    QTest::addColumn<Command>("command");
    QTest::newRow("a file that cannot be read")
        << Command([](MainWindow &form, ScriptedDialogs &dialogs) {
               dialogs.fileNames.push_back(QStringLiteral("nincs ilyen.txt"));
               form.megnyitasmenu->trigger();
               QCOMPARE(dialogs.errors.size(), 1);
           });
    // No file name is queued, so the scripted dialog has none to give and the command ends as if
    // cancelled.
    QTest::newRow("the open dialog cancelled")
        << Command([](MainWindow &form, ScriptedDialogs &) { form.megnyitasmenu->trigger(); });
    QTest::newRow("a save") << Command([](MainWindow &form, ScriptedDialogs &dialogs) {
        dialogs.fileNames.push_back(QStringLiteral("mentett.txt"));
        form.mentesmenu->trigger();
    });
    QTest::newRow("an examination")
        << Command([](MainWindow &form, ScriptedDialogs &) { form.adatvizsgal->click(); });
    // Nothing is out of range in this table: 5 and 3 lie within 2-8, 7 and 4 within 1-9.
    QTest::newRow("a value check that finds all correct")
        << Command([](MainWindow &form, ScriptedDialogs &) { form.ellenoriz->click(); });
    QTest::newRow("a dog's name refused")
        << Command([](MainWindow &form, ScriptedDialogs &) { addDog(form, " "); });
    // Index (0, 0) already holds "5", so the model is handed a text equal to its own.
    QTest::newRow("a score typed over with itself")
        << Command([](MainWindow &form, ScriptedDialogs &) {
               QAbstractItemModel *model = form.StringGrid1->model();
               model->setData(model->index(0, 0), QStringLiteral("5"));
           });
}

// The stack is not counted; it is probed. One undo after the command must reach the empty table.
// Had the command left a step, that undo would take back the step and still show Bodri's table.
void HistoryTest::leavesNoStepWhereNothingChanged()
{
    QFETCH(Command, command);
    ScriptedDialogScope dialogs;
    MainWindow form;
    // A copy, taken before anything is put in, as the grid's own table changes under it.
    const CellTable empty = form.StringGrid1->table();
    form.StringGrid1->setTable(bodriTable());
    command(form, *dialogs);
    QVERIFY(form.StringGrid1->table() == bodriTable());
    // The one step there is, is the table put in before.
    action(form, "visszavonasmenu")->trigger();
    QVERIFY(form.StringGrid1->table() == empty);
}

void HistoryTest::namesEachStep_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("step");
    // Row and column are the model's, counted from 0 without names and headings. The captures are
    // by value; the text is a pointer, so pass only string literals, which live as long as the
    // program.
    const auto typed = [](int row, int col, const char *text) {
        return Change([=](TStringGrid &grid, TableHistory &) {
            grid.model()->setData(grid.model()->index(row, col), QString::fromUtf8(text));
        });
    };
    // A typed cell is a step of its own, named by what it is.
    QTest::newRow("a typed score") << typed(1, 0, "9") << "Bodri pontszáma, Gyorsaság";
    // The test gives row 1 a heading of 300 letters. Its name in the step is cut to 255 letters
    // and an ellipsis, and the limits "(2-8)" are not part of it.
    QTest::newRow("a typed score under a long heading")
        << typed(0, 1, "2") << QStringLiteral("Kis Bodri pontszáma, ") + QString(255, u'k') + u'…';
    // A command of one cell keeps its own name, or none.
    QTest::newRow("a command of one cell") << Change([](TStringGrid &grid, TableHistory &history) {
        // The command lasts as long as this object: the step is complete when the lambda returns.
        // Although a single cell changed, the name is not replaced by "Bodri pontszáma,
        // Gyorsaság", which the same change gets when typed.
        TableHistory::Command command(history, QStringLiteral("beillesztés"));
        grid.setCells(1, 1, "9");
    }) << "beillesztés";
    // An empty name stays empty; it is not filled in from the cell as it would be for typing.
    QTest::newRow("a command of one cell with no name")
        << Change([](TStringGrid &grid, TableHistory &history) {
               TableHistory::Command command(history);
               grid.setCells(1, 1, "9");
           })
        << "";
    // The name is given while the command is still open, before the table changes, and the
    // finished step must carry it.
    QTest::newRow("a command named once it knows its file")
        << Change([](TStringGrid &grid, TableHistory &history) {
               TableHistory::Command command(history);
               history.nameStep(QStringLiteral("a kicsi.txt betöltése"));
               grid.setTable(CellTable(2, 2));
           })
        << "a kicsi.txt betöltése";
    // The inner object is destroyed first, as locals go in reverse order, and must not close the
    // step on its own: both changes belong to the outer command, and the test expects one step.
    QTest::newRow("an inner command's name where the outer has none")
        << Change([](TStringGrid &grid, TableHistory &history) {
               TableHistory::Command outer(history);
               TableHistory::Command inner(history, QStringLiteral("„kicsi.txt” betöltése"));
               grid.setTable(CellTable(2, 2));
               grid.setCells(1, 1, "1");
           })
        << "„kicsi.txt” betöltése";
    // Drops the last dog, as the table has three columns. With no command open this is still a
    // step that can be undone, only without a name.
    QTest::newRow("a count changed outside any command")
        << Change([](TStringGrid &grid, TableHistory &) { grid.setColCount(2); }) << "";
}

// What undo and redo would act on, as the menu and the screen reader name it; a command's step
// is named by the command, a typed cell's by its dog and criterion, each once.
void HistoryTest::namesEachStep()
{
    QFETCH(Change, change);
    QFETCH(QString, step);
    TStringGrid grid;
    // The long heading replaces the one of row 1, so that the row with the cut name has something
    // to cut; the other rows do not touch it.
    CellTable table = bodriTable();
    table.at(0, 1) = std::string(300, 'k') + " (2-8)";
    grid.setTable(table);
    // Made after the table is put in, so that the change under test is the only step. It is also
    // declared after the grid, and so is destroyed before the grid whose scores it was given.
    TableHistory history(grid.scores(), {});
    change(grid, history);
    QCOMPARE(history.stack().count(), 1);
    QCOMPARE(history.undoText(), step);
    history.undo();
    QVERIFY(grid.table() == table);
    // The same name moves from undo to redo. The count stays 1 because undo steps back in the
    // stack and does not remove anything from it.
    QCOMPARE(history.redoText(), step);
    QCOMPARE(history.stack().count(), 1);
}

// The model keeps no record while undo puts texts back, and must keep one again for what is
// typed afterwards: that is a new step, which takes the place of what could be done again.
void HistoryTest::typingAfterUndoDropsTheRedo()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    // The first step, which the end of the test comes back to. The paste makes the second: 9 and 8
    // over the two scores for Szőr.
    form.StringGrid1->setTable(bodriTable());
    QGuiApplication::clipboard()->setText(QStringLiteral("9\t8\n"));
    select(form, 1, 1, 1, 1);
    action(form, "beillesztesmenu")->trigger();
    action(form, "visszavonasmenu")->trigger();
    QVERIFY(action(form, "megismenu")->isEnabled());
    QAbstractItemModel *model = form.StringGrid1->model();
    // Kis Bodri's Gyorsaság goes from 4 to 6, a cell the paste never touched, so the states of the
    // two steps cannot be mistaken for each other.
    model->setData(model->index(1, 1), QStringLiteral("6"));
    const QString typed = state(form);
    QVERIFY(!action(form, "megismenu")->isEnabled());
    action(form, "visszavonasmenu")->trigger();
    // Undo takes back the 6 only, and returns to the table as it was before the paste, not to the
    // pasted one.
    QVERIFY(form.StringGrid1->table() == bodriTable());
    action(form, "megismenu")->trigger();
    QCOMPARE(state(form), typed);
    QVERIFY(!action(form, "megismenu")->isEnabled());
    // Below it is the table put in at the start: the paste is gone.
    action(form, "visszavonasmenu")->trigger();
    action(form, "visszavonasmenu")->trigger();
    // Two undos, for the typed score and for the table, reach the grid as it started, with the
    // heading column alone. Had the paste survived, the second undo would have stopped short of
    // it.
    QCOMPARE(form.StringGrid1->ColCount(), 1);
}

// The same keys mean two things, decided by the widget that has the focus. The window must be
// active first, since key shortcuts are matched against the active window.
void HistoryTest::keysReachTheTextFirst()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    addDog(form, "Bodri");
    addDog(form, "Pici");
    const QString twoDogs = state(form);

    // In a text field the keys take back the typing, not the table.
    form.kutyanev->setFocus();
    QTest::keyClicks(form.kutyanev, QStringLiteral("Morzsa"));
    // One press takes back the whole word, since letters typed without a break are one step of the
    // line edit.
    QTest::keyClick(form.kutyanev, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form.kutyanev->text(), QString());
    QCOMPARE(state(form), twoDogs);
    QTest::keyClick(form.kutyanev, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(form.kutyanev->text(), QStringLiteral("Morzsa"));
    // Leaves the field empty again, so that the leftover name plays no part in the states compared
    // next.
    form.kutyanev->clear();

    // Anywhere else in the window they act on the table.
    for (QWidget *focus : std::initializer_list<QWidget *>{form.StringGrid1, form.exitgomb}) {
        // Two columns mean that Pici was taken back and Bodri kept. Redo is tried by both of its
        // keys, Ctrl+Shift+Z and Ctrl+Y, and each round ends with both dogs there, as the next one
        // needs.
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form.StringGrid1->ColCount(), 2);
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(state(form), twoDogs);
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(state(form), twoDogs);
    }
}

// While a cell is being edited, Ctrl+Z belongs to the editor. The table learns of the edit only
// when it is committed, and then as a single step, whatever was typed and taken back on the way.
void HistoryTest::cellEditorKeepsItsOwnUndo()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.StringGrid1->setTable(bodriTable());
    form.StringGrid1->setFocus();
    form.StringGrid1->setCurrentIndex(form.StringGrid1->model()->index(0, 0));
    QTest::keyClick(form.StringGrid1, Qt::Key_F2);
    // F2 opens the editor and gives it the focus, so the focused widget is the editor itself. The
    // check that follows stops the test if the focus stayed elsewhere.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("8"));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    // The 8 typed over the selected 5 is taken back in the editor, and the table, checked next,
    // never saw it.
    QCOMPARE(editor->text(), QStringLiteral("5"));
    QVERIFY(form.StringGrid1->table() == bodriTable());
    // End drops any selection and puts the cursor after the 5, so the 7 is appended and gives 57.
    // Typed over a selected 5 it would leave 7.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("7"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Polled, since the commit may arrive only through the event loop. The grid keeps 57 as typed,
    // although the limit is 8: typing does not correct a score.
    QTRY_COMPARE(fromCp1250(form.StringGrid1->Cells(1, 1)), QStringLiteral("57"));
    // The committed edit is one step of its own.
    QTest::keyClick(form.StringGrid1, Qt::Key_Z, Qt::ControlModifier);
    // One undo goes from 57 straight to 5, without stopping at what the editor held in between.
    QVERIFY(form.StringGrid1->table() == bodriTable());
}

// Opens the menu in its three ways, by mouse, menu key and Shift+F10, and compares the items with
// their keys and whether they are enabled.
void HistoryTest::contextMenuOffersWhatCanAct()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QGuiApplication::clipboard()->clear();
    // Reads the open menu into a list and closes it, so that the next opening starts without a
    // popup. An empty list means that no menu came up, which the plain F10 case expects. The menu
    // has to return control while it is open, or the items could not be read here.
    const auto openMenu = [](const std::function<void()> &open) {
        open();
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QStringList items;
        if (!menu)
            return items;
        for (const QAction *item : menu->actions())
            items << QStringLiteral("%1 %2 %3")
                         .arg(item->text(), item->shortcut().toString(),
                              item->isEnabled() ? "on" : "off");
        menu->close();
        return items;
    };
    const auto byMouse = [&form] {
        QWidget *cells = form.StringGrid1->viewport();
        // The position is given twice, in the cells' own coordinates and on the screen. The event
        // goes to the viewport, the widget that is under a real mouse.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                cells->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(cells, &event);
    };
    const auto byMenuKey = [&form] {
        form.StringGrid1->setFocus();
        QTest::keyClick(form.StringGrid1, Qt::Key_Menu);
    };
    const auto byShiftF10 = [&form] {
        form.StringGrid1->setFocus();
        QTest::keyClick(form.StringGrid1, Qt::Key_F10, Qt::ShiftModifier);
    };

    // An empty grid has no step to undo and no cell to copy or paste into. The detailed result
    // does not depend on either and stays enabled in each list below.
    const QStringList nothingToDo{"Visszavonás Ctrl+Z off", "Mégis Ctrl+Shift+Z off",
                                  "Másolás Ctrl+C off", "Beillesztés Ctrl+V off",
                                  "Részletes eredmény… Ctrl+R on"};
    QCOMPARE(openMenu(byMouse), nothingToDo);
    // F10 alone is the menu bar's key, not the grid's menu.
    QCOMPARE(openMenu([&form] {
                 form.StringGrid1->setFocus();
                 QTest::keyClick(form.StringGrid1, Qt::Key_F10);
             }),
             QStringList());
    // Putting the table in is itself a step, which is why undo is enabled in the next list.
    form.StringGrid1->setTable(bodriTable());
    select(form, 1, 1, 1, 1);
    // The menu does not ask the clipboard, whose owner may not answer: with a current cell a
    // paste is offered, and an empty clipboard is told when it is tried.
    QCOMPARE(openMenu(byMenuKey),
             QStringList({"Visszavonás Ctrl+Z on", "Mégis Ctrl+Shift+Z off", "Másolás Ctrl+C on",
                          "Beillesztés Ctrl+V on", "Részletes eredmény… Ctrl+R on"}));
    action(form, "beillesztesmenu")->trigger();
    QCOMPARE(dialogs->messages, QStringList{"A vágólapon nincs beilleszthető szöveg."});
    QVERIFY(form.StringGrid1->table() == bodriTable());
    // Now the clipboard does hold text, but the undo has taken away the cells: paste is disabled
    // for want of a cell, not of a text.
    QGuiApplication::clipboard()->setText(QStringLiteral("1"));
    action(form, "visszavonasmenu")->trigger();
    QCOMPARE(openMenu(byShiftF10),
             QStringList({"Visszavonás Ctrl+Z off", "Mégis Ctrl+Shift+Z on", "Másolás Ctrl+C off",
                          "Beillesztés Ctrl+V off", "Részletes eredmény… Ctrl+R on"}));
}

// The menu is opened three times, and its accessible object is asked for anew each time. One that
// was right only at the first opening would fail in the second round.
void HistoryTest::contextMenuIsHeardEveryTime()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.StringGrid1->setTable(bodriTable());
    for (int opening = 1; opening <= 3; ++opening) {
        form.StringGrid1->setFocus();
        QTest::keyClick(form.StringGrid1, Qt::Key_Menu);
        QWidget *menu = QApplication::activePopupWidget();
        QVERIFY(menu);
        QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(heard);
        QCOMPARE(heard->role(), QAccessible::PopupMenu);
        QStringList items;
        // The children are read by name and key, disabled ones too: nothing was copied or undone
        // here, yet the list holds all five items.
        for (int i = 0; i < heard->childCount(); ++i)
            items << heard->child(i)->text(QAccessible::Name) + u' ' +
                         heard->child(i)->text(QAccessible::Accelerator);
        QCOMPARE(items, QStringList({"Visszavonás Ctrl+Z", "Mégis Ctrl+Shift+Z", "Másolás Ctrl+C",
                                     "Beillesztés Ctrl+V", "Részletes eredmény… Ctrl+R"}));
        menu->close();
        // Waits until the popup is gone. Otherwise the next round could take the closing menu for
        // the new one.
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
}

void HistoryTest::copiesBlocksAsSpreadsheetText_data()
{
    // The rectangle is left column, top row, width and height in the table's own counting.
    // QRect(1, 0, 2, 1) therefore covers columns 1 and 2 of row 0, the two names. For "all" it is
    // not used.
    QTest::addColumn<QRect>("cells");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    // The table: dogs Bodri and Kis Bodri, criteria Szőr and Gyorsaság, scores 5 7 / 3 4.
    QTest::newRow("one cell") << QRect(2, 2, 1, 1) << "cells"
                              << "4\n";
    // The same cells are selected as by Ctrl+A in the next row, but names and headings come along
    // only there. A line is a criterion, so Bodri's 5 and 7 stand under each other.
    QTest::newRow("a block of all the scores") << QRect(1, 1, 2, 2) << "cells"
                                               << "5\t3\n7\t4\n";
    // The text begins with a tab because the corner cell, above the headings and left of the
    // names, is empty.
    QTest::newRow("all selected by the keys, names and headings included")
        << QRect() << "all"
        << "\tBodri\tKis Bodri\nSzőr (2-8)\t5\t3\nGyorsaság (1-9)\t7\t4\n";
    QTest::newRow("a dog's column by a click on its name") << QRect(2, 0, 1, 1) << "headings"
                                                           << "Kis Bodri\n3\n4\n";
    QTest::newRow("two dogs by a click and a shift click on their names")
        << QRect(1, 0, 2, 1) << "headings"
        << "Bodri\tKis Bodri\n5\t3\n7\t4\n";
    QTest::newRow("a criterion's row by a click on its heading") << QRect(0, 1, 1, 1) << "headings"
                                                                 << "Szőr (2-8)\t5\t3\n";
}

void HistoryTest::copiesBlocksAsSpreadsheetText()
{
    QFETCH(QRect, cells);
    QFETCH(QString, how);
    QFETCH(QString, text);
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.show();
    // The clicks on the headers need sections that are laid out, so the window has to be on the
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.StringGrid1->setTable(bodriTable());
    TStringGrid &grid = *form.StringGrid1;
    if (how == QLatin1String("cells")) {
        select(form, cells.left(), cells.top(), cells.right(), cells.bottom());
    } else if (how == QLatin1String("all")) {
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    } else {
        // Row 0 names the dogs' columns, column 0 the criteria's rows.
        QHeaderView *header = cells.top() == 0 ? grid.horizontalHeader() : grid.verticalHeader();
        // A header rectangle has 0 on one side, so the larger number is the section, less one for
        // the corner. QRect(2, 0, 1, 1) gives max(2, 0) - 1 = 1, the second dog; QRect(0, 1, 1, 1)
        // gives 0, the first criterion.
        const int first = std::max(cells.left(), cells.top()) - 1;
        const int last = std::max(cells.right(), cells.bottom()) - 1;
        const auto at = [header](int section) {
            // Five pixels in from the section's edge, clear of the border, where a press would
            // resize the section instead of selecting it.
            const int middle = header->sectionViewportPosition(section) + 5;
            return header->orientation() == Qt::Horizontal ? QPoint(middle, 5) : QPoint(5, middle);
        };
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at(first));
        // A second click on the same section is left out; Shift extends the selection from the
        // first click to this one.
        if (last != first)
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(last));
    }
    action(form, "masolasmenu")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    // A copy is not a change of the table.
    action(form, "visszavonasmenu")->trigger();
    // The single undo takes back the table put in above and leaves the heading column. A step made
    // by the copy would have used it up.
    QCOMPARE(grid.ColCount(), 1);
}

void HistoryTest::pastesWithinTheTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("selection");
    QTest::addColumn<QString>("scores");
    QTest::addColumn<QString>("message");
    // Three dogs, two criteria, every score 1 before the paste.
    QTest::newRow("a block from a spreadsheet") << "7\t8\n9\t6\n"
                                                << QRect(2, 1, 1, 1) << "1\t7\t8\n1\t9\t6\n"
                                                << "";
    // The paste starts at the second dog, so 7 and 8 reach columns 2 and 3, and the 9 would need a
    // fourth column.
    QTest::newRow("cut at the last column")
        << "7\t8\t9\n"
        << QRect(2, 2, 1, 1) << "1\t1\t1\n1\t7\t8\n"
        << "A beillesztett adatokból 1 cella nem fért a táblázatba.";
    // Three lines of two cells are six, and from the last cell of the table only the 7 has room,
    // which leaves the five the message counts. Windows line ends must not end up in a cell.
    QTest::newRow("cut at the last row and column")
        << "7\t8\r\n9\t6\r\n5\t5\r\n"
        << QRect(3, 2, 1, 1) << "1\t1\t1\n1\t1\t7\n"
        << "A beillesztett adatokból 5 cella nem fért a táblázatba.";
    // A single value is repeated over a selection of two by two; a larger block is laid down once
    // from the top left cell.
    QTest::newRow("one cell fills the selection") << "5\n"
                                                  << QRect(1, 1, 2, 2) << "5\t5\t1\n5\t5\t1\n"
                                                  << "";
    // cp1250 has the ő but not the Chinese character. The paste goes ahead with a question mark in
    // its place, and the message counts the cells affected, not the characters.
    QTest::newRow("accents in, what cp1250 lacks as '?'")
        << "ő\t你\n"
        << QRect(1, 1, 1, 1) << "ő\t?\t1\n1\t1\t1\n"
        << "A beillesztett adatokból 1 cellában van olyan karakter, amelyet a táblázat nem tud "
           "tárolni; helyükön „?” áll.";
}

void HistoryTest::pastesWithinTheTable()
{
    QFETCH(QString, text);
    QFETCH(QRect, selection);
    QFETCH(QString, scores);
    QFETCH(QString, message);
    ScriptedDialogScope dialogs;
    MainWindow form;
    const CellTable ones =
        makeTable({"A (1-9)", "B (1-9)"}, {"X", "Y", "Z"}, {{"1", "1"}, {"1", "1"}, {"1", "1"}});
    form.StringGrid1->setTable(ones);
    QGuiApplication::clipboard()->setText(text);
    select(form, selection.left(), selection.top(), selection.right(), selection.bottom());
    action(form, "beillesztesmenu")->trigger();
    // The scores alone, from column 1, row 1 to column 3, row 2.
    QCOMPARE(fromCp1250(clipboard::formatBlock(form.StringGrid1->table(), {1, 1, 3, 2})), scores);
    QCOMPARE(dialogs->messages, message.isEmpty() ? QStringList() : QStringList{message});
    // The headings stay as they were, and the counts.
    QCOMPARE(fromCp1250(clipboard::formatBlock(form.StringGrid1->table(), {0, 0, 3, 0})),
             QStringLiteral("\tX\tY\tZ\n"));
    QCOMPARE(form.StringGrid1->RowCount(), 3);
    action(form, "visszavonasmenu")->trigger();
    // One undo brings back the ones, also where the paste was cut or filled several cells.
    QVERIFY(form.StringGrid1->table() == ones);
}

void HistoryTest::dropLoadsOnlyDataFiles()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.StringGrid1->setTable(bodriTable());
    // Owns the data for the length of the drop and returns a copy of the table as it then stands.
    // Returning by value matters for the loaded table, which is examined afterwards.
    const auto dropped = [&form](QMimeData *data) {
        std::unique_ptr<QMimeData> owned(data);
        drop(form, data);
        return form.StringGrid1->table();
    };
    auto *text = new QMimeData;
    text->setText(QStringLiteral("Bodri\t5\n"));
    QVERIFY(dropped(text) == bodriTable());
    // A web address is passed over without a message, even though it ends in the name of a file
    // that exists in the working folder.
    auto *web = new QMimeData;
    web->setUrls({QUrl(QStringLiteral("https://example.org/proba1.txt"))});
    QVERIFY(dropped(web) == bodriTable());
    auto *two = new QMimeData;
    two->setUrls({QUrl::fromLocalFile(QStringLiteral("proba1.txt")),
                  QUrl::fromLocalFile(QStringLiteral("kicsi.txt"))});
    QVERIFY(dropped(two) == bodriTable());
    QCOMPARE(dialogs->messages,
             QStringList{QStringLiteral("Egyszerre egy fájlt lehet betölteni.")});
    // A folder is a local path but no file. It is ignored quietly, as the unchanged counts of
    // errors and messages show.
    QVERIFY(dropped(fileData(QDir::currentPath())) == bodriTable());
    QVERIFY(dialogs->errors.isEmpty());
    QCOMPARE(dialogs->messages.size(), 1);

    // A file that is not a data file gets the loader's error box and leaves the table alone.
    QVERIFY(writeBytes(QStringLiteral("rossz.txt"), "{P}\r\nabc\r\n"));
    QVERIFY(dropped(fileData(QStringLiteral("rossz.txt"))) == bodriTable());
    QCOMPARE(dialogs->errors.size(), 1);

    // Five columns and four rows are four dogs and three criteria, with the name row and heading
    // column counted in. The failed drop before it must not hinder this one.
    const CellTable loaded = dropped(fileData(QStringLiteral("proba1.txt")));
    QCOMPARE(loaded.colCount(), 5);
    QCOMPARE(loaded.rowCount(), 4);
    QCOMPARE(fromCp1250(loaded.at(1, 0)), QStringLiteral("Bodri"));
}

// Each row gives the controls that the refused add switches off: two for a dog, four for a
// criterion, whose name and two limits have fields of their own.
void HistoryTest::undoBelowTheLimitSwitchesAddsOn_data()
{
    QTest::addColumn<Command>("fill");
    QTest::addColumn<Command>("addOneMore");
    QTest::addColumn<QStringList>("adds");
    QTest::newRow("six dogs") << Command([](MainWindow &form, ScriptedDialogs &) {
        for (int dog = 1; dog <= 6; ++dog)
            addDog(form, QString::number(dog));
    }) << Command([](MainWindow &form, ScriptedDialogs &) { addDog(form, "Hetedik"); })
                              << QStringList{"tobboszlop", "kutyanev"};
    QTest::newRow("19 criteria") << Command([](MainWindow &form, ScriptedDialogs &) {
        for (int criterion = 1; criterion <= 19; ++criterion)
            addCriterion(form, QString::number(criterion), "1", "9");
    }) << Command([](MainWindow &form, ScriptedDialogs &) {
        addCriterion(form, "Huszadik", "1", "9");
    }) << QStringList{"tobbsor", "szempontnev", "minszempont", "maxszempont"};
}

void HistoryTest::undoBelowTheLimitSwitchesAddsOn()
{
    QFETCH(Command, fill);
    QFETCH(Command, addOneMore);
    QFETCH(QStringList, adds);
    ScriptedDialogScope dialogs;
    MainWindow form;
    fill(form, *dialogs);
    addOneMore(form, *dialogs); // finds the table full and switches its controls off
    for (const QString &name : adds)
        QVERIFY(!findControl<QWidget>(form, qPrintable(name))->isEnabled());
    // The refused add changed no cell, so this takes back the last one that succeeded: five dogs
    // or 18 criteria remain, and there is room to add again.
    action(form, "visszavonasmenu")->trigger();
    for (const QString &name : adds)
        QVERIFY2(findControl<QWidget>(form, qPrintable(name))->isEnabled(), qPrintable(name));
    // Done again, the table is full but no click has found it so yet.
    action(form, "megismenu")->trigger();
    // Redo returns to the state right after the sixth dog or the 19th criterion was added, when
    // the controls were still enabled.
    for (const QString &name : adds)
        QVERIFY2(findControl<QWidget>(form, qPrintable(name))->isEnabled(), qPrintable(name));
}

void HistoryTest::boundForgetsOnlyTheOldest_data()
{
    // A step is counted by the text it replaced, so the size given for one step weighs on the step
    // after it. The least and most allow for the bookkeeping of a step, whose size is not fixed
    // here.
    QTest::addColumn<QList<int>>("textSizes");
    QTest::addColumn<int>("boundBytes");
    QTest::addColumn<int>("leastUndoable");
    QTest::addColumn<int>("mostUndoable");
    QTest::newRow("all within the bound") << QList<int>{1, 2, 3, 4} << (1 << 20) << 4 << 4;
    // Twelve texts of 1000 bytes come to more than 10000, so some steps must go, but at least two
    // must stay.
    QTest::newRow("past the bound the oldest go") << QList<int>(12, 1000) << 10000 << 2 << 8;
    // The third step holds the 100000 bytes it replaced and is over the bound by itself. The two
    // before it are forgotten, but the newest stays, so one undo is left.
    QTest::newRow("one step bigger than the bound stays")
        << QList<int>{10, 100000, 10} << 1000 << 1 << 1;
    // The second step holds the big text, so it goes, and the first, being older, goes with it.
    // The last two hold a byte each and fit.
    QTest::newRow("a big step, then small ones") << QList<int>{100000, 1, 1, 1} << 4000 << 2 << 2;
}

// Each step types a text of the given size into one cell, so that the next step holds it, with
// the history bounded to boundBytes (which the forgotten steps' shells count towards too). Undo
// reaches back over the newest steps only, at least one, and walking back and forth costs no
// further step.
void HistoryTest::boundForgetsOnlyTheOldest()
{
    QFETCH(QList<int>, textSizes);
    QFETCH(int, boundBytes);
    QFETCH(int, leastUndoable);
    QFETCH(int, mostUndoable);
    TStringGrid grid;
    grid.setTable(bodriTable());
    TableHistory history(grid.scores(), {},
                         TableHistory::Bounds{1000, static_cast<std::size_t>(boundBytes)});
    // Entry k is the table after k steps, with the starting table as entry 0.
    std::vector<CellTable> tables{grid.table()};
    for (int step = 0; step < textSizes.size(); ++step) {
        // Each step writes a letter of its own, since sizes repeat: the same text written twice
        // would change nothing and leave no step.
        grid.setCells(
            1, 1,
            std::string(static_cast<std::size_t>(textSizes[step]), static_cast<char>('a' + step)));
        tables.push_back(grid.table());
    }
    // Undoes as far as the history reaches and counts the steps, checking the table after each.
    // With five tables the first undo must show entry 3, the next entry 2. A wrong table gives -1,
    // which fails the range check as well as the later comparisons.
    const auto walkBack = [&history, &grid, &tables] {
        int steps = 0;
        for (; history.canUndo(); ++steps) {
            history.undo();
            if (!(grid.table() == tables[tables.size() - 2 - static_cast<std::size_t>(steps)]))
                return -1;
        }
        return steps;
    };
    const int undoable = walkBack();
    QVERIFY2(undoable >= leastUndoable && undoable <= mostUndoable,
             qPrintable(QString::number(undoable)));
    // Walking must not cost history: each round redoes up to the newest table and goes back again,
    // with the same count both ways.
    for (int round = 0; round < 2; ++round) {
        int redone = 0;
        for (; history.canRedo(); ++redone)
            history.redo();
        QCOMPARE(redone, undoable);
        QVERIFY(grid.table() == tables.back());
        QCOMPARE(walkBack(), undoable);
    }
}

void HistoryTest::dropTakesTheNameByItsBytes_data()
{
    QTest::addColumn<QByteArray>("address"); // after the folder's own, percent-encoded
    QTest::addColumn<bool>("loads");
    // The byte E1 followed by an "s" is not valid UTF-8, so this name is lost if it is turned into
    // a QString on the way. The next row spells the same letter in UTF-8, as C3 A1.
    QTest::newRow("a Latin-2 name") << QByteArray("r%E1s.txt") << true;
    QTest::newRow("a UTF-8 name") << QByteArray("r%C3%A1s.txt") << true;
    // Cut at the NUL, both of these names would become small.txt, a file that the test puts there.
    QTest::newRow("a NUL, which would cut the name") << QByteArray("small.txt%00.txt") << false;
    QTest::newRow("a name ending at a NUL") << QByteArray("small.txt%00") << false;
}

// A file manager names a file by its bytes, percent-encoded; every byte counts, and a name no
// file can have opens nothing, not another file.
void HistoryTest::dropTakesTheNameByItsBytes()
{
#ifdef Q_OS_WIN
    QSKIP(
        "a POSIX file name is bytes, which a name from an old disk keeps; a Windows one is UTF-16");
#endif
    QFETCH(QByteArray, address);
    QFETCH(bool, loads);
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.StringGrid1->setTable(bodriTable());
    const QByteArray folder = QDir::currentPath().toUtf8() + '/';
    // The name as the file system has it, in raw bytes, with the percent signs decoded.
    const QByteArray name = folder + QByteArray::fromPercentEncoding(address);
    // Written for each row. Where the name holds a NUL, this is the file that would be loaded by
    // mistake, and its table differs from the one already in the grid.
    QVERIFY(writeBytes(QString::fromUtf8(folder + "small.txt"), smallFile));
    if (loads) {
        // Opened through the system call, because a path given to Qt is a QString, which cannot
        // carry a lone E1 byte.
        const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(file >= 0);
        QCOMPARE(::write(file, smallFile.constData(), smallFile.size()), smallFile.size());
        QCOMPARE(::close(file), 0);
    }
    auto data = std::make_unique<QMimeData>();
    // The folder is encoded here, with its slashes kept, while the address comes encoded already;
    // encoding it again would turn %E1 into %25E1.
    data->setUrls({QUrl(QString::fromLatin1("file://" + folder.toPercentEncoding("/") + address))});
    drop(form, data.get());
    // A name that no file can have is refused without an error box, so this holds for the rows
    // that load nothing too.
    QVERIFY(dialogs->errors.isEmpty());
    // Tables are compared as text, so that a failure prints both.
    const auto shown = [](const CellTable &table) {
        return fromCp1250(
            clipboard::formatBlock(table, {0, 0, table.colCount() - 1, table.rowCount() - 1}));
    };
    QCOMPARE(
        shown(form.StringGrid1->table()),
        shown(loads ? makeTable({"A (1-9)"}, {"Bodri", "Pici"}, {{"5"}, {"7"}}) : bodriTable()));
    if (loads)
        QCOMPARE(::unlink(name.constData()), 0);
}

// Makes a QApplication, which the widgets need, and runs the private slots as tests. The generated
// file is included at the end because a class with Q_OBJECT that is defined in a source file needs
// its moc output compiled along with it.
QTEST_MAIN(HistoryTest)
#include "tst_history.moc"
