// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's model: every command changes it in one batch, whatever the number of cells, and a
// screen reader that has read the whole table costs the next command nothing more: the cell
// objects it asked for stay few, and a command sends it a handful of events, not one a cell.
#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "clipboard/ClipboardText.h"
#include "grid/GridAccessible.h"
#include "grid/ScoreModel.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

namespace {

// Larger than the cell objects a grid keeps, so that reading it all must drop some.
constexpr int side = 40;

CellTable squareTable(char score, const char *limits = " (1-9)")
{
    CellTable table(side + 1, side + 1);
    for (int i = 1; i <= side; ++i) {
        table.at(i, 0) = "Kutya " + std::to_string(i);
        table.at(0, i) = "Szempont " + std::to_string(i) + limits;
        for (int j = 1; j <= side; ++j)
            table.at(i, j) = std::string(1, score);
    }
    return table;
}

// Every accessibility event the program sends, by kind, while a screen reader is active.
QList<QAccessible::Event> heard;

void hear(QAccessibleEvent *event)
{
    heard << event->type();
}

using Command = std::function<void(MainWindow &)>;

QAction *action(const MainWindow &form, const char *name)
{
    return findControl<QAction>(form, name);
}

} // namespace

class GridModelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandIsOneBatch_data();
    void commandIsOneBatch();
    void textsHeardAreBoundedAsTheyAreDrawn();

private:
    std::unique_ptr<ScriptedDialogScope> dialogs_;
};

void GridModelTest::init()
{
    dialogs_ = std::make_unique<ScriptedDialogScope>();
    heard.clear();
    QAccessible::installUpdateHandler(&hear);
    QAccessible::setActive(true);
}

void GridModelTest::cleanup()
{
    QAccessible::setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    dialogs_.reset();
}

void GridModelTest::commandIsOneBatch_data()
{
    QTest::addColumn<Command>("prepare");
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("cellSignals");
    QTest::addColumn<int>("shapeSignals");
    QTest::addColumn<int>("records");
    const Command nothing = [](MainWindow &) {};
    const Command paste = [](MainWindow &form) {
        QGuiApplication::clipboard()->setText(
            fromCp1250(clipboard::formatBlock(squareTable('7'), {1, 1, side, side})));
        action(form, "beillesztesmenu")->trigger();
    };
    const Command outOfRange = [](MainWindow &form) {
        form.StringGrid1->setTable(squareTable('9', " (1-2)"));
    };
    const Command check = [](MainWindow &form) { form.ellenoriz->click(); };
    const Command undo = [](MainWindow &form) { action(form, "visszavonasmenu")->trigger(); };
    const Command redo = [](MainWindow &form) { action(form, "megismenu")->trigger(); };
    // Undo and redo put in texts from the step's own record: the model keeps none of them.
    QTest::newRow("paste over every score") << nothing << paste << 1 << 0 << 1;
    QTest::newRow("value check correcting every score") << outOfRange << check << 1 << 0 << 1;
    QTest::newRow("undo of a paste") << paste << undo << 1 << 0 << 0;
    QTest::newRow("redo of a value check") << Command([=](MainWindow &form) {
        outOfRange(form);
        check(form);
        undo(form);
    }) << redo << 1 << 0 << 0;
    // The add buttons stop at 6 dogs and 19 criteria.
    QTest::newRow("a criterion added to six dogs") << Command([](MainWindow &form) {
        fillTable(form, {"A (1-9)"}, {"1", "2", "3", "4", "5", "6"},
                  {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}});
    }) << Command([](MainWindow &form) {
        addCriterion(form, QStringLiteral("Új"), QStringLiteral("3"), QStringLiteral("5"));
    }) << 1 << 1 << 1;
    QTest::newRow("the last dog removed")
        << nothing << Command([](MainWindow &form) { form.kevesebboszlop->click(); }) << 0 << 1
        << 1;
}

void GridModelTest::commandIsOneBatch()
{
    QFETCH(Command, prepare);
    QFETCH(Command, command);
    QFETCH(int, cellSignals);
    QFETCH(int, shapeSignals);
    QFETCH(int, records);
    MainWindow form;
    form.show();
    form.StringGrid1->setTable(squareTable('5'));
    form.StringGrid1->setFocus();
    form.StringGrid1->setCurrentIndex(form.StringGrid1->model()->index(0, 0));
    prepare(form);
    QAccessibleTableInterface *table =
        QAccessible::queryAccessibleInterface(form.StringGrid1)->tableInterface();
    for (int row = 0; row < table->rowCount(); ++row)
        for (int col = 0; col < table->columnCount(); ++col) {
            QAccessibleInterface *cell = table->cellAt(row, col);
            QVERIFY(cell);
            QCOMPARE(cell->text(QAccessible::Name).isEmpty(), row == 0 && col == 0);
        }
    QVERIFY(GridAccessible::cellObjectsAlive() <= GridAccessible::cellLimit);

    const ScoreModel *model = &form.StringGrid1->scores();
    QSignalSpy cells(model, &ScoreModel::dataChanged);
    QSignalSpy headings(model, &ScoreModel::headerDataChanged);
    QSignalSpy rows(model, &ScoreModel::rowsInserted);
    QSignalSpy columns(model, &ScoreModel::columnsRemoved);
    QSignalSpy changed(form.StringGrid1, &TStringGrid::tableChanged);
    // What a command replaced is told once, when it ends, in one record; no signal goes out a
    // cell.
    int told = 0;
    QObject::connect(model, &ScoreModel::replaced, &form, [&told] { ++told; });
    heard.clear();
    command(form);

    QCOMPARE(cells.count(), cellSignals);
    QVERIFY2(headings.count() <= 2, qPrintable(QString::number(headings.count())));
    QCOMPARE(rows.count() + columns.count(), shapeSignals);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(told, records);
    // A few for the table and the cell the user is on, whatever the number of cells changed.
    QVERIFY2(heard.size() <= 8, qPrintable(QString::number(heard.size())));
    QVERIFY(GridAccessible::cellObjectsAlive() <= GridAccessible::cellLimit);
}

void GridModelTest::textsHeardAreBoundedAsTheyAreDrawn()
{
    MainWindow form;
    const std::string huge(5 << 20, 'a');
    fillTable(form, {huge + " (1-9)"}, {huge}, {{huge}});
    QAccessibleTableInterface *table =
        QAccessible::queryAccessibleInterface(form.StringGrid1)->tableInterface();
    for (const auto &[row, col] : {std::pair{0, 1}, {1, 0}, {1, 1}}) {
        const QAccessibleInterface *cell = table->cellAt(row, col);
        QCOMPARE(cell->text(QAccessible::Name).size(), qsizetype(ScoreModel::shownInCell + 1));
        QVERIFY(cell->text(QAccessible::Name).endsWith(u'…'));
        QVERIFY(cell->text(QAccessible::Description).size() <= 300);
    }
    QVERIFY(table->rowDescription(1).size() <= qsizetype(ScoreModel::shownInCell + 1));
    QVERIFY(table->columnDescription(1).size() <= qsizetype(ScoreModel::shownInCell + 1));
}

QTEST_MAIN(GridModelTest)
#include "tst_grid_model.moc"
