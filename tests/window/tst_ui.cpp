// SPDX-License-Identifier: GPL-3.0-or-later
// Both windows as the user meets them: captions, places, names, menus, the keyboard, colours
// that tell the truth, the help window and the about message.
#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "desktop/Colors.h"
#include "ui/Placement.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>

namespace {

// The interface belongs to Qt's own cache, so callers must not delete it. For an object without
// one the result is null, and the tests that use this read through the pointer straight away.
QAccessibleInterface *heard(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The lowest pixel row and the rightmost column that a caption's glyphs reach, inside a box of
// the given size with the text at the top left: both must stay inside the box.
QPoint inkExtent(const QString &text, const QFont &font, const QSize &box, int dy = 0)
{
    // The image is 40 pixels wider and 20 taller than the box, so ink that runs over the box's
    // edge is still caught. A 77 x 14 label gives 117 x 34 pixels to search.
    QImage image(box + QSize(40, 20), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // dy moves the text down (or up, if negative) for captions that do not start at the top of
    // their box. The target rectangle has the image's size, because drawText clips at its
    // rectangle and would otherwise hide the overflow being measured.
    painter.drawText(QRect(QPoint(0, dy), box + QSize(40, 20)), Qt::AlignLeft | Qt::AlignTop, text);
    // Painting has to be finished before the pixels are read.
    painter.end();
    // A text that leaves no ink keeps (-1, -1), which passes every "smaller than the size" check
    // of the callers.
    QPoint extent(-1, -1);
    // The two maxima are taken independently, so the resulting point need not be inked itself: x
    // may come from the last letter and y from a descender elsewhere. Anything not pure white
    // counts, the pale edges of smoothed glyphs included.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                extent = QPoint(std::max(extent.x(), x), std::max(extent.y(), y));
    return extent;
}

} // namespace

// Qt Test runs the private slots one by one. Tests that need windows build their own on the stack,
// so no table, focus or check mark carries over; what they do share is the QApplication, above all
// its palette, which disabledLooksDisabledOnAnyTheme changes and puts back.
class UiTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowHasItsCaptionAndSize();
    void bothWindowsShowTheProgramIcon();
    // A slot ending in _data is not a test: Qt Test calls it to fill a table, then runs the slot
    // of the same name without the ending once per row, each time with a new UiTest call and new
    // windows.
    void everyControlAnswersToItsName_data();
    void everyControlAnswersToItsName();
    void controlsStandWhereTheyBelong();
    void startsEmptyWithPointListsFilled();
    void tabOrderFollowsTheControls();
    void menusHoldTheirItems();
    void menusHaveDesktopShortcuts();
    void fieldsAreNamedByTheirCaptions();
    void radioButtonsKeepOneChoice();
    void exitCommandsCloseTheWindow();
    void helpWindowShowsItsFileReadOnce();
    void helpWindowSaysWhenItsFileIsMissing();
    void helpWindowShowsAtMostOneMiB();
    void aboutMessageNamesTheAssignment();
    void buttonsAndChoicesSayWhatTheyDo();
    void everyVisibleTextIsInTheTree();
    void disabledLooksDisabledOnAnyTheme();
    void captionsShowWhole();
    void helpScrollsOpensAtTheTopAndClosesWithEscape();
    void windowFitsASmallScreen_data();
    void windowFitsASmallScreen();
    void menusOpenWithAlt();
};

void UiTest::mainWindowHasItsCaptionAndSize()
{
    MainWindow form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Tavirnok - 15-ös feladat - Készítette: Zentavor"));
    QCOMPARE(form.size(), QSize(665, 489));
    // The window has not been shown, so this is the position it was given, before any window
    // manager could move it.
    QCOMPARE(form.pos(), QPoint(245, 154));
    // The heights depend on each other: 489 for the window less 20 for the menu bar leaves the 469
    // of the central widget. Changing one means changing another.
    QCOMPARE(form.menuBar()->height(), 20);
    QCOMPARE(form.centralWidget()->size(), QSize(665, 469));
}

void UiTest::bothWindowsShowTheProgramIcon()
{
    MainWindow form;
    HelpWindow help;
    // The casts give the list one element type; from two different window classes the compiler
    // could not deduce it.
    for (const QWidget *window : {static_cast<QWidget *>(&form), static_cast<QWidget *>(&help)}) {
        const QIcon icon = window->windowIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes().size(), 6);
        // QIcon scales a picture down but not up, so getting exactly 48 x 48 shows that the icon
        // holds a picture at least that large.
        QCOMPARE(icon.pixmap(QSize(48, 48)).size(), QSize(48, 48));
    }
}

