// What a user sees and hears: the keyboard, the screen reader's tree, colours that tell the
// truth, captions and headings that show whole, marks that follow the table, the help window.
#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "runtime/Colors.h"
#include "table/GridHeader.h"
#include "ui/Placement.h"
#include "ui/Unit2.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The two verdicts word for word as the user reads them; the tests compare what is announced with
// these.
const QString found =
    QStringLiteral("Van olyan kutya, amelyik mindenben jobb valamelyik másiknál.");
const QString notFound =
    QStringLiteral("Nincs egyetlen olyan kutya se, amelyik mindenben jobb valamelyik másiknál.");

// What a screen reader would be given for the object. Qt keeps and owns the interface, so callers
// do not delete it.
QAccessibleInterface *heard(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The lowest pixel row and the rightmost column that a caption's glyphs reach, inside a box of
// the given size with the text at the top left: both must stay inside the box.
QPoint inkExtent(const QString &text, const QFont &font, const QSize &box, int dy = 0)
{
    // The image is larger than the box by 40 and 20 pixels, so that glyphs reaching past the box
    // are drawn and measured, not clipped away.
    QImage image(box + QSize(40, 20), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, dy), box + QSize(40, 20)), Qt::AlignLeft | Qt::AlignTop, text);
    painter.end();
    // Stays at (-1, -1) when nothing is drawn. Column and row are raised independently, so the
    // result is a corner of the inked area and need not be an inked pixel itself.
    QPoint extent(-1, -1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                extent = QPoint(std::max(extent.x(), x), std::max(extent.y(), y));
    return extent;
}

} // namespace

// Builds the real forms and looks at them from outside: through key presses, Qt's accessibility
// interfaces, palettes, drawn pixels and model data. Most tests create a form, fill its table with
// fillTable and press the form's own buttons. Those that load or read shipped files first set up a
// WorkingFolder with copies of them, and ScriptedDialogScope is in place where a form is put
// through longer use. Tests that send keys to a form wait until its window is active.
class AccessTest : public QObject {
    Q_OBJECT

private slots:
    void tabLeavesTheGridAndArrowsMoveInIt();
    void verdictIsHeardAsItIsSeen();
    void buttonsAndChoicesSayWhatTheyDo();
    void everyVisibleTextIsInTheTree();
    void disabledLooksDisabledOnAnyTheme();
    void captionsShowWhole();
    void headingsKeepTheirLimits_data();
    void headingsKeepTheirLimits();
    void headingCutByTheModelKeepsItsLimits();
    void marksFollowTheTable();
    void fileDialogsListEachFilterOnce();
    void helpScrollsOpensAtTheTopAndClosesWithEscape();
    void windowFitsASmallScreen_data();
    void windowFitsASmallScreen();
    void menusOpenWithAlt();
};

void AccessTest::tabLeavesTheGridAndArrowsMoveInIt()
{
    ScriptedDialogScope dialogs;
    TForm1 form;
    fillTable(form, {"A (1-9)", "B (1-9)"}, {"Bodri", "Füles"}, {{"1", "2"}, {"3", "4"}});
    form.show();
    // Focus and key presses count on an active window, which the window system grants some time
    // after show.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TStringGrid *grid = form.StringGrid1;
    grid->setFocus();
    // The model holds the scores alone, with names and headings as its headers, so index (0, 0) is
    // the grid's cell (1, 1).
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->currentIndex(), grid->model()->index(0, 1));
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->currentIndex(), grid->model()->index(1, 1));
    // Pressed in the middle of the grid: Tab must leave it at once and not walk on through the
    // cells.
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.tobboszlop);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Backtab);
    // Backwards from the grid comes the last of the radio buttons, so the grid holds the keyboard
    // in neither direction.
    QCOMPARE(QApplication::focusWidget(), form.RadioButton3);
}

