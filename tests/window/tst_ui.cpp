#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "ui/Unit2.h"

#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>

class UiTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowHasItsCaptionAndSize();
    void bothWindowsShowTheProgramIcon();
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
    void aboutMessageNamesTheAssignment();
};

void UiTest::mainWindowHasItsCaptionAndSize()
{
    TForm1 form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Tavirnok - 15-ös feladat - Készítette: Zentavor"));
    QCOMPARE(form.size(), QSize(665, 489));
    QCOMPARE(form.pos(), QPoint(245, 154));
    QCOMPARE(form.menuBar()->height(), 20);
    QCOMPARE(form.centralWidget()->size(), QSize(665, 469));
}

void UiTest::bothWindowsShowTheProgramIcon()
{
    TForm1 form;
    TForm2 help;
    for (const QWidget *window : {static_cast<QWidget *>(&form), static_cast<QWidget *>(&help)}) {
        const QIcon icon = window->windowIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes().size(), 6);
        QCOMPARE(icon.pixmap(QSize(48, 48)).size(), QSize(48, 48));
    }
}

void UiTest::controlsStandWhereTheyBelong()
{
    TForm1 form;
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
    for (const auto &[control, geometry, caption] : controls) {
        QCOMPARE(control->geometry(), geometry);
        if (auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), caption);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            QCOMPARE(button->text(), caption);
    }
    QCOMPARE(form.Label1->font().family(), QStringLiteral("Arial"));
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
    TForm1 form;
    QCOMPARE(form.StringGrid1->ColCount(), 1);
    QCOMPARE(form.StringGrid1->RowCount(), 1);
    for (QComboBox *list : {form.minszempont, form.maxszempont}) {
        QCOMPARE(list->count(), 9);
        for (int i = 0; i < 9; ++i)
            QCOMPARE(list->itemText(i), QString::number(i + 1));
        QVERIFY(list->isEditable());
    }
    QCOMPARE(form.minszempont->currentText(), QStringLiteral("1"));
    QCOMPARE(form.maxszempont->currentText(), QStringLiteral("9"));
    QVERIFY(form.RadioButton1->isChecked());
    QVERIFY(!form.RadioButton2->isChecked() && !form.RadioButton3->isChecked());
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
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.StringGrid1);
}

void UiTest::tabOrderFollowsTheControls()
{
    TForm1 form;
    const QList<QWidget *> expected{form.StringGrid1,  form.tobboszlop,    form.kevesebboszlop,
                                    form.kevesebbsor,  form.tobbsor,       form.exitgomb,
                                    form.probagomb,    form.vizsgalatgomb, form.kutyanev,
                                    form.szempontnev,  form.maxszempont,   form.minszempont,
                                    form.mentgomb,     form.ellenoriz,     form.adatvizsgal,
                                    form.RadioButton1, form.RadioButton2,  form.RadioButton3};
    QList<QWidget *> chain;
    QWidget *widget = form.StringGrid1;
    do {
        if (expected.contains(widget))
            chain << widget;
        widget = widget->nextInFocusChain();
    } while (widget != form.StringGrid1 && chain.size() < expected.size());
    QCOMPARE(chain, expected);
}

void UiTest::menusHoldTheirItems()
{
    TForm1 form;
    QCOMPARE(form.fajlmenu->title(), QStringLiteral("&Fájl")); // shown as "Fájl", Alt+F opens it
    QCOMPARE(form.sugomenu->title(), QStringLiteral("&Súgó"));
    QCOMPARE(form.fajlmenu->actions(),
             (QList<QAction *>{form.megnyitasmenu, form.mentesmenu, form.kilepesmenu}));
    QCOMPARE(form.sugomenu->actions(), (QList<QAction *>{form.hasznalatmenu, form.negyjegymenu}));
    QCOMPARE(form.megnyitasmenu->text(), QStringLiteral("Megnyitás"));
    QCOMPARE(form.mentesmenu->text(), QStringLiteral("Mentés"));
    QCOMPARE(form.kilepesmenu->text(), QStringLiteral("Kilépés"));
    QCOMPARE(form.hasznalatmenu->text(), QStringLiteral("A használatról"));
    QCOMPARE(form.negyjegymenu->text(), QStringLiteral("Névjegy"));
    QCOMPARE(form.OpenDialog1.Title, QStringLiteral("Kutyák adatainak beolvasása"));
    QCOMPARE(form.SaveDialog1.Title, QStringLiteral("Kutyák adatainak lemezre mentése"));
}