// Every control of both windows' descriptions, by kind and name, as findChild and
// accessibility tools look them up. The two file dialogs are no objects until they are shown;
// menusHoldTheirItems meets them by their titles.
void UiTest::everyControlAnswersToItsName_data()
{
    // The columns must agree in order and type with the << chains below and in name and type with
    // the QFETCH lines of the test. The kind is a QByteArray because QObject::inherits takes a
    // plain char string.
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inHelpWindow");
    // This row, like the Form2 row, names the window itself and not something inside it; the test
    // handles that case separately.
    QTest::newRow("Form1") << QByteArray("TForm1") << QStringLiteral("Form1") << false;
    QTest::newRow("MainMenu1") << QByteArray("QMenuBar") << QStringLiteral("MainMenu1") << false;
    QTest::newRow("Label1") << QByteArray("QLabel") << QStringLiteral("Label1") << false;
    QTest::newRow("Label2") << QByteArray("QLabel") << QStringLiteral("Label2") << false;
    QTest::newRow("Label3") << QByteArray("QLabel") << QStringLiteral("Label3") << false;
    QTest::newRow("Label4") << QByteArray("QLabel") << QStringLiteral("Label4") << false;
    QTest::newRow("Label5") << QByteArray("QLabel") << QStringLiteral("Label5") << false;
    QTest::newRow("Label6") << QByteArray("QLabel") << QStringLiteral("Label6") << false;
    QTest::newRow("Label7") << QByteArray("QLabel") << QStringLiteral("Label7") << false;
    QTest::newRow("Label8") << QByteArray("QLabel") << QStringLiteral("Label8") << false;
    QTest::newRow("ertekeles") << QByteArray("QLabel") << QStringLiteral("ertekeles") << false;
    QTest::newRow("Label9") << QByteArray("QLabel") << QStringLiteral("Label9") << false;
    QTest::newRow("Label10") << QByteArray("QLabel") << QStringLiteral("Label10") << false;
    QTest::newRow("Label11") << QByteArray("QLabel") << QStringLiteral("Label11") << false;
    QTest::newRow("Label12") << QByteArray("QLabel") << QStringLiteral("Label12") << false;
    QTest::newRow("Label13") << QByteArray("QLabel") << QStringLiteral("Label13") << false;
    QTest::newRow("Label14") << QByteArray("QLabel") << QStringLiteral("Label14") << false;
    QTest::newRow("Label15") << QByteArray("QLabel") << QStringLiteral("Label15") << false;
    QTest::newRow("StringGrid1") << QByteArray("TStringGrid") << QStringLiteral("StringGrid1")
                                 << false;
    QTest::newRow("tobboszlop") << QByteArray("QPushButton") << QStringLiteral("tobboszlop")
                                << false;
    QTest::newRow("kevesebboszlop")
        << QByteArray("QPushButton") << QStringLiteral("kevesebboszlop") << false;
    QTest::newRow("kevesebbsor") << QByteArray("QPushButton") << QStringLiteral("kevesebbsor")
                                 << false;
    QTest::newRow("tobbsor") << QByteArray("QPushButton") << QStringLiteral("tobbsor") << false;
    QTest::newRow("exitgomb") << QByteArray("QPushButton") << QStringLiteral("exitgomb") << false;
    QTest::newRow("probagomb") << QByteArray("QPushButton") << QStringLiteral("probagomb") << false;
    QTest::newRow("vizsgalatgomb")
        << QByteArray("QPushButton") << QStringLiteral("vizsgalatgomb") << false;
    QTest::newRow("kutyanev") << QByteArray("QLineEdit") << QStringLiteral("kutyanev") << false;
    QTest::newRow("szempontnev") << QByteArray("QLineEdit") << QStringLiteral("szempontnev")
                                 << false;
    QTest::newRow("maxszempont") << QByteArray("QComboBox") << QStringLiteral("maxszempont")
                                 << false;
    QTest::newRow("minszempont") << QByteArray("QComboBox") << QStringLiteral("minszempont")
                                 << false;
    QTest::newRow("mentgomb") << QByteArray("QPushButton") << QStringLiteral("mentgomb") << false;
    QTest::newRow("ellenoriz") << QByteArray("QPushButton") << QStringLiteral("ellenoriz") << false;
    QTest::newRow("adatvizsgal") << QByteArray("QPushButton") << QStringLiteral("adatvizsgal")
                                 << false;
    QTest::newRow("RadioButton1") << QByteArray("QRadioButton") << QStringLiteral("RadioButton1")
                                  << false;
    QTest::newRow("RadioButton2") << QByteArray("QRadioButton") << QStringLiteral("RadioButton2")
                                  << false;
    QTest::newRow("RadioButton3") << QByteArray("QRadioButton") << QStringLiteral("RadioButton3")
                                  << false;
    QTest::newRow("fajlmenu") << QByteArray("QMenu") << QStringLiteral("fajlmenu") << false;
    // Menu items are QActions, not widgets, which is why the test searches for QObject and leaves
    // the exact kind to the class name.
    QTest::newRow("megnyitasmenu")
        << QByteArray("QAction") << QStringLiteral("megnyitasmenu") << false;
    QTest::newRow("mentesmenu") << QByteArray("QAction") << QStringLiteral("mentesmenu") << false;
    QTest::newRow("kilepesmenu") << QByteArray("QAction") << QStringLiteral("kilepesmenu") << false;
    QTest::newRow("sugomenu") << QByteArray("QMenu") << QStringLiteral("sugomenu") << false;
    QTest::newRow("hasznalatmenu")
        << QByteArray("QAction") << QStringLiteral("hasznalatmenu") << false;
    QTest::newRow("negyjegymenu") << QByteArray("QAction") << QStringLiteral("negyjegymenu")
                                  << false;
    // From here on the flag is true, and the names are looked up in the help window.
    QTest::newRow("Form2") << QByteArray("TForm2") << QStringLiteral("Form2") << true;
    QTest::newRow("bezargomb") << QByteArray("QPushButton") << QStringLiteral("bezargomb") << true;
    QTest::newRow("Memo1") << QByteArray("QPlainTextEdit") << QStringLiteral("Memo1") << true;
}

