// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "datafile/DataFile.h"
#include "runtime/FileAccess.h"
#include "ui/Unit2.h"

#include <QAction>
#include <QClipboard>
#include <QRadioButton>
#include <QtTest>
#include <random>

// Ten thousand seeded random actions on the main window, with random texts everywhere and the
// dialogs answered at random. Nothing may crash or escape the error box, the table stays within
// its counts, the controls change state only as the editing rules allow (or as undo and redo
// put them back), and every save that reports success has written a file that reads back as
// the table. Shorter walks over many seeds check the history after every step: undoing all of
// it gives the starting table, and redoing all of it the table before the undos.
class RandomActionsTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest pairs this with the next slot by name: it runs first, and the test body then runs
    // once for each row it adds.
    void survivesRandomActions_data();
    void survivesRandomActions();
};

namespace {

// What one step does: click a button or menu item, type into a field or cell, or spoil the
// file that the dialogs may choose.
enum class Action {
    addDog,
    removeDog,
    addCriterion,
    removeCriterion,
    check,
    examine,
    examineSlot,
    loadSlot,
    saveSlot,
    exitButton,
    openMenu,
    saveMenu,
    helpMenu,
    aboutMenu,
    exitMenu,
    chooseSlot,
    typeDogName,
    typeCriterionName,
    typeMinimum,
    typeMaximum,
    typeScore,
    undo,
    redo,
    copy,
    paste,
    writeGarbageFile,
    // Must stay last: its value, 26, is the bound of the draw in each step, so a new action placed
    // before it is drawn without further change.
    count
};

// One seeded generator feeds every random choice of a walk, so the same seed replays the same
// walk. An added or removed draw shifts all the choices after it.
class Dice {
public:
    // Explicit, so that a bare number is not taken for a generator.
    explicit Dice(unsigned seed) : random_(seed) {}
    // Gives 0 to n - 1. n must be positive, because 0 would divide by zero; callers check for an
    // empty table first.
    int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    // True for that many of the hundred equally likely outcomes: with 80, the draws 0 to 79.
    bool chance(int percent) { return below(100) < percent; }

    QString text()
    {
        // Blank, signed, padded, non-decimal and overlong numbers, accented letters, a control
        // character, and line breaks inside a name.
        static const char *const pool[] = {
            "",           " ",   "  ",        "1",          "5",     "9",           "0",    "12",
            "-3",         "+5",  " 7",        "7 ",         "$FF",   "0x1g",        "%101", "&17",
            "5a",         "ő",   "Kis Bodri", "Öreg Füles", "\x01x", "99999999999", "\t4",  "你好",
            "Kis\nBodri", "5\r", "\r\n"};
        // The draw has one outcome more than the pool has entries. That extra one gives a run of a
        // single letter, 0 to 299 long, to try very long names.
        const int pick = below(static_cast<int>(std::size(pool)) + 1);
        if (pick == static_cast<int>(std::size(pool)))
            return QString(below(300), QChar(u'a' + below(26)));
        return QString::fromUtf8(pool[pick]);
    }

    // A block as a spreadsheet or a slip of the hand may put it on the clipboard.
    QString block()
    {
        QString text;
        // One to four rows, each drawing its own one to four cells, so the block is often ragged.
        // Line ends are mixed from row to row, and only the last row, where the draw has a fourth
        // outcome, may go without one. A cell taken from text() can bring in tabs and line breaks
        // of its own.
        for (int row = below(4); row >= 0; --row) {
            for (int col = below(4); col >= 0; --col)
                text += (chance(80) ? QString::number(below(11)) : this->text()) +
                        (col > 0 ? QStringLiteral("\t") : QString());
            text += QStringList{"\n", "\r\n", "\r", ""}[below(row > 0 ? 3 : 4)];
        }
        return text;
    }

    // Up to 399 bytes. About a third come from line ends, spaces and digits, so that some of the
    // noise looks like lines of numbers; the rest take any value.
    QByteArray bytes()
    {
        // Can stay uninitialized because the loop below writes every byte.
        QByteArray data(below(400), Qt::Uninitialized);
        for (char &byte : data)
            byte = chance(30) ? "\r\n 0123456789"[below(13)] : static_cast<char>(below(256));
        return data;
    }

private:
    std::mt19937 random_;
};

} // namespace