void UiTest::menusHaveDesktopShortcuts()
{
    TForm1 form;
    QCOMPARE(form.megnyitasmenu->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(form.mentesmenu->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(form.kilepesmenu->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    QCOMPARE(form.hasznalatmenu->shortcut(), QKeySequence(QStringLiteral("F1")));
}

void UiTest::fieldsAreNamedByTheirCaptions()
{
    TForm1 form;
    const std::pair<QWidget *, QString> fields[] = {
        {form.kutyanev, QStringLiteral("Új kutya neve")},
        {form.szempontnev, QStringLiteral("Új szempont neve")},
        {form.minszempont, QStringLiteral("min")},
        {form.maxszempont, QStringLiteral("max")}};
    for (const auto &[field, name] : fields) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
        QVERIFY(accessible);
        // On Linux a combo box's name is its text; readers take the caption from its label.
        QStringList labels;
        for (const auto &[label, relation] : accessible->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        QVERIFY2(accessible->text(QAccessible::Name) == name || labels.contains(name),
                 qPrintable(name));
    }
}

void UiTest::radioButtonsKeepOneChoice()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QRadioButton *buttons[] = {form.RadioButton1, form.RadioButton2, form.RadioButton3};
    for (int chosen : {1, 2, 0, 0, 2}) {
        QTest::mouseClick(buttons[chosen], Qt::LeftButton, {}, QPoint(5, 6));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(buttons[i]->isChecked(), i == chosen);
    }
}

void UiTest::exitCommandsCloseTheWindow()
{
    for (int way = 0; way < 3; ++way) {
        TForm1 form;
        TForm2 help;
        form.setHelpWindow(&help);
        form.show();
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
    WorkingFolder folder;
    folder.addShipped({"tajekoztato.dat"});
    TForm2 help;
    QCOMPARE(help.windowTitle(), QStringLiteral("Pelmaron tájékoztató"));
    QCOMPARE(help.size(), QSize(453, 379));
    QCOMPARE(help.bezargomb->text(), QStringLiteral("Bezárás"));
    help.show();
    const QString text = help.Memo1->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("PELMARON - kutyaverseny pontozása\n")));
    QVERIFY(text.contains(QStringLiteral("{KUTYÁK}")));
    QVERIFY(!text.contains(u'\r'));

    TForm1 form;
    form.setHelpWindow(&help);
    form.hasznalatmenu->trigger();
    QVERIFY(help.isVisible());
    help.bezargomb->click();
    QVERIFY(!help.isVisible());
    QFile::remove(folder.path(QStringLiteral("tajekoztato.dat")));
    form.hasznalatmenu->trigger();
    QVERIFY(help.isVisible());
    QCOMPARE(help.Memo1->toPlainText(), text);
}

void UiTest::helpWindowSaysWhenItsFileIsMissing()
{
    WorkingFolder folder;
    TForm2 help;
    help.show();
    QCOMPARE(help.Memo1->toPlainText(),
             QStringLiteral("A súgó nem olvasható: a(z) \"tajekoztato.dat\" fájl hiányzik vagy "
                            "nem nyitható meg."));
}

void UiTest::aboutMessageNamesTheAssignment()
{
    ScriptedDialogScope dialogs;
    TForm1 form;
    form.negyjegymenu->trigger();
    QCOMPARE(dialogs->messages,
             QStringList{QStringLiteral(
                 "Programozás módszertan 4 beadandó\r\rFELADAT: Egy pelmaronen van-e olyan "
                 "kutya,\ramelyik mindegyik kategóriában jobb valamelyik másiknál.\r\r"
                 "Készítette: Zentavor\rGyakv.: Quellmar\r\r2006")});
}

QTEST_MAIN(UiTest)
#include "tst_ui.moc"