void UiTest::everyControlAnswersToItsName()
{
    QFETCH(QByteArray, kind);
    QFETCH(QString, name);
    QFETCH(bool, inHelpWindow);
    TForm1 form;
    TForm2 help;
    help.show(); // the text box is made at the first showing
    // One cast is enough to give both branches the common type QWidget &; without it the
    // conditional would have two unrelated window types.
    QWidget &window = inHelpWindow ? static_cast<QWidget &>(help) : form;
    // findChild searches descendants only, so a window asked for by its own name would not be
    // found and is compared first.
    QObject *control = window.objectName() == name ? &window : window.findChild<QObject *>(name);
    QVERIFY2(control, qPrintable(name));
    // inherits also accepts a subclass of the named kind. On failure the message shows the class
    // that was really found.
    QVERIFY2(control->inherits(kind.constData()), control->metaObject()->className());
    // A second object of the same name would make findChild's answer depend on the search order,
    // so exactly one is allowed. For a row that names the window the count is 0: nothing inside
    // may repeat its name.
    QCOMPARE(window.findChildren<QObject *>(name).size(), control == &window ? 0 : 1);
}

void UiTest::controlsStandWhereTheyBelong()
{
    MainWindow form;
    // Geometry is x, y, width, height in pixels, relative to the control's parent. An empty
    // caption matters only for labels and buttons, so for the grid, the line edits and the lists
    // it is merely a filler.
    const struct {
        QWidget *control;
        QRect geometry;
        QString caption;
    } controls[] = {
        {form.Label1, {259, 24, 61, 20}, QStringLiteral("Kutyák:")},
        {form.Label2, {216, 72, 104, 20}, QStringLiteral("Szempontok:")},
        {form.Label3, {304, 160, 77, 14}, QStringLiteral("--- Kutyák ---")},
        {form.Label4, {8, 280, 72, 14}, QStringLiteral("Szempontok")},
        {form.Label5, {400, 8, 68, 14}, QStringLiteral("Új kutya neve")},
        {form.Label6, {344, 56, 87, 14}, QStringLiteral("Új szempont neve")},
        {form.Label7, {456, 56, 17, 14}, QStringLiteral("min")},
        {form.Label8, {496, 56, 21, 14}, QStringLiteral("max")},
        {form.ertekeles, {141, 402, 517, 39}, QString()},
        {form.Label9, {552, 8, 47, 14}, QStringLiteral("kevesebb")},
        {form.Label10, {616, 8, 12, 14}, QStringLiteral("új")},
        {form.Label11, {552, 56, 47, 14}, QStringLiteral("kevesebb")},
        {form.Label12, {616, 56, 12, 14}, QStringLiteral("új")},
        {form.Label13, {536, 26, 14, 20}, QStringLiteral(">")},
        {form.Label14, {534, 72, 14, 20}, QStringLiteral(">")},
        {form.Label15, {80, 5, 80, 14}, QStringLiteral("Próba adatok:")},
        {form.StringGrid1, {83, 176, 573, 216}, QString()},
        {form.tobboszlop, {600, 24, 43, 25}, QStringLiteral("+")},
        {form.kevesebboszlop, {552, 24, 43, 25}, QStringLiteral("-")},
        {form.kevesebbsor, {552, 72, 43, 25}, QStringLiteral("-")},
        {form.tobbsor, {600, 72, 43, 25}, QStringLiteral("+")},
        {form.exitgomb, {552, 440, 75, 25}, QStringLiteral("Kilépés")},
        {form.probagomb, {40, 56, 144, 25}, QStringLiteral("Próba adatok beolvasása")},
        {form.vizsgalatgomb, {40, 96, 144, 25}, QStringLiteral("Próba adatok vizsgálata")},
        {form.kutyanev, {336, 24, 192, 23}, QString()},
        {form.szempontnev, {336, 72, 105, 23}, QString()},
        {form.maxszempont, {488, 72, 40, 21}, QString()},
        {form.minszempont, {448, 72, 36, 21}, QString()},
        {form.mentgomb, {40, 136, 144, 25}, QStringLiteral("Próba adatok mentése")},
        {form.ellenoriz,
         {216, 112, 419, 33},
         QStringLiteral("Bevitt/módosított adatok értékbeli ellenörzése")},
        {form.adatvizsgal, {8, 408, 123, 33}, QStringLiteral("Adatok vizsgálata >")},
        {form.RadioButton1, {40, 31, 42, 13}, QStringLiteral("Fájl1")},
        {form.RadioButton2, {91, 31, 42, 13}, QStringLiteral("Fájl2")},
        {form.RadioButton3, {136, 31, 42, 13}, QStringLiteral("Fájl3")},
    };
    // The form is never shown here, so the places must already be right after construction. Push
    // buttons and radio buttons both go through the QAbstractButton branch; controls of other
    // kinds have just their geometry compared.
    for (const auto &[control, geometry, caption] : controls) {
        QCOMPARE(control->geometry(), geometry);
        if (auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), caption);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            QCOMPARE(button->text(), caption);
    }
    QCOMPARE(form.Label1->font().family(), QStringLiteral("Arial"));
    // pixelSize() is -1 for a font whose size was set in points, so these checks also keep the
    // fonts in pixels, the unit of the geometry above.
    QCOMPARE(form.Label1->font().pixelSize(), 16);
    QVERIFY(form.Label1->font().bold());
    QCOMPARE(form.kevesebboszlop->font().pixelSize(), 15);
    QCOMPARE(form.ertekeles->font().pixelSize(), 14);
    QCOMPARE(form.ertekeles->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    // Maroon once enabled; disabled at start, it is drawn grey like every disabled button.
    QCOMPARE(form.adatvizsgal->palette().color(QPalette::Active, QPalette::ButtonText),
             QColor(128, 0, 0));
}