void AccessTest::verdictIsHeardAsItIsSeen()
{
    WorkingFolder folder;
    folder.addShipped({"proba2.txt"});
    ScriptedDialogScope dialogs;
    TForm1 form;
    form.show();
    // A label announces each new text (the name-changed event) only while it has no fixed
    // accessible name; the event itself reaches only a running screen reader.
    QVERIFY(form.ertekeles->accessibleName().isEmpty());

    // With one criterion the higher score decides: Füles with 5 beats Bodri with 3.
    fillTable(form, {"A (1-9)"}, {"Bodri", cp("Füles")}, {{"3"}, {"5"}});
    // click does nothing on a disabled button, so it is enabled by hand here.
    form.adatvizsgal->setEnabled(true);
    form.adatvizsgal->click();
    QCOMPARE(heard(form.ertekeles)->text(QAccessible::Name), found);
    QCOMPARE(heard(form.ertekeles)->text(QAccessible::Description),
             QStringLiteral("Füles minden szempontban jobb, mint Bodri."));
    form.StringGrid1->setCells(2, 1, "3"); // a tie: neither dog is better
    form.adatvizsgal->click();
    QCOMPARE(heard(form.ertekeles)->text(QAccessible::Name), notFound);
    // The sentence about the two dogs must go together with the verdict it explained.
    QVERIFY(heard(form.ertekeles)->text(QAccessible::Description).isEmpty());

    // Selects proba2.txt, the one file put into the working folder above, and loads it.
    form.RadioButton2->click();
    form.probagomb->click();
    // Loading clears the verdict to a single space, not to an empty text.
    QCOMPARE(heard(form.ertekeles)->text(QAccessible::Name), QStringLiteral(" "));
    QVERIFY(form.ertekeles->accessibleName().isEmpty());
}

void AccessTest::buttonsAndChoicesSayWhatTheyDo()
{
    TForm1 form;
    // Two buttons are called "+" and two "-", so by name alone a listener cannot tell dogs from
    // criteria; the description makes the difference.
    const std::tuple<QWidget *, QString, QString> expected[] = {
        {form.tobboszlop, "+", "Új kutya hozzáadása"},
        {form.kevesebboszlop, "-", "Utolsó kutya törlése"},
        {form.tobbsor, "+", "Új szempont hozzáadása"},
        {form.kevesebbsor, "-", "Utolsó szempont törlése"},
        {form.RadioButton1, "Fájl1", "A(z) proba1.txt próbafájl"},
        {form.RadioButton2, "Fájl2", "A(z) proba2.txt próbafájl"},
        {form.RadioButton3, "Fájl3", "A(z) proba3.txt próbafájl"}};
    for (const auto &[control, name, description] : expected) {
        QCOMPARE(heard(control)->text(QAccessible::Name), name);
        QCOMPARE(heard(control)->text(QAccessible::Description), description);
    }
}

void AccessTest::everyVisibleTextIsInTheTree()
{
    ScriptedDialogScope dialogs;
    TForm1 form;
    fillTable(form, {cp("Gyorsaság (1-9)")}, {"Bodri"}, {{"5"}});
    form.show();
    form.adatvizsgal->setEnabled(true);
    form.adatvizsgal->click();
    // Counts what was compared, so that a search which finds no labels or buttons cannot pass
    // unnoticed.
    int checked = 0;
    for (QLabel *label : form.findChildren<QLabel *>()) {
        QCOMPARE(heard(label)->text(QAccessible::Name), label->text());
        ++checked;
    }
    for (QAbstractButton *button : form.findChildren<QAbstractButton *>()) {
        // Hidden buttons are left out, as the promise covers visible text.
        if (!button->isVisible())
            continue;
        QCOMPARE(heard(button)->text(QAccessible::Name), button->text());
        ++checked;
    }
    // At least 29 labels and buttons must have been compared.
    QVERIFY(checked >= 15 + 1 + 10 + 3);
    // The grid's headings and scores, whole.
    QAccessibleInterface *grid = heard(form.StringGrid1);
    // The grid's children cover headers and cells alike, so names, headings and scores are looked
    // for in one list.
    QStringList names;
    for (int i = 0; i < grid->childCount(); ++i)
        names << grid->child(i)->text(QAccessible::Name);
    for (const QString &text :
         {QStringLiteral("Bodri"), QStringLiteral("Gyorsaság (1-9)"), QStringLiteral("5")})
        QVERIFY2(names.contains(text), qPrintable(names.join(u'|')));
}

