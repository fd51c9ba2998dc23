// SPDX-License-Identifier: GPL-3.0-or-later
// The selection that the keys leave, and copy and paste of the whole table and of large or
// HTML-only clipboard contents through the window.
#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "clipboard/ClipboardText.h"
#include "grid/GridHeader.h"
#include "runtime/FileAccess.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QtTest>

namespace {

QAction *action(const MainWindow &form, const char *name)
{
    return findControl<QAction>(form, name);
}

QString wholeText(const CellTable &table)
{
    // The corners are inclusive and start at 0, so the block takes in the names in row 0 and the
    // headings in column 0. For the two dogs' table of 3 x 3 it is {0, 0, 2, 2}.
    return fromCp1250(
        clipboard::formatBlock(table, {0, 0, table.colCount() - 1, table.rowCount() - 1}));
}

// Four dogs and four criteria, so that every moving key has somewhere to go.
CellTable squareTable()
{
    std::vector<std::vector<std::string>> scores(4, std::vector<std::string>(4, "5"));
    return makeTable({"A (1-9)", "B (1-9)", "C (1-9)", "D (1-9)"}, {"W", "X", "Y", "Z"}, scores);
}

// The window shown with the two dogs' table, the focus on its first score.
bool showWithBodri(MainWindow &form)
{
    // Keys and focus need a window that is on the screen, so a window never exposed gives false
    // and the caller stops. The current cell is set after the table, since it must be an index of
    // the new table. Index (0, 0) of the model is the first score, which is cell (1, 1) of the
    // table.
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return false;
    form.StringGrid1->setTable(bodriTable());
    form.StringGrid1->setFocus();
    form.StringGrid1->setCurrentIndex(form.StringGrid1->model()->index(0, 0));
    return true;
}

// The headings' pictures, names and criteria side by side.
QImage headings(const TStringGrid &grid)
{
    const QImage names = grid.horizontalHeader()->viewport()->grab().toImage();
    const QImage criteria = grid.verticalHeader()->viewport()->grab().toImage();
    QImage both(names.width() + criteria.width(), std::max(names.height(), criteria.height()),
                QImage::Format_RGB32);
    // A new QImage holds undefined pixels. The part beside the smaller picture must be filled, or
    // two equal states could compare as different.
    both.fill(Qt::black);
    QPainter painter(&both);
    painter.drawImage(0, 0, names);
    painter.drawImage(names.width(), 0, criteria);
    return both;
}

} // namespace

// Drives the window as a user does, with keys, clicks and menu actions, and then looks at the
// selection, the clipboard, the table and the recorded messages. Each test makes its own window,
// but the clipboard belongs to the whole process, so a test that reads or pastes from it fills it
// first. The dialog scope is declared before the window and so outlives it.
class ClipboardWindowTest : public QObject {
    Q_OBJECT

private slots:
    void selectionFollowsMovingKeys_data();
    void selectionFollowsMovingKeys();
    void wholeTableIsCopied_data();
    void wholeTableIsCopied();
    void pastesReplaceOrRefuse_data();
    void pastesReplaceOrRefuse();
    void htmlCharactersTheCodePageLacksAreSaid();
};

void ClipboardWindowTest::selectionFollowsMovingKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("selected");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,
                        Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown};
    // Each key gives two rows, plain and with Ctrl, and both must end with one selected cell.
    for (const int key : keys) {
        // Kept in a variable because newRow is given a bare pointer into it.
        const QByteArray name = QKeySequence(key).toString().toUtf8();
        QTest::newRow(name.constData()) << key << none << 1;
        QTest::newRow(("Ctrl+" + name).constData())
            << key << Qt::KeyboardModifiers(Qt::ControlModifier) << 1;
    }
    // Shift still stretches the selection from where it began.
    QTest::newRow("Shift+Right stretches")
        << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 2;
}

void ClipboardWindowTest::selectionFollowsMovingKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, selected);
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TStringGrid &grid = *form.StringGrid1;
    grid.setTable(squareTable());
    grid.setFocus();
    // A block selected, the current cell inside it, not at its edge.
    QAbstractItemModel *model = grid.model();
    // setCurrentIndex selects its own cell, so it has to come before the block is selected; the
    // other way round the block would be lost. select leaves the current cell where it is.
    grid.setCurrentIndex(model->index(1, 1));
    grid.selectionModel()->select(QItemSelection(model->index(0, 0), model->index(2, 2)),
                                  QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(&grid, Qt::Key(key), modifiers);
    const QModelIndexList cells = grid.selectionModel()->selectedIndexes();
    // Nine cells were selected before the key. A plain move leaves one; Shift+Right stretches from
    // the current cell (1, 1) to (1, 2) and leaves two, not a larger block.
    QCOMPARE(cells.size(), selected);
    QVERIFY(cells.contains(grid.currentIndex()));
}