void UiTest::startsEmptyWithPointListsFilled()
{
    MainWindow form;
    QCOMPARE(form.StringGrid1->ColCount(), 1);
    QCOMPARE(form.StringGrid1->RowCount(), 1);
    for (QComboBox *list : {form.minszempont, form.maxszempont}) {
        // Both lists hold "1" to "9", so the item at index 0 reads "1" and the one at index 8
        // reads "9".
        QCOMPARE(list->count(), 9);
        for (int i = 0; i < 9; ++i)
            QCOMPARE(list->itemText(i), QString::number(i + 1));
        QVERIFY(list->isEditable());
    }
    // The starting choice is the widest range the lists offer, from 1 to 9.
    QCOMPARE(form.minszempont->currentText(), QStringLiteral("1"));
    QCOMPARE(form.maxszempont->currentText(), QStringLiteral("9"));
    QVERIFY(form.RadioButton1->isChecked());
    QVERIFY(!form.RadioButton2->isChecked() && !form.RadioButton3->isChecked());
    // These three start disabled. For adatvizsgal, disabledLooksDisabledOnAnyTheme shows the other
    // half: its colour changes to the enabled one after a dog is added.
    for (QWidget *disabled :
         std::initializer_list<QWidget *>{form.vizsgalatgomb, form.mentgomb, form.adatvizsgal})
        QVERIFY(!disabled->isEnabled());
    for (QWidget *enabled : std::initializer_list<QWidget *>{
             form.tobboszlop, form.kevesebboszlop, form.tobbsor, form.kevesebbsor, form.probagomb,
             form.ellenoriz, form.exitgomb, form.kutyanev, form.szempontnev, form.minszempont,
             form.maxszempont})
        QVERIFY(enabled->isEnabled());
    QVERIFY(form.ertekeles->text().isEmpty());

    form.show();
    // focusWidget() is null until a window of the program is active, so the focus can be compared
    // only after this wait.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.StringGrid1);
}

void UiTest::tabOrderFollowsTheControls()
{
    MainWindow form;
    // The order is not simply left to right: kevesebbsor comes before tobbsor although tobboszlop
    // comes before kevesebboszlop, and maxszempont comes before minszempont. A new control that
    // takes part in tabbing belongs in this list too, or the walk below will pass over it.
    const QList<QWidget *> expected{form.StringGrid1,  form.tobboszlop,    form.kevesebboszlop,
                                    form.kevesebbsor,  form.tobbsor,       form.exitgomb,
                                    form.probagomb,    form.vizsgalatgomb, form.kutyanev,
                                    form.szempontnev,  form.maxszempont,   form.minszempont,
                                    form.mentgomb,     form.ellenoriz,     form.adatvizsgal,
                                    form.RadioButton1, form.RadioButton2,  form.RadioButton3};
    QList<QWidget *> chain;
    QWidget *widget = form.StringGrid1;
    // Qt's focus chain is a ring through all widgets of the window, also those that are no tab
    // stop, such as inner parts of the lists. The walk keeps only the expected ones and stops when
    // it is back at the grid or has found them all.
    do {
        if (expected.contains(widget))
            chain << widget;
        widget = widget->nextInFocusChain();
    } while (widget != form.StringGrid1 && chain.size() < expected.size());
    // A widget missing from the ring gives a shorter list and a swapped pair a different one, so
    // both fail here.
    QCOMPARE(chain, expected);
}