void AccessTest::disabledLooksDisabledOnAnyTheme()
{
    const QPalette desktop = QApplication::palette();
    QPalette dark(QColor(220, 220, 220), QColor(50, 50, 50));
    // Set before the forms are built, so that they start under a dark desktop.
    QApplication::setPalette(dark);
    {
        // The inner block ends the life of both forms before the desktop's palette is put back.
        TForm1 form;
        TForm2 help;
        // The window's own light colours, whatever the desktop's.
        QCOMPARE(form.palette().color(QPalette::Window), clBtnFace);
        QCOMPARE(help.palette().color(QPalette::Window), clBtnFace);
        QCOMPARE(form.kutyanev->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(form.Label5->palette().color(QPalette::WindowText), QColor(Qt::black));
        const QPalette button = form.adatvizsgal->palette();
        QCOMPARE(button.color(QPalette::Active, QPalette::ButtonText), clMaroon);
        // Asks for the disabled group by name: a text colour set for every state would look
        // pressable on a disabled button.
        QVERIFY(button.color(QPalette::Disabled, QPalette::ButtonText) != clMaroon);
        QVERIFY(!form.adatvizsgal->isEnabled());
        // Without a group, color answers for the state the button is in now. With no dog in the
        // table it is disabled and must show grey.
        QCOMPARE(form.adatvizsgal->palette().color(QPalette::ButtonText), clGrayText);
        // The first dog enables the button, and the same question now gives the colour of the
        // enabled state.
        addDog(form, QStringLiteral("Bodri"));
        QCOMPARE(form.adatvizsgal->palette().color(QPalette::ButtonText), clMaroon);
    }
    // The palette belongs to the whole application, so later tests would otherwise run with the
    // dark one.
    QApplication::setPalette(desktop);
}

void AccessTest::captionsShowWhole()
{
    TForm1 form;
    form.show();
    for (QLabel *label : form.findChildren<QLabel *>()) {
        // inkExtent draws the text without wrapping, so a wrapped label cannot be measured this
        // way.
        if (label->text().isEmpty() || label->wordWrap())
            continue;
        // The measurement draws from the top left; with another alignment its result would not
        // hold for the label.
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        const QPoint extent = inkExtent(label->text(), label->font(), label->size());
        // The extent is counted from 0, so the last row that fits is height - 1, hence "less
        // than".
        QVERIFY2(extent.y() < label->height() && extent.x() < label->width(),
                 qPrintable(QStringLiteral("%1: ink to %2,%3 in %4 x %5")
                                .arg(label->text())
                                .arg(extent.x())
                                .arg(extent.y())
                                .arg(label->width())
                                .arg(label->height())));
    }
    for (QRadioButton *radio : {form.RadioButton1, form.RadioButton2, form.RadioButton3}) {
        QStyleOptionButton option;
        // Fills in the widget's rectangle, state and font metrics, which the style needs to place
        // the contents.
        option.initFrom(radio);
        option.text = radio->text();
        // The part of the button left for the caption, beside the round mark.
        const QRect contents =
            radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        const QFontMetrics metrics(radio->font());
        // The style centres the caption in its contents.
        const int top = contents.top() + (contents.height() - metrics.height()) / 2;
        // top moves the text down inside the image, so the row found is already one of the
        // button's own. The column still counts from the start of the caption, which is why
        // contents.left() is added below.
        const QPoint extent = inkExtent(radio->text(), radio->font(), radio->size(), top);
        QVERIFY2(extent.y() < radio->height(), qPrintable(radio->text()));
        QVERIFY2(contents.left() + extent.x() < radio->width(), qPrintable(radio->text()));
    }
}

// start and end are what the drawn heading must begin and end with. The place of the cut depends
// on the font, so it is left open.
void AccessTest::headingsKeepTheirLimits_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    // A heading that fits is not touched: start and end are both the whole text.
    QTest::newRow("short heading whole") << "Szőr (2-8)"
                                         << "Szőr (2-8)"
                                         << "Szőr (2-8)";
    QTest::newRow("criterion") << "Engedelmesség (2-8)"
                               << "Enged"
                               << "… (2-8)";
    QTest::newRow("accented") << "Összbenyomás (1-9)"
                              << "Össz"
                              << "… (1-9)";
    // A name has no limits to keep, so it ends in the bare ellipsis.
    QTest::newRow("dog name") << "Öreg Morzsa von Hohenstein"
                              << "Öreg"
                              << "…";
    // A minimum of two digits does not count as limits, so this heading is cut like a plain name.
    QTest::newRow("no limits") << "Gyorsaság (12-9)"
                               << "Gyors"
                               << "…";
}