void ClipboardWindowTest::wholeTableIsCopied_data()
{
    QTest::addColumn<bool>("byCorner");
    QTest::newRow("Ctrl+A") << false;
    QTest::newRow("the corner's click") << true;
}

void ClipboardWindowTest::wholeTableIsCopied()
{
    QFETCH(bool, byCorner);
    ScriptedDialogScope dialogs;
    MainWindow form;
    QVERIFY(showWithBodri(form));
    TStringGrid &grid = *form.StringGrid1;
    // Taken before anything is selected, as the picture the headings must return to at the end.
    const QImage unselected = headings(grid);
    if (byCorner) {
        // Qt gives no accessor for the button in a table view's corner, so it is looked up as a
        // child of the grid.
        auto *corner = grid.findChild<QAbstractButton *>();
        QVERIFY(corner);
        QTest::mouseClick(corner, Qt::LeftButton);
    } else {
        QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    }
    action(form, "masolasmenu")->trigger();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    // Compared twice: with the formatter's own output, and below with the text written out, so
    // that a fault in the formatter cannot agree with itself. The first tab is the empty corner
    // cell.
    QCOMPARE(data->text(), wholeText(bodriTable()));
    QCOMPARE(data->text(), QStringLiteral("\tBodri\tKis Bodri\nSzőr (2-8)\t5\t3\n"
                                          "Gyorsaság (1-9)\t7\t4\n"));
    // The same copy must also offer HTML, with the heading and its score in neighbouring cells.
    QVERIFY(data->formats().contains(QStringLiteral("text/html")));
    QVERIFY(data->html().contains(QStringLiteral("<td>Gyorsaság (1-9)</td><td>7</td>")));

    // The names and headings look selected with the rest, the first name's cell beyond its
    // text in the selection's colour, until the selection goes elsewhere.
    const QImage selected = headings(grid);
    // A palette may hold different selection colours for a focused and an unfocused view, so the
    // one in use is chosen.
    const QColor highlight = grid.palette().color(
        grid.hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
    // Four pixels inside the right edge of the first name's cell and halfway down it, where the
    // short name does not reach. The names are drawn at the picture's left, so no offset is
    // needed.
    const QColor shown =
        selected.pixelColor(GridHeader::defaultColWidth - 4, GridHeader::defaultRowHeight / 2);
    // A style may shade a heading slightly, so each colour channel may differ by up to 15.
    QVERIFY2(std::abs(shown.red() - highlight.red()) < 16 &&
                 std::abs(shown.green() - highlight.green()) < 16 &&
                 std::abs(shown.blue() - highlight.blue()) < 16,
             qPrintable(shown.name() + QStringLiteral(" for ") + highlight.name()));
    // Moving on drops the selection; then every pixel of the headings must be as before.
    QTest::keyClick(&grid, Qt::Key_Right);
    QCOMPARE(headings(grid), unselected);
}

void ClipboardWindowTest::pastesReplaceOrRefuse_data()
{
    // true selects the whole table first, headings included; false leaves the current cell on the
    // first score, where the paste then begins.
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("message");
    const QString bodri = wholeText(bodriTable());
    QTest::newRow("a whole table replaces the table") << true << "\tA\tB\tC\nX (1-9)\t1\t2\t3\n"
                                                      << ""
                                                      << "\tA\tB\tC\nX (1-9)\t1\t2\t3\n"
                                                      << "";
    // The plain text is empty and so is never put on the clipboard; the table has to be read from
    // the HTML.
    QTest::newRow("a whole table from HTML alone")
        << true << ""
        << "<table><tr><td></td><td>A</td></tr><tr><td>X (2-3)</td><td>3</td></tr></table>"
        << "\tA\nX (2-3)\t3\n"
        << "";
    // The names are row 1 and X is row 2, so the heading without limits stands in row 3. The good
    // row before it is not taken either.
    QTest::newRow("a heading without limits refuses the whole paste")
        << true << "\tA\nX (1-9)\t1\nGyorsaság\t2\n"
        << "" << bodri
        << "A beillesztett táblázat 3. sorának fejléce („Gyorsaság”) nem „név (min-max)” alakú, "
           "1 és 9 közötti számokkal; a táblázat nem változott.";
    // 9 and 8 replace 5 and 3 in the first row and touch nothing else. The 9 is over the heading's
    // limit of 8 and is pasted all the same, with no message.
    QTest::newRow("HTML alone into the scores")
        << false << ""
        << "<table><tr><td>9</td><td>8</td></tr></table>"
        << "\tBodri\tKis Bodri\nSzőr (2-8)\t9\t8\nGyorsaság (1-9)\t7\t4\n"
        << "";
    // One character over the limit, each of them a single byte.
    QTest::newRow("a text over a data file's size changes nothing")
        << false << QString(qsizetype(maxFileSize) + 1, u'7') << "" << bodri
        << "A vágólapon lévő szöveg nagyobb 16 MiB-nál, amekkora adat egy adatfájlban sem "
           "lehet; a beillesztés elmaradt.";
    // Only a little over half the limit in characters, but ő takes two bytes in UTF-8, so the text
    // is over it in bytes. A check that counted characters would let it through.
    QTest::newRow("so does HTML over it")
        << true << "" << QString(qsizetype(maxFileSize) / 2 + 1, u'ő') << bodri
        << "A vágólapon lévő szöveg nagyobb 16 MiB-nál, amekkora adat egy adatfájlban sem "
           "lehet; a beillesztés elmaradt.";
}

void ClipboardWindowTest::pastesReplaceOrRefuse()
{
    QFETCH(bool, whole);
    QFETCH(QString, plain);
    QFETCH(QString, html);
    QFETCH(QString, table);
    QFETCH(QString, message);
    ScriptedDialogScope dialogs;
    MainWindow form;
    QVERIFY(showWithBodri(form));
    TStringGrid &grid = *form.StringGrid1;
    if (whole)
        QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    // The clipboard takes ownership of the object, so it is neither deleted nor put on the stack.
    auto *data = new QMimeData;
    if (!plain.isEmpty())
        data->setText(plain);
    if (!html.isEmpty())
        data->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(data);
    // Setting up the table may already have left something to undo, so the state is noted to judge
    // only what the paste adds.
    const bool undoBefore = action(form, "visszavonasmenu")->isEnabled();
    action(form, "beillesztesmenu")->trigger();
    QCOMPARE(dialogs->messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(wholeText(grid.table()), table);
    // A paste is one step; a refused one none.
    QCOMPARE(action(form, "visszavonasmenu")->isEnabled(), undoBefore || message.isEmpty());
    if (message.isEmpty()) {
        // A single undo has to bring the whole former table back, headings and names as well as
        // scores.
        action(form, "visszavonasmenu")->trigger();
        QVERIFY(grid.table() == bodriTable());
    }
}

// A character the code page lacks, from a long reference or one the reader cannot name, is a
// question mark in the table, and the message counts its cells.
void ClipboardWindowTest::htmlCharactersTheCodePageLacksAreSaid()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    QVERIFY(showWithBodri(form));
    QTest::keyClick(form.StringGrid1, Qt::Key_A, Qt::ControlModifier);
    auto *data = new QMimeData;
    // One character is given by number and one by name. They fall into two cells, ? and Kis ?,
    // which is the 2 of the message; the known text around them is kept.
    data->setHtml(QStringLiteral("<table><tr><td></td><td>&#x1F436;</td><td>Kis &thetasym;</td>"
                                 "</tr><tr><td>X (2-3)</td><td>3</td><td>2</td></tr></table>"));
    QGuiApplication::clipboard()->setMimeData(data);
    action(form, "beillesztesmenu")->trigger();
    QCOMPARE(wholeText(form.StringGrid1->table()), QStringLiteral("\t?\tKis ?\nX (2-3)\t3\t2\n"));
    QCOMPARE(dialogs->messages,
             QStringList{QStringLiteral("A beillesztett adatokból 2 cellában van olyan karakter, "
                                        "amelyet a táblázat nem tud tárolni; helyükön „?” áll.")});
}

QTEST_MAIN(ClipboardWindowTest)
#include "tst_clipboard_window.moc"