void UiTest::menusHoldTheirItems()
{
    MainWindow form;
    QCOMPARE(form.fajlmenu->title(), QStringLiteral("&Fájl")); // shown as "Fájl", Alt+F opens it
    QCOMPARE(form.sugomenu->title(), QStringLiteral("&Súgó"));
    // The whole list is compared, so an added, missing or moved entry fails, and so would a
    // separator, since that is an action as well.
    QCOMPARE(form.fajlmenu->actions(),
             (QList<QAction *>{form.megnyitasmenu, form.mentesmenu,
                               findControl<QAction>(form, "nyomtatasmenu"),
                               findControl<QAction>(form, "nyomtatasikepmenu"),
                               findControl<QAction>(form, "exportalasmenu"), form.kilepesmenu}));
    QCOMPARE(form.sugomenu->actions(), (QList<QAction *>{form.hasznalatmenu, form.negyjegymenu}));
    QCOMPARE(form.megnyitasmenu->text(), QStringLiteral("Megnyitás"));
    QCOMPARE(form.mentesmenu->text(), QStringLiteral("Mentés"));
    QCOMPARE(form.kilepesmenu->text(), QStringLiteral("Kilépés"));
    QCOMPARE(form.hasznalatmenu->text(), QStringLiteral("A használatról"));
    QCOMPARE(form.negyjegymenu->text(), QStringLiteral("Névjegy"));
    // The file dialogs show their titles: asked and cancelled, as a user would.
    ScriptedDialogScope dialogs;
    // The scope above must already exist when these are triggered, because it stands in for the
    // file dialogs and records their titles. The titles arrive in the order of the triggers: index
    // 0 for opening, 1 for saving.
    form.megnyitasmenu->trigger();
    form.mentesmenu->trigger();
    // value() gives an empty string where no title was recorded, so a dialog that never came fails
    // the comparison and does not end the program.
    QCOMPARE(dialogs->dialogTitles.value(0), QStringLiteral("Kutyák adatainak beolvasása"));
    QCOMPARE(dialogs->dialogTitles.value(1), QStringLiteral("Kutyák adatainak lemezre mentése"));
}