void AccessTest::headingsKeepTheirLimits()
{
    QFETCH(QString, heading);
    QFETCH(QString, start);
    QFETCH(QString, end);
    TForm1 form;
    // The same text serves as criterion and as dog; what is measured below is the criterion's
    // header.
    fillTable(form, {toCp1250(heading)}, {toCp1250(heading)}, {{"5"}});
    const QAbstractItemModel *model = form.StringGrid1->model();
    QHeaderView *header = form.StringGrid1->verticalHeader();
    // The room for text in a header 80 pixels wide, less the style's margin on both sides: with a
    // margin of 4 that is 72.
    const int width = 80 - 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin);
    // The model hands over the whole text and, under a role of its own, the limits; fitted
    // shortens the first and keeps the second.
    const QString drawn =
        GridHeader::fitted(model->headerData(0, Qt::Vertical).toString(),
                           model->headerData(0, Qt::Vertical, GridHeader::limitsRole).toString(),
                           header->fontMetrics(), width);
    QVERIFY2(drawn.startsWith(start) && drawn.endsWith(end), qPrintable(drawn));
    // Keeping the limits must not push the text beyond the room it was given.
    QVERIFY(header->fontMetrics().horizontalAdvance(drawn) <= width);

    // The table, what is saved and what is heard keep the whole text.
    QCOMPARE(model->headerData(0, Qt::Vertical).toString(), heading);
    QCOMPARE(form.StringGrid1->Cells(0, 1), toCp1250(heading));
}

void AccessTest::headingCutByTheModelKeepsItsLimits()
{
    // A cell shows at most 255 characters, so the model's text has lost the limits already.
    TForm1 form;
    // 300 letters and the limits make 306 characters, so the first 255 are all "x".
    fillTable(form, {std::string(300, 'x') + " (2-8)"}, {"Bodri"}, {{"5"}});
    const QAbstractItemModel *model = form.StringGrid1->model();
    QVERIFY(!model->headerData(0, Qt::Vertical).toString().endsWith(QStringLiteral(" (2-8)")));
    const QString drawn =
        GridHeader::fitted(model->headerData(0, Qt::Vertical).toString(),
                           model->headerData(0, Qt::Vertical, GridHeader::limitsRole).toString(),
                           form.StringGrid1->verticalHeader()->fontMetrics(), 72);
    // The limits can come only from limitsRole here, as the displayed text no longer contains
    // them.
    QVERIFY2(drawn.startsWith(u'x') && drawn.endsWith(QStringLiteral("… (2-8)")),
             qPrintable(drawn));
}