void RandomActionsTest::survivesRandomActions_data()
{
    // The column types must match the QFETCH types in the test and the values streamed in, hence
    // the u suffix on the seed.
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("wholeHistory");
    // The long walk skips the history check, which undoes and redoes everything at every step and
    // would be costly over 10000 steps.
    QTest::newRow("a long walk") << 20061215u << 10000 << false;
    for (unsigned seed = 1; seed <= 12; ++seed)
        QTest::addRow("seed %u, the history after every step", seed) << seed << 150 << true;
}

// Each step notes the state of the controls, performs one random action, then compares the new
// state with the noted one. A failure names the step and the action, and the row gives the seed,
// which is enough to repeat it.
void RandomActionsTest::survivesRandomActions()
{
    QFETCH(unsigned, seed);
    QFETCH(int, steps);
    QFETCH(bool, wholeHistory);
    WorkingFolder folder;
    folder.addShipped({"proba1.txt", "proba2.txt", "proba3.txt"});
    // The order matters: writeGarbageFile overwrites entry 2, which the open and save commands may
    // later choose.
    const QStringList fileNames{
        folder.path(QStringLiteral("a.txt")), folder.path(QStringLiteral("proba1.txt")),
        folder.path(QStringLiteral("garbage.txt")), folder.path(QStringLiteral("missing/none.txt")),
        folder.path(QString())};
    // Declared before the windows, so it is destroyed after them and the scripted answers outlast
    // both.
    ScriptedDialogScope dialogs;
    MainWindow form;
    HelpWindow help;
    form.setHelpWindow(&help);
    TStringGrid &grid = *form.StringGrid1;
    QAction *undo = findControl<QAction>(form, "visszavonasmenu");
    QAction *redo = findControl<QAction>(form, "megismenu");
    // A copy of the untouched table, which undoing the whole history has to give back.
    const CellTable start = grid.table();
    Dice dice(seed);
    // A random rectangle of inner cells, its top left the current cell.
    const auto selectSome = [&dice, &grid] {
        // The counts include the heading column and row, while the model's indexes cover the inner
        // cells only, from 0.
        const int cols = grid.ColCount() - 1;
        const int rows = grid.RowCount() - 1;
        // With no inner cells there is nothing to select, and below(0) would divide by zero.
        if (cols < 1 || rows < 1)
            return;
        // The far corner is drawn from what remains. With 5 columns and left at 3, below(2) adds 0
        // or 1, so the right edge is 3 or 4 and never leaves the table.
        const int left = dice.below(cols);
        const int top = dice.below(rows);
        QAbstractItemModel *model = grid.model();
        // Set before the selection, since changing the current cell can change the selection too.
        grid.setCurrentIndex(model->index(top, left));
        grid.selectionModel()->select(
            QItemSelection(model->index(top, left), model->index(top + dice.below(rows - top),
                                                                 left + dice.below(cols - left))),
            QItemSelectionModel::ClearAndSelect);
    };

    int largestTable = 1;
    int reportedSaves = 0;
    // These two hold the button states at the end of the previous step.
    bool examinable = false;
    bool slotButtons = false;
    for (int step = 0; step < steps; ++step) {
        // Taken before the action, for the checks on which click may switch a button off or on.
        const int rows = grid.RowCount();
        const int cols = grid.ColCount();
        const bool addRowEnabled = form.tobbsor->isEnabled();
        const bool addColEnabled = form.tobboszlop->isEnabled();
        const bool removeRowEnabled = form.kevesebbsor->isEnabled();
        const bool removeColEnabled = form.kevesebboszlop->isEnabled();
        const auto action = static_cast<Action>(dice.below(static_cast<int>(Action::count)));
        // Counts before the action, so that a new message or error can be told from those of
        // earlier steps.
        const qsizetype messages = dialogs->messages.size();
        const qsizetype errors = dialogs->errors.size();
        // Stays empty unless this step reports a successful save.
        QString saveTarget;
        try {
            switch (action) {
            case Action::addDog:
                // A click on a disabled button does nothing, so actions are drawn without regard
                // to what is enabled.
                form.tobboszlop->click();
                break;
            case Action::removeDog:
                form.kevesebboszlop->click();
                break;
            case Action::addCriterion:
                form.tobbsor->click();
                break;
            case Action::removeCriterion:
                form.kevesebbsor->click();
                break;
            case Action::check:
                form.ellenoriz->click();
                break;
            case Action::examine:
                form.adatvizsgal->click();
                break;
            case Action::examineSlot:
                form.vizsgalatgomb->click();
                break;
            case Action::loadSlot:
                form.probagomb->click();
                break;
            case Action::saveSlot: {
                form.mentgomb->click();
                // The count must have grown as well, or the same text left by an earlier save
                // would pass for a new report.
                const bool reported =
                    dialogs->messages.size() > messages &&
                    dialogs->messages.constLast() ==
                        QStringLiteral("A próba adatok mentése sikeresen megtörtént.");
                const QRadioButton *radios[] = {form.RadioButton1, form.RadioButton2,
                                                form.RadioButton3};
                // The checked button gives the file: RadioButton2 is slot 1, so proba2.txt.
                // Without a report the loop does not run.
                for (int slot = 0; slot < 3 && reported; ++slot)
                    if (radios[slot]->isChecked())
                        saveTarget = folder.path(QStringLiteral("proba%1.txt").arg(slot + 1));
                break;
            }
            case Action::exitButton:
                form.exitgomb->click();
                break;
            case Action::openMenu:
            case Action::saveMenu: {
                const QString name = fileNames[dice.below(static_cast<int>(fileNames.size()))];
                // In the other fifth of the cases no file name is waiting for the dialog.
                const bool chosen = dice.chance(80);
                if (chosen)
                    dialogs->fileNames.push_back(name);
                (action == Action::openMenu ? form.megnyitasmenu : form.mentesmenu)->trigger();
                // A name the dialog did not take must not answer a later step's dialog.
                dialogs->fileNames.clear();
                // The save command says nothing when it succeeds.
                if (action == Action::saveMenu && chosen && dialogs->messages.size() == messages &&
                    dialogs->errors.size() == errors)
                    saveTarget = name;
                break;
            }
            case Action::helpMenu:
                form.hasznalatmenu->trigger();
                break;
            case Action::aboutMenu:
                form.negyjegymenu->trigger();
                break;
            case Action::exitMenu:
                form.kilepesmenu->trigger();
                break;
            case Action::chooseSlot: {
                QRadioButton *radios[] = {form.RadioButton1, form.RadioButton2, form.RadioButton3};
                radios[dice.below(3)]->click();
                break;
            }
            case Action::typeDogName:
                form.kutyanev->setText(dice.text());
                break;
            case Action::typeCriterionName:
                form.szempontnev->setText(dice.text());
                break;
            case Action::typeMinimum:
            case Action::typeMaximum: {
                QComboBox *list =
                    action == Action::typeMinimum ? form.minszempont : form.maxszempont;
                // Minimum and maximum are drawn independently, so the minimum may well exceed the
                // maximum.
                list->setCurrentText(dice.chance(80) ? QString::number(1 + dice.below(9))
                                                     : dice.text());
                break;
            }
            case Action::typeScore:
                if (cols > 1 && rows > 1) {
                    QAbstractItemModel *model = grid.model();
                    // Goes straight to the model without opening a cell editor. The numbers run
                    // from 0 to 11, beyond the 1 to 9 drawn for the limits.
                    model->setData(model->index(dice.below(rows - 1), dice.below(cols - 1)),
                                   dice.chance(70) ? QString::number(dice.below(12)) : dice.text());
                }
                break;
            case Action::undo:
                undo->trigger();
                break;
            case Action::redo:
                redo->trigger();
                break;
            case Action::copy:
                selectSome();
                findControl<QAction>(form, "masolasmenu")->trigger();
                break;
            case Action::paste:
                // Otherwise the clipboard keeps what an earlier step left there.
                if (dice.chance(50))
                    QGuiApplication::clipboard()->setText(dice.block());
                selectSome();
                findControl<QAction>(form, "beillesztesmenu")->trigger();
                break;
            case Action::writeGarbageFile:
            case Action::count: {
                QFile garbage(fileNames[2]);
                QVERIFY(garbage.open(QIODevice::WriteOnly));
                // Half the files are pure noise. The others begin like a data file, with a line in
                // braces and two counts from 0 to 299, so that reading can get further before it
                // meets the noise; counts above 255 exceed the largest table.
                garbage.write(dice.chance(50) ? dice.bytes()
                                              : "{P}\r\n" + QByteArray::number(dice.below(300)) +
                                                    "\r\n" + QByteArray::number(dice.below(300)) +
                                                    "\r\n" + dice.bytes());
                break;
            }
            }
        } catch (const std::exception &failure) {
            QFAIL(qPrintable(
                QStringLiteral("step %1: exception escaped: %2").arg(step).arg(failure.what())));
        }

        // The action is shown by its position in the enum, counted from 0: 10 is openMenu.
        const QString where =
            QStringLiteral("step %1, action %2").arg(step).arg(static_cast<int>(action));
        if (!saveTarget.isEmpty()) {
            ++reportedSaves;
            // The save was this step's only action, so the grid still holds what was written.
            QVERIFY2(datafile::parseDataFile(readWholeFile(saveTarget)) == grid.table(),
                     qPrintable(where));
        }
        // 255 dogs and the heading column at most; 1 means that only the heading is left.
        QVERIFY2(grid.ColCount() >= 1 && grid.ColCount() <= 256, qPrintable(where));
        QVERIFY2(grid.RowCount() >= 1 && grid.RowCount() <= 256, qPrintable(where));
        for (QWidget *criterionInput :
             std::initializer_list<QWidget *>{form.szempontnev, form.minszempont, form.maxszempont})
            QVERIFY2(criterionInput->isEnabled() == form.tobbsor->isEnabled(), qPrintable(where));
        QVERIFY2(form.kutyanev->isEnabled() == form.tobboszlop->isEnabled(), qPrintable(where));
        QVERIFY2(form.mentgomb->isEnabled() == form.vizsgalatgomb->isEnabled(), qPrintable(where));
        // What has been enabled for examining stays enabled, unless taken back.
        const bool history = action == Action::undo || action == Action::redo;
        // Compares with the previous step: once enabled, the button may go off only through undo
        // or redo.
        QVERIFY2(history || !examinable || form.adatvizsgal->isEnabled(), qPrintable(where));
        QVERIFY2(history || !slotButtons || form.vizsgalatgomb->isEnabled(), qPrintable(where));
        largestTable = std::max(largestTable, grid.ColCount() * grid.RowCount());
        // Updated only after the checks above, which need the previous values.
        examinable = form.adatvizsgal->isEnabled();
        slotButtons = form.vizsgalatgomb->isEnabled();
        // An add button is switched off only by the click that finds the table full, and back
        // on only by a removal.
        if (!history && addRowEnabled != form.tobbsor->isEnabled()) {
            // With 20 rows, a click on the add button that leaves 20 rows may switch it off; a
            // click that adds a row may not. The limit is a lower bound because a table can have
            // more rows than that.
            QVERIFY2(addRowEnabled
                         ? action == Action::addCriterion && rows >= 20 && grid.RowCount() == rows
                         : action == Action::removeCriterion,
                     qPrintable(where));
        }
        if (!history && addColEnabled != form.tobboszlop->isEnabled()) {
            // The same rule for dogs, from 7 columns up, heading included.
            QVERIFY2(addColEnabled
                         ? action == Action::addDog && cols >= 7 && grid.ColCount() == cols
                         : action == Action::removeDog,
                     qPrintable(where));
        }
        // A remove button is switched off only by the click that finds nothing to remove.
        if (!history && removeRowEnabled && !form.kevesebbsor->isEnabled())
            QVERIFY2(action == Action::removeCriterion && rows <= 1, qPrintable(where));
        // One column is the heading alone, so there was no dog left to remove.
        if (!history && removeColEnabled && !form.kevesebboszlop->isEnabled())
            QVERIFY2(action == Action::removeDog && cols <= 1, qPrintable(where));

        if (wholeHistory) {
            const CellTable before = grid.table();
            // Redo goes forward by exactly this count, not until it is disabled. If the walk's own
            // last action was an undo, a redo step was already waiting, and taking it too would go
            // past the table being compared.
            int undone = 0;
            for (; undo->isEnabled(); ++undone)
                undo->trigger();
            QVERIFY2(grid.table() == start, qPrintable(where));
            for (int redone = 0; redone < undone; ++redone) {
                QVERIFY2(redo->isEnabled(), qPrintable(where));
                redo->trigger();
            }
            // The walk goes on from the same table as before the check.
            QVERIFY2(grid.table() == before, qPrintable(where));
        }
    }
    // The short walks, 150 steps each, are not expected to reach the totals below.
    if (wholeHistory)
        return;
    // The walk reached full tables, messages and failures, not only the empty window.
    QVERIFY(largestTable >= 7 * 20);
    // About 385 of the 10000 steps fall to each of the 26 actions, so totals below these limits
    // would mean that the walk had mostly idled.
    QVERIFY(dialogs->messages.size() > 100);
    QVERIFY(dialogs->errors.size() > 10);
    // Without reported saves the comparison of file and table would never have run.
    QVERIFY(reportedSaves > 20);
}

// Supplies main with a QApplication, which the widgets need.
QTEST_MAIN(RandomActionsTest)
#include "tst_random_actions.moc"