void UiTest::menusHaveDesktopShortcuts()
{
    MainWindow form;
    // Key sequences are compared as keys, not as text, so the way a platform writes them in its
    // menus does not matter.
    QCOMPARE(form.megnyitasmenu->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(form.mentesmenu->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(form.kilepesmenu->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    QCOMPARE(form.hasznalatmenu->shortcut(), QKeySequence(QStringLiteral("F1")));
}

void UiTest::fieldsAreNamedByTheirCaptions()
{
    MainWindow form;
    const std::pair<QWidget *, QString> fields[] = {
        {form.kutyanev, QStringLiteral("Új kutya neve")},
        {form.szempontnev, QStringLiteral("Új szempont neve")},
        {form.minszempont, QStringLiteral("min")},
        {form.maxszempont, QStringLiteral("max")}};
    for (const auto &[field, name] : fields) {
        // What is asked here is what a screen reader would ask: either the field's own name or the
        // name of a label tied to it must be the caption.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
        QVERIFY(accessible);
        // On Linux a combo box's name is its text; readers take the caption from its label.
        QStringList labels;
        for (const auto &[label, relation] : accessible->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        // Either way of naming is enough, which lets the same test hold for line edits and lists
        // on different platforms.
        QVERIFY2(accessible->text(QAccessible::Name) == name || labels.contains(name),
                 qPrintable(name));
    }
}

void UiTest::radioButtonsKeepOneChoice()
{
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QRadioButton *buttons[] = {form.RadioButton1, form.RadioButton2, form.RadioButton3};
    // RadioButton1 is checked at the start, so the first click already moves the choice. The
    // repeated 0 clicks a button that is checked already, which must not clear it, and the final 2
    // jumps over the middle button.
    for (int chosen : {1, 2, 0, 0, 2}) {
        // The buttons are 42 x 13 pixels, so (5, 6) is at the left end, halfway down, where the
        // round mark is and not the text.
        QTest::mouseClick(buttons[chosen], Qt::LeftButton, {}, QPoint(5, 6));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(buttons[i]->isChecked(), i == chosen);
    }
}

void UiTest::exitCommandsCloseTheWindow()
{
    // The passes are 0 for the button, 1 for the menu item and 2 for the window's own close. Each
    // needs a new form, because the previous one has been closed.
    for (int way = 0; way < 3; ++way) {
        MainWindow form;
        HelpWindow help;
        form.setHelpWindow(&help);
        form.show();
        // The help window is opened first, so the test also shows that it does not keep the main
        // window from closing. The trigger returns while help is open, which a modal window would
        // prevent.
        form.hasznalatmenu->trigger();
        QVERIFY(help.isVisible());
        if (way == 0)
            form.exitgomb->click();
        else if (way == 1)
            form.kilepesmenu->trigger();
        else
            form.close();
        QVERIFY(!form.isVisible());
    }
}

void UiTest::helpWindowShowsItsFileReadOnce()
{
    // The folder and its help file must be in place before show(), because the text is read at the
    // first showing.
    WorkingFolder folder;
    folder.addShipped({"tajekoztato.dat"});
    HelpWindow help;
    QCOMPARE(help.windowTitle(), QStringLiteral("Pelmaron tájékoztató"));
    QCOMPARE(help.size(), QSize(453, 379));
    QCOMPARE(help.bezargomb->text(), QStringLiteral("Bezárás"));
    help.show();
    const QString text = help.Memo1()->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("PELMARON - kutyaverseny pontozása\n")));
    QVERIFY(text.contains(QStringLiteral("{KUTYÁK}")));
    // The file's line ends must reach the text box as plain line feeds, with no carriage return
    // left over.
    QVERIFY(!text.contains(u'\r'));

    MainWindow form;
    form.setHelpWindow(&help);
    form.hasznalatmenu->trigger();
    QVERIFY(help.isVisible());
    help.bezargomb->click();
    QVERIFY(!help.isVisible());
    // With the file gone, a second reading could only give the error text. Seeing the same text
    // again proves that the window kept what it read the first time.
    QFile::remove(folder.path(QStringLiteral("tajekoztato.dat")));
    form.hasznalatmenu->trigger();
    QVERIFY(help.isVisible());
    QCOMPARE(help.Memo1()->toPlainText(), text);
}

void UiTest::helpWindowSaysWhenItsFileIsMissing()
{
    // Nothing is put into the folder, so the help file is missing when the window is first shown.
    WorkingFolder folder;
    HelpWindow help;
    help.show();
    QCOMPARE(help.Memo1()->toPlainText(),
             QStringLiteral("A súgó nem olvasható: a „tajekoztato.dat” fájl hiányzik vagy "
                            "nem nyitható meg."));
}

// A help file of any size is shown in lines short enough for the text box to lay out at once,
// and only its first MiB, so that the text box stays small.
void UiTest::helpWindowShowsAtMostOneMiB()
{
    WorkingFolder folder;
    const QString help = folder.path(QStringLiteral("tajekoztato.dat"));
    // Three lines go in: a short one, one of 5000 characters and a last one without a line end.
    // The limit of 4096 characters a line cuts the second into 4096 + 904, which makes four
    // blocks.
    QVERIFY(writeBytes(help, "short\r\n" + QByteArray(5000, 'x') + "\r\nend"));
    {
        // This window lives in its own block because a window reads its file once: the larger file
        // written next needs a new one.
        HelpWindow window;
        window.show();
        QCOMPARE(window.Memo1()->blockCount(), 4); // the long line in two
        QCOMPARE(window.Memo1()->toPlainText(),
                 "short\n" + QString(4096, u'x') + u'\n' + QString(904, u'x') + "\nend");
    }
    // More than 16 MiB in a single line without any break tests both limits together: the cut at 1
    // MiB and the breaking into lines of 4096, which makes 256 full lines.
    QVERIFY(writeBytes(help, QByteArray(16 * 1024 * 1024 + 10, 'y')));
    HelpWindow window;
    window.show();
    const QString text = window.Memo1()->toPlainText();
    QVERIFY(text.startsWith(QString(4096, u'y') + u'\n'));
    // The notice follows the text after an empty line, so the user can tell it from the help
    // itself.
    QVERIFY(text.endsWith(QStringLiteral("y\n\n[A súgó szövege ennél hosszabb: csak az első "
                                         "1 MB-ja látható.]")));
    // Counting letters leaves out the inserted line breaks, so the sum is exactly 1,048,576. This
    // works because the notice contains no letter y; a new wording with one would change the
    // count.
    QCOMPARE(text.count(u'y'), 1024 * 1024);
}

void UiTest::aboutMessageNamesTheAssignment()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.negyjegymenu->trigger();
    // The list is compared whole, so the command must show exactly one message. Its lines are
    // parted by carriage returns, not line feeds.
    QCOMPARE(dialogs->messages,
             QStringList{QStringLiteral(
                 "Programozás módszertan 4 beadandó\r\rFELADAT: Egy pelmaronen van-e olyan "
                 "kutya,\ramelyik mindegyik kategóriában jobb valamelyik másiknál.\r\r"
                 "Készítette: Zentavor\rGyakv.: Quellmar\r\r2006")});
}

void UiTest::buttonsAndChoicesSayWhatTheyDo()
{
    MainWindow form;
    // Each entry is control, spoken name, description. The names of the + and - buttons begin with
    // the sign that is seen and go on with what it does, since the sign alone does not say whether
    // a dog or a criterion is meant.
    const std::tuple<QWidget *, QString, QString> expected[] = {
        {form.tobboszlop, "+ Új kutya hozzáadása", ""},
        {form.kevesebboszlop, "- Utolsó kutya törlése", ""},
        {form.tobbsor, "+ Új szempont hozzáadása", ""},
        {form.kevesebbsor, "- Utolsó szempont törlése", ""},
        {form.adatvizsgal, "Adatok vizsgálata",
         "Az eredmény a gomb mellett jelenik meg; az F6 újra elmondja."},

        {form.RadioButton1, "Fájl1", "A proba1.txt próbafájl"},
        {form.RadioButton2, "Fájl2", "A proba2.txt próbafájl"},
        {form.RadioButton3, "Fájl3", "A proba3.txt próbafájl"}};
    // An empty description is compared too, so a button that needs no explanation must not gain
    // one unnoticed.
    for (const auto &[control, name, description] : expected) {
        QCOMPARE(heard(control)->text(QAccessible::Name), name);
        QCOMPARE(heard(control)->text(QAccessible::Description), description);
    }
    // The lists are named by their captions (fieldsAreNamedByTheirCaptions); what they hold is
    // in their descriptions.
    QCOMPARE(heard(form.minszempont)->text(QAccessible::Description),
             QStringLiteral("Az új szempont legkisebb pontszáma"));
    QCOMPARE(heard(form.maxszempont)->text(QAccessible::Description),
             QStringLiteral("Az új szempont legnagyobb pontszáma"));
}

void UiTest::everyVisibleTextIsInTheTree()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    // The smallest useful table: one criterion, one dog and one score, each with a text that can
    // be looked for in the grid below.
    fillTable(form, {cp("Gyorsaság (1-9)")}, {"Bodri"}, {{"5"}});
    form.show();
    // click() does nothing on a disabled button, so it is enabled here without relying on what
    // filling the table does.
    form.adatvizsgal->setEnabled(true);
    form.adatvizsgal->click();
    int checked = 0;
    // Labels are checked whether visible or not, and after the click, so that ertekeles is
    // compared in the state the evaluation leaves it in.
    for (QLabel *label : form.findChildren<QLabel *>()) {
        QCOMPARE(heard(label)->text(QAccessible::Name), label->text());
        ++checked;
    }
    for (QAbstractButton *button : form.findChildren<QAbstractButton *>()) {
        if (!button->isVisible())
            continue;
        // A name begins with what is seen; an arrow that only points is no word to say.
        QString seen = button->text();
        // "Adatok vizsgálata >" loses its last two characters, the space and the arrow, and is
        // then the start of the accessible name.
        if (seen.endsWith(QLatin1String(" >")))
            seen.chop(2);
        QVERIFY2(heard(button)->text(QAccessible::Name).startsWith(seen), qPrintable(seen));
        ++checked;
    }
    // The sum is Label1 to Label15, ertekeles, ten push buttons and three radio buttons: 29. It
    // guards against loops that pass because they found nothing; more is allowed, as Qt may add
    // widgets of its own.
    QVERIFY(checked >= 15 + 1 + 10 + 3);
    // The grid's headings and scores, whole.
    QAccessibleInterface *grid = heard(form.StringGrid1);
    // The grid's accessible children are gathered in one list, so headings and scores are searched
    // alike. contains() wants a full match, so a shortened heading would fail.
    QStringList names;
    for (int i = 0; i < grid->childCount(); ++i)
        names << grid->child(i)->text(QAccessible::Name);
    for (const QString &text :
         {QStringLiteral("Bodri"), QStringLiteral("Gyorsaság (1-9)"), QStringLiteral("5")})
        QVERIFY2(names.contains(text), qPrintable(names.join(u'|')));
}