void AccessTest::marksFollowTheTable()
{
    WorkingFolder folder;
    folder.addShipped({"proba1.txt"});
    ScriptedDialogScope dialogs;
    TForm1 form;
    form.show();
    const QAbstractItemModel *model = form.StringGrid1->model();
    // Records each signal by which the model asks its headers to repaint.
    QSignalSpy repaints(model, &QAbstractItemModel::headerDataChanged);
    // Takes the grid's column, where 0 is the headings' column; the header's sections start at the
    // first dog, hence the minus one.
    auto background = [&](int column) {
        return model->headerData(column - 1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>();
    };
    // Three ways to make a verdict out of date: removing a criterion, adding a dog and loading a
    // file. The table is filled and judged afresh for each.
    for (int way = 0; way < 3; ++way) {
        // Bodri (5, 5) beats both others and Morzsa (3, 3) beats Füles (1, 1). More than one pair
        // would do, so the expected columns also fix which one is reported.
        fillTable(form, {"A (1-9)", "B (1-9)"}, {"Bodri", cp("Füles"), "Morzsa"},
                  {{"5", "5"}, {"1", "1"}, {"3", "3"}});
        form.adatvizsgal->setEnabled(true);
        form.adatvizsgal->click();
        // Morzsa, the last dog, wins first: over Füles.
        QCOMPARE(form.StringGrid1->highlightedColumns(), (std::vector<int>{3, 2}));
        // Winner and loser have different colours and neither has the plain one, while Bodri's
        // column stays plain.
        QVERIFY(background(3) != background(2));
        QVERIFY(background(3) != clBtnFace && background(2) != clBtnFace);
        QCOMPARE(background(1), clBtnFace);
        // Section 2 is Morzsa and section 1 is Füles, so the two tips tell the same result from
        // either side. What stands before the sentence is left open.
        QVERIFY(model->headerData(2, Qt::Horizontal, Qt::ToolTipRole)
                    .toString()
                    .endsWith(QStringLiteral("Minden szempontban jobb, mint Füles.")));
        QVERIFY(model->headerData(1, Qt::Horizontal, Qt::ToolTipRole)
                    .toString()
                    .endsWith(QStringLiteral("Morzsa minden szempontban jobb nála.")));

        // Filling and judging have repainted headers too; cleared here, the spy answers for the
        // step below alone.
        repaints.clear();
        if (way == 0)
            form.kevesebbsor->click();
        else if (way == 1)
            addDog(form, QStringLiteral("Bundás"));
        else
            form.probagomb->click();
        // Gone from the model, from the screen (the names' header repaints) and from the verdict.
        QVERIFY(form.StringGrid1->highlightedColumns().empty());
        QCOMPARE(background(3), clBtnFace);
        // Loading a file, way 2, may pass without this signal; the other two ways must send it.
        QVERIFY(way == 2 || !repaints.isEmpty());
        QVERIFY(form.ertekeles->toolTip().isEmpty());
        QVERIFY(heard(form.ertekeles)->text(QAccessible::Description).isEmpty());
    }
}

void AccessTest::fileDialogsListEachFilterOnce()
{
    TForm1 form;
    // The expected form is Qt's: entries parted by ";;", each with its pattern once in brackets.
    QCOMPARE(qtFileFilter(form.OpenDialog1.Filter),
             QStringLiteral("Szöveg (*.txt);;Minden fájl (*)"));
    // The "(txt)" here is part of the name and no pattern, so the real pattern still has to follow
    // it.
    QCOMPARE(qtFileFilter(form.SaveDialog1.Filter),
             QStringLiteral("szöveg (txt) (*.txt);;Minden fájl (*)"));
}

void AccessTest::helpScrollsOpensAtTheTopAndClosesWithEscape()
{
    WorkingFolder folder;
    folder.addShipped({"tajekoztato.dat"});
    TForm2 help;
    help.show();
    // The scroll bar's range is read next, so the window has to be laid out and on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QScrollBar *bar = help.Memo1->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->maximum() > 0);
    // Scrolled to the end first, or a window that merely kept its position would also pass as
    // opening at the top.
    bar->setValue(bar->maximum());
    // Sent to the close button, not to the window, so Escape has to work from a control inside it.
    QTest::keyClick(help.bezargomb, Qt::Key_Escape);
    QVERIFY(!help.isVisible());
    help.show();
    QCOMPARE(bar->value(), 0);
    // The text cursor goes back as well; left at the end, it could pull the view down at the next
    // key.
    QCOMPARE(help.Memo1->textCursor().position(), 0);
    // The text tells what the buttons cannot: the shortcuts and what the error box's
    // buttons do.
    const QString text = help.Memo1->toPlainText();
    for (const char *mention : {"Ctrl+S", "F1", "Alt+F", "Cancel", "proba1.txt"})
        QVERIFY2(text.contains(QLatin1String(mention)), mention);
}

void AccessTest::windowFitsASmallScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("position");
    // 245 + 665 = 910 and 154 + 489 = 643 both lie inside the screen, so nothing moves.
    QTest::newRow("fits: where it was asked") << QRect(0, 0, 1280, 1024) << QPoint(245, 154);
    // 640 is narrower than the window, so the left edge goes to 0; upwards it moves until it fits,
    // 512 - 489 = 23.
    QTest::newRow("1280 x 1024 at twice the scale") << QRect(0, 0, 640, 512) << QPoint(0, 23);
    // The right edge gives 800 - 665 = 135. The free area ends at 30 + 570 = 600, which gives 600
    // - 489 = 111.
    QTest::newRow("panel on top") << QRect(0, 30, 800, 570) << QPoint(135, 111);
    // Too far left for this screen, the window moves to its left edge at 1280; its height fits, so
    // 154 stays.
    QTest::newRow("second screen") << QRect(1280, 0, 1280, 1024) << QPoint(1280, 154);
}

void AccessTest::windowFitsASmallScreen()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, position);
    // The place the window asks for and its size with the frame, the same for every row.
    const QRect frame(QPoint(245, 154), QSize(665, 489));
    QCOMPARE(fittedPosition(frame, available), position);
    // Wider than the screen: its left part, with "Kilépés" (552..627 across), stays on it.
    if (available.width() < frame.width())
        QVERIFY(position.x() + 627 <= available.right() + 1);
}

void AccessTest::menusOpenWithAlt()
{
    TForm1 form;
    form.show();
    // A shortcut with Alt reaches only the active window.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);
    // The menu may open after the key press has returned, so the check is repeated until it shows
    // or time runs out.
    QTRY_VERIFY(form.fajlmenu->isVisible());
    // An open menu takes the keyboard for itself; it has to close before the next shortcut can
    // reach the form.
    form.fajlmenu->close();
    QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(form.sugomenu->isVisible());
    form.sugomenu->close();
}

// Creates a full QApplication, which the widgets, palettes and styles used here need.
QTEST_MAIN(AccessTest)
#include "tst_access.moc"