void UiTest::disabledLooksDisabledOnAnyTheme()
{
    // The palette belongs to the whole application. It is kept here and set again at the end,
    // after the inner block has destroyed both windows, so that later tests start from the usual
    // colours.
    const QPalette desktop = QApplication::palette();
    // The first colour is for buttons, the second for windows; Qt works out the rest from them. It
    // is set before the windows are built, so a window that simply took over the desktop's colours
    // would turn up dark.
    QPalette dark(QColor(220, 220, 220), QColor(50, 50, 50));
    QApplication::setPalette(dark);
    {
        MainWindow form;
        HelpWindow help;
        // The window's own light colours, whatever the desktop's.
        QCOMPARE(form.palette().color(QPalette::Window), clBtnFace);
        QCOMPARE(help.palette().color(QPalette::Window), clBtnFace);
        QCOMPARE(form.kutyanev->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(form.Label5->palette().color(QPalette::WindowText), QColor(Qt::black));
        const QPalette button = form.adatvizsgal->palette();
        // Naming the group reads the Active colour although the button is still disabled at this
        // point.
        QCOMPARE(button.color(QPalette::Active, QPalette::ButtonText), clMaroon);
        QVERIFY(button.color(QPalette::Disabled, QPalette::ButtonText) != clMaroon);
        QVERIFY(!form.adatvizsgal->isEnabled());
        // Without a group, the palette answers for the state the widget is in now: grey while
        // disabled, and maroon after addDog, which therefore has to enable the button.
        QCOMPARE(form.adatvizsgal->palette().color(QPalette::ButtonText), clGrayText);
        addDog(form, QStringLiteral("Bodri"));
        QCOMPARE(form.adatvizsgal->palette().color(QPalette::ButtonText), clMaroon);
    }
    QApplication::setPalette(desktop);
}

void UiTest::captionsShowWhole()
{
    MainWindow form;
    form.show();
    for (QLabel *label : form.findChildren<QLabel *>()) {
        // inkExtent draws on one line, so a label that wraps its text cannot be measured with it.
        if (label->text().isEmpty() || label->wordWrap())
            continue;
        // inkExtent draws from the top left, so its result holds only for labels aligned the same
        // way.
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        const QPoint extent = inkExtent(label->text(), label->font(), label->size());
        // The extent counts pixels from 0, so in a label 14 high the lowest row allowed is 13; 14
        // would already be cut off.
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
        // initFrom copies size, state, direction and font metrics from the widget; the style needs
        // them, with the text, to say where the caption goes beside the round mark.
        option.initFrom(radio);
        option.text = radio->text();
        const QRect contents =
            radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        const QFontMetrics metrics(radio->font());
        // The style centres the caption in its contents.
        const int top = contents.top() + (contents.height() - metrics.height()) / 2;
        const QPoint extent = inkExtent(radio->text(), radio->font(), radio->size(), top);
        QVERIFY2(extent.y() < radio->height(), qPrintable(radio->text()));
        // The ink was measured from x = 0, but the real caption starts right of the round mark, so
        // that offset is added. With contents from 20, ink to 21 reaches 41 and just fits a width
        // of 42.
        QVERIFY2(contents.left() + extent.x() < radio->width(), qPrintable(radio->text()));
    }
}

void UiTest::helpScrollsOpensAtTheTopAndClosesWithEscape()
{
    WorkingFolder folder;
    folder.addShipped({"tajekoztato.dat"});
    HelpWindow help;
    help.show();
    // The scroll bar's visibility and range are only final once the window is laid out and on the
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QScrollBar *bar = help.Memo1()->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->maximum() > 0);
    // Scrolling to the end first makes the check after reopening mean something: a bar that had
    // never moved would be at 0 anyway.
    bar->setValue(bar->maximum());
    QTest::keyClick(help.bezargomb, Qt::Key_Escape);
    QVERIFY(!help.isVisible());
    help.show();
    // It is the same window and the same scroll bar as before, so the second showing must have
    // moved the view back to the top, and the text cursor with it.
    QCOMPARE(bar->value(), 0);
    QCOMPARE(help.Memo1()->textCursor().position(), 0);
    // The text tells what the buttons cannot: the shortcuts and what the error box's
    // buttons do.
    const QString text = help.Memo1()->toPlainText();
    // Each mention serves as its own failure message, so a missing one is named in the test's
    // output.
    for (const char *mention : {"Ctrl+S", "F1", "Alt+F", "Cancel", "proba1.txt"})
        QVERIFY2(text.contains(QLatin1String(mention)), mention);
}

void UiTest::windowFitsASmallScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("position");
    // The window is 665 x 489 and asked for at (245, 154), so it ends at 910 and 643, within 1280
    // x 1024, and is not moved.
    QTest::newRow("fits: where it was asked") << QRect(0, 0, 1280, 1024) << QPoint(245, 154);
    // 665 is wider than 640, so no place shows it all, and the left edge wins with x = 0.
    // Downwards it fits if moved up: 512 - 489 = 23.
    QTest::newRow("1280 x 1024 at twice the scale") << QRect(0, 0, 640, 512) << QPoint(0, 23);
    // The free area runs from 0 to 800 across and from 30 to 600 down. The window is moved back
    // just far enough: 800 - 665 = 135 and 600 - 489 = 111, which is still below the panel.
    QTest::newRow("panel on top") << QRect(0, 30, 800, 570) << QPoint(135, 111);
    // x = 245 lies left of this screen, so it is raised to the screen's left edge at 1280, while y
    // = 154 already fits and stays.
    QTest::newRow("second screen") << QRect(1280, 0, 1280, 1024) << QPoint(1280, 154);
}

void UiTest::windowFitsASmallScreen()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, position);
    const QRect frame(QPoint(245, 154), QSize(665, 489));
    // fittedPosition is given the screen area as an argument, so sizes and arrangements can be
    // tested that the machine running the tests does not have.
    QCOMPARE(fittedPosition(frame, available), position);
    // Wider than the screen: its left part, with "Kilépés" (552..627 across), stays on it.
    if (available.width() < frame.width())
        QVERIFY(position.x() + 627 <= available.right() + 1);
}

void UiTest::menusOpenWithAlt()
{
    MainWindow form;
    form.show();
    // Alt with a letter opens a menu only in the active window, so being visible is not enough
    // here.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);
    // The menu may open only after further events have been handled, so the check is repeated
    // until it holds or times out.
    QTRY_VERIFY(form.fajlmenu->isVisible());
    // An open menu takes the keyboard for itself, so it is closed before the next shortcut is
    // tried.
    form.fajlmenu->close();
    QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(form.sugomenu->isVisible());
    form.sugomenu->close();
}

// QTEST_MAIN creates the QApplication that widgets need and runs the slots. The .moc file is
// included after it because a Q_OBJECT class defined in a .cpp file needs its generated code in
// the same file.
QTEST_MAIN(UiTest)
#include "tst_ui.moc"
