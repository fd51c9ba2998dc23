// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit1.h"

#include "Announcer.h"
#include "FocusRing.h"
#include "Placement.h"
#include "ProgramIcon.h"
#include "RecoveryBar.h"
#include "RecoveryKeeper.h"
#include "ReturnKey.h"
#include "Unit2.h"
#include "WindowStyles.h"
#include "runtime/Codepage.h"
#include "runtime/Colors.h"
#include "table/TStringGrid.h"
#include "table/undo/TableUndo.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

constexpr int clientWidth = 665;
constexpr int clientHeight = 469;
constexpr int menuBarHeight = 20;

QFont arial(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Controls whose font the window does not set get this one.
QFont plainFont(bool bold = false)
{
    return arial(11, bold);
}

template <class Control>
Control *place(Control *control, const QRect &geometry, const QFont &font = plainFont())
{
    control->setGeometry(geometry);
    control->setFont(font);
    return control;
}

QLabel *label(QWidget *parent, const QString &caption, const QRect &geometry,
              const QFont &font = plainFont())
{
    // A caption a pixel wider than its box ("Új szempont neve" in 87 pixels) is set a little
    // tighter, so that it shows whole.
    QFont fitted = font;
    const qreal overflow = QFontMetricsF(font).horizontalAdvance(caption) + 1 - geometry.width();
    if (overflow > 0)
        fitted.setLetterSpacing(QFont::AbsoluteSpacing, -overflow / caption.size());
    auto *label = place(new QLabel(caption, parent), geometry, fitted);
    // At the top of its box a caption keeps its descenders inside it.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton *button(QWidget *parent, const QString &caption, const QRect &geometry,
                    const QFont &font = plainFont())
{
    return place(new QPushButton(caption, parent), geometry, font);
}

QComboBox *pointList(QWidget *parent, const QRect &geometry)
{
    auto *list = place(new QComboBox(parent), geometry);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

// A name or limit field puts a typed or pasted line break right at once, on screen too.
void keepOnOneLine(QLineEdit *field)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString &text) {
        const QString oneLine = onOneLine(text);
        if (oneLine == text)
            return;
        const int cursor = field->cursorPosition();
        field->setText(oneLine);
        field->setCursorPosition(cursor);
    });
}

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tavirnok - 15-ös feladat - Készítette: Zentavor"));
    setWindowIcon(programIcon());
    setPalette(lightPalette());
    setFont(arial(18, false));
    createControls();
    createMenus();
    nameControls();
    describeControls();
    setFixedSize(clientWidth, clientHeight + menuBarHeight);
    move(245, 154);
    createHistory();
    wireHandlers();
    setAcceptDrops(true);
    connect(StringGrid1, &TStringGrid::tableChanged, this, &TForm1::verdictOutdated);
    createVerdictKey();
    new FocusRing(this);
    ReturnPressesButton::install(this);
    FormCreate(this);
}

TForm1::~TForm1()
{
    // While the table is still there: the copy is brought up to date before the window goes.
    if (recovery_)
        recovery_->finish();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (gridMenuEvent(watched, event) || textPasteRefused(watched, event))
        return true;
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt)
        menuBar()->update();
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!placed_) {
        placed_ = true;
        if (const QScreen *screen = this->screen())
            move(fittedPosition(frameGeometry(), screen->availableGeometry()));
    }
}

void TForm1::createControls()
{
    auto *client = new QWidget(this);
    client->setFixedSize(clientWidth, clientHeight);
    setCentralWidget(client);

    const QFont heading = arial(16, true);
    const QFont bold = plainFont(true);
    Label1 = label(client, QStringLiteral("Kutyák:"), {259, 24, 61, 20}, heading);
    Label2 = label(client, QStringLiteral("Szempontok:"), {216, 72, 104, 20}, heading);
    for (QLabel *black : {Label1, Label2})
        setTextColor(black, QPalette::WindowText, Qt::black);
    Label3 = label(client, QStringLiteral("--- Kutyák ---"), {304, 160, 77, 14}, bold);
    Label4 = label(client, QStringLiteral("Szempontok"), {8, 280, 72, 14}, bold);
    Label5 = label(client, QStringLiteral("Új kutya neve"), {400, 8, 68, 14});
    Label6 = label(client, QStringLiteral("Új szempont neve"), {344, 56, 87, 14});
    Label7 = label(client, QStringLiteral("min"), {456, 56, 17, 14});
    Label8 = label(client, QStringLiteral("max"), {496, 56, 21, 14});
    ertekeles = label(client, QString(), {141, 402, 517, 39}, arial(14, true));
    ertekeles->setWordWrap(true);
    ertekeles->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColor(ertekeles, QPalette::WindowText, clMaroon);
    Label9 = label(client, QStringLiteral("kevesebb"), {552, 8, 47, 14});
    Label10 = label(client, QStringLiteral("új"), {616, 8, 12, 14}, bold);
    Label11 = label(client, QStringLiteral("kevesebb"), {552, 56, 47, 14});
    Label12 = label(client, QStringLiteral("új"), {616, 56, 12, 14}, bold);
    Label13 = label(client, QStringLiteral(">"), {536, 26, 14, 20}, arial(16, true));
    Label14 = label(client, QStringLiteral(">"), {534, 72, 14, 20}, arial(16, true));
    Label15 = label(client, QStringLiteral("Próba adatok:"), {80, 5, 80, 14}, bold);

    StringGrid1 = place(new TStringGrid(client), {83, 176, 573, 216}, arial(12, false));

    tobboszlop = button(client, QStringLiteral("+"), {600, 24, 43, 25}, heading);
    kevesebboszlop = button(client, QStringLiteral("-"), {552, 24, 43, 25}, arial(15, true));
    kevesebbsor = button(client, QStringLiteral("-"), {552, 72, 43, 25}, heading);
    tobbsor = button(client, QStringLiteral("+"), {600, 72, 43, 25}, heading);
    exitgomb = button(client, QStringLiteral("Kilépés"), {552, 440, 75, 25});
    probagomb = button(client, QStringLiteral("Próba adatok beolvasása"), {40, 56, 144, 25});
    vizsgalatgomb = button(client, QStringLiteral("Próba adatok vizsgálata"), {40, 96, 144, 25});
    kutyanev = place(new QLineEdit(client), {336, 24, 192, 23});
    szempontnev = place(new QLineEdit(client), {336, 72, 105, 23});
    maxszempont = pointList(client, {488, 72, 40, 21});
    minszempont = pointList(client, {448, 72, 36, 21});
    mentgomb = button(client, QStringLiteral("Próba adatok mentése"), {40, 136, 144, 25});
    ellenoriz = button(client, QStringLiteral("Bevitt/módosított adatok értékbeli ellenörzése"),
                       {216, 112, 419, 33});
    adatvizsgal = button(client, QStringLiteral("Adatok vizsgálata >"), {8, 408, 123, 33});
    setTextColor(adatvizsgal, QPalette::ButtonText, clMaroon);
    RadioButton1 = place(new QRadioButton(QStringLiteral("Fájl1"), client), {40, 31, 42, 13});
    RadioButton2 = place(new QRadioButton(QStringLiteral("Fájl2"), client), {91, 31, 42, 13});
    RadioButton3 = place(new QRadioButton(QStringLiteral("Fájl3"), client), {136, 31, 42, 13});
    // Made after the buttons, so that it goes after them too.
    auto *compact = new CompactRadioStyle;
    compact->setParent(client);
    for (QRadioButton *radio : {RadioButton1, RadioButton2, RadioButton3})
        radio->setStyle(compact);
    for (QLineEdit *field :
         {kutyanev, szempontnev, minszempont->lineEdit(), maxszempont->lineEdit()})
        keepOnOneLine(field);
    // A field reports its first caret position when it first gets the focus, just before the
    // focus itself; Orca takes that caret move for the focus and says nothing. Placed now, the
    // caret has nothing to report on the first Tab, and the field is heard as on every later one.
    for (QLineEdit *field : {kutyanev, szempontnev})
        field->setCursorPosition(0);
    RadioButton1->setChecked(true);
    vizsgalatgomb->setEnabled(false);
    mentgomb->setEnabled(false);
    adatvizsgal->setEnabled(false);

    // Screen readers name each field by the caption above it.
    const std::pair<QLabel *, QWidget *> captions[] = {
        {Label5, kutyanev}, {Label6, szempontnev}, {Label7, minszempont}, {Label8, maxszempont}};
    for (const auto &[caption, field] : captions) {
        caption->setBuddy(field);
        field->setAccessibleName(caption->text());
    }
    StringGrid1->setAccessibleName(QStringLiteral("Pontszámok"));
    // What the four buttons do, for those who cannot see which line they stand on.
    const std::pair<QPushButton *, QString> purposes[] = {
        {tobboszlop, QStringLiteral("Új kutya hozzáadása")},
        {kevesebboszlop, QStringLiteral("Utolsó kutya törlése")},
        {tobbsor, QStringLiteral("Új szempont hozzáadása")},
        {kevesebbsor, QStringLiteral("Utolsó szempont törlése")}};
    for (const auto &[button, purpose] : purposes)
        button->setAccessibleDescription(purpose);
    for (const auto &[radio, fileName] : testDataSlots())
        radio->setAccessibleDescription(QStringLiteral("A %1 próbafájl").arg(fileName));
    // The verdict label is heard by its text, as it is seen; its description names the pair.
    // What appears without the focus moving is said through the announcer.
    announcer_ = new Announcer(client);
    announcer_->setObjectName(QStringLiteral("announcer"));

    QWidget *tabOrder[] = {StringGrid1,  tobboszlop,   kevesebboszlop, kevesebbsor, tobbsor,
                           exitgomb,     probagomb,    vizsgalatgomb,  kutyanev,    szempontnev,
                           maxszempont,  minszempont,  mentgomb,       ellenoriz,   adatvizsgal,
                           RadioButton1, RadioButton2, RadioButton3};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    StringGrid1->setFocus();

    OpenDialog1.Title = QStringLiteral("Kutyák adatainak beolvasása");
    OpenDialog1.Filter = QStringLiteral("Szöveg (*.txt)|*.txt|Minden fájl|*");
    SaveDialog1.Title = QStringLiteral("Kutyák adatainak lemezre mentése");
    SaveDialog1.Filter = QStringLiteral("szöveg (txt)|*.txt|Minden fájl|*");
}

void TForm1::createMenus()
{
    menuBar()->setFixedHeight(menuBarHeight);
    auto *mnemonics = new MnemonicStyle;
    mnemonics->setParent(this);
    menuBar()->setStyle(mnemonics);
    // Alt pressed or let go anywhere in the window shows or hides the underlines.
    qApp->installEventFilter(this);
    menuBar()->setFont(arial(12, false));
    // Alt+F and Alt+S open the menus; the style underlines the letters while Alt is held.
    fajlmenu = menuBar()->addMenu(QStringLiteral("&Fájl"));
    megnyitasmenu = fajlmenu->addAction(QStringLiteral("Megnyitás"));
    megnyitasmenu->setShortcut(QKeySequence::Open);
    mentesmenu = fajlmenu->addAction(QStringLiteral("Mentés"));
    mentesmenu->setShortcut(QKeySequence::Save);
    kilepesmenu = fajlmenu->addAction(QStringLiteral("Kilépés"));
    kilepesmenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    sugomenu = menuBar()->addMenu(QStringLiteral("&Súgó"));
    hasznalatmenu = sugomenu->addAction(QStringLiteral("A használatról"));
    hasznalatmenu->setShortcut(QKeySequence(Qt::Key_F1));
    negyjegymenu = sugomenu->addAction(QStringLiteral("Névjegy"));
    createResultMenus();
}

// Each control answers to its given name, so that findChild, the tests and accessibility tools
// find it by the name the window's description uses.
void TForm1::nameControls()
{
    setObjectName(QStringLiteral("Form1"));
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    const std::pair<QObject *, QString> names[] = {
        {Label1, QStringLiteral("Label1")},
        {Label2, QStringLiteral("Label2")},
        {Label3, QStringLiteral("Label3")},
        {Label4, QStringLiteral("Label4")},
        {Label5, QStringLiteral("Label5")},
        {Label6, QStringLiteral("Label6")},
        {Label7, QStringLiteral("Label7")},
        {Label8, QStringLiteral("Label8")},
        {ertekeles, QStringLiteral("ertekeles")},
        {Label9, QStringLiteral("Label9")},
        {Label10, QStringLiteral("Label10")},
        {Label11, QStringLiteral("Label11")},
        {Label12, QStringLiteral("Label12")},
        {Label13, QStringLiteral("Label13")},
        {Label14, QStringLiteral("Label14")},
        {Label15, QStringLiteral("Label15")},
        {StringGrid1, QStringLiteral("StringGrid1")},
        {tobboszlop, QStringLiteral("tobboszlop")},
        {kevesebboszlop, QStringLiteral("kevesebboszlop")},
        {kevesebbsor, QStringLiteral("kevesebbsor")},
        {tobbsor, QStringLiteral("tobbsor")},
        {exitgomb, QStringLiteral("exitgomb")},
        {probagomb, QStringLiteral("probagomb")},
        {vizsgalatgomb, QStringLiteral("vizsgalatgomb")},
        {kutyanev, QStringLiteral("kutyanev")},
        {szempontnev, QStringLiteral("szempontnev")},
        {maxszempont, QStringLiteral("maxszempont")},
        {minszempont, QStringLiteral("minszempont")},
        {mentgomb, QStringLiteral("mentgomb")},
        {ellenoriz, QStringLiteral("ellenoriz")},
        {adatvizsgal, QStringLiteral("adatvizsgal")},
        {RadioButton1, QStringLiteral("RadioButton1")},
        {RadioButton2, QStringLiteral("RadioButton2")},
        {RadioButton3, QStringLiteral("RadioButton3")},
        {fajlmenu, QStringLiteral("fajlmenu")},
        {megnyitasmenu, QStringLiteral("megnyitasmenu")},
        {mentesmenu, QStringLiteral("mentesmenu")},
        {kilepesmenu, QStringLiteral("kilepesmenu")},
        {sugomenu, QStringLiteral("sugomenu")},
        {hasznalatmenu, QStringLiteral("hasznalatmenu")},
        {negyjegymenu, QStringLiteral("negyjegymenu")},
    };
    for (const auto &[control, name] : names)
        control->setObjectName(name);
}

template <class Source, class Signal>
void TForm1::wire(Source *source, Signal signal, void (TForm1::*handler)(QObject *),
                  const QString &step)
{
    // Whatever a handler changes in the table, up to a failure too, is one step of the history,
    // and one batch of the table's changes.
    connect(source, signal, this, [this, source, handler, step] {
        TableHistory::Command command(*history_, step);
        guarded([&] { (this->*handler)(source); });
    });
}

void TForm1::wireHandlers()
{
    wire(tobboszlop, &QPushButton::clicked, &TForm1::tobboszlopClick, QStringLiteral("új kutya"));
    wire(kevesebboszlop, &QPushButton::clicked, &TForm1::kevesebboszlopClick,
         QStringLiteral("az utolsó kutya törlése"));
    wire(tobbsor, &QPushButton::clicked, &TForm1::tobbsorClick, QStringLiteral("új szempont"));
    wire(kevesebbsor, &QPushButton::clicked, &TForm1::kevesebbsorClick,
         QStringLiteral("az utolsó szempont törlése"));
    wire(megnyitasmenu, &QAction::triggered, &TForm1::megnyitasmenuClick);
    wire(mentesmenu, &QAction::triggered, &TForm1::mentesmenuClick);
    wire(RadioButton1, &QRadioButton::toggled, &TForm1::RadioButton1Change);
    wire(RadioButton2, &QRadioButton::toggled, &TForm1::RadioButton2Change);
    wire(RadioButton3, &QRadioButton::toggled, &TForm1::RadioButton3Change);
    wire(probagomb, &QPushButton::clicked, &TForm1::probagombClick);
    wire(mentgomb, &QPushButton::clicked, &TForm1::mentgombClick);
    wire(ellenoriz, &QPushButton::clicked, &TForm1::ellenorizClick,
         QStringLiteral("értékbeli ellenőrzés"));
    wire(adatvizsgal, &QPushButton::clicked, &TForm1::adatvizsgalClick);
    wire(vizsgalatgomb, &QPushButton::clicked, &TForm1::vizsgalatgombClick);
    wire(exitgomb, &QPushButton::clicked, &TForm1::exitgombClick);
    wire(kilepesmenu, &QAction::triggered, &TForm1::kilepesmenuClick);
    wire(hasznalatmenu, &QAction::triggered, &TForm1::hasznalatmenuClick);
    wire(negyjegymenu, &QAction::triggered, &TForm1::negyjegymenuClick);
    // Return in a name field adds what was typed, as the "+" of its line does; at the limit,
    // where that button is disabled, it does nothing either.
    connect(kutyanev, &QLineEdit::returnPressed, tobboszlop, &QPushButton::click);
    connect(szempontnev, &QLineEdit::returnPressed, tobbsor, &QPushButton::click);
}

void TForm1::FormCreate(QObject *Sender)
{
    StringGrid1->setColCount(1);
    StringGrid1->setRowCount(1);
    szempontTolt(Sender, 1);
    minszempont->setCurrentText(QStringLiteral("1"));
    maxszempont->setCurrentText(QStringLiteral("9"));
}

void TForm1::szempontTolt(QObject *, std::uint8_t n)
{
    for (; n < 10; ++n) {
        minszempont->addItem(QString::number(n));
        maxszempont->addItem(QString::number(n));
    }
}

void TForm1::kilepes(QObject *)
{
    close();
}

void TForm1::exitgombClick(QObject *Sender)
{
    kilepes(Sender);
}

void TForm1::kilepesmenuClick(QObject *Sender)
{
    kilepes(Sender);
}

void TForm1::hasznalatmenuClick(QObject *)
{
    if (helpWindow_)
        helpWindow_->show();
}

void TForm1::negyjegymenuClick(QObject *)
{
    ShowMessage(QStringLiteral("Programozás módszertan 4 beadandó\r"
                               "\r"
                               "FELADAT: Egy pelmaronen van-e olyan kutya,\r"
                               "amelyik mindegyik kategóriában jobb valamelyik másiknál.\r"
                               "\r"
                               "Készítette: Zentavor\r"
                               "Gyakv.: Quellmar\r"
                               "\r"
                               "2006"));
}

// Recovery copies. The offer is a strip that the window grows by at its bottom, under the client
// area: the controls keep their pixels and nothing covers them, and unlike a window of its own
// the strip is in the window's Tab order, with no window manager to move it out of sight.
void TForm1::keepRecoveryCopies()
{
    if (recovery_)
        return;
    recoveryBar_ = new RecoveryBar(this);
    recoveryBar_->move(0, menuBarHeight + clientHeight);
    recoveryBar_->hide();
    setTabOrder(RadioButton3, recoveryBar_->restoreButton());
    setTabOrder(recoveryBar_->restoreButton(), recoveryBar_->discardButton());
    recovery_ = new RecoveryKeeper(
        recovery::folderPath(), StringGrid1, announcer_, recoveryBar_,
        [this](CellTable table) { masolatVisszaallit(this, std::move(table)); }, this);
    connect(recovery_, &RecoveryKeeper::offering, this, [this](bool shown) {
        setFixedSize(clientWidth,
                     menuBarHeight + clientHeight + (shown ? RecoveryBar::barHeight : 0));
    });
}

void TForm1::masolatVisszaallit(QObject *, CellTable table)
{
    TableHistory::Command command(*history_, QStringLiteral("visszaállítás"));
    ertekeles->setText(QStringLiteral(" "));
    adatvizsgal->setEnabled(true);
    StringGrid1->setTable(std::move(table));
    announcer_->announce(QStringLiteral("A táblázat visszaállítva: %1 kutya, %2 szempont.")
                             .arg(StringGrid1->ColCount() - 1)
                             .arg(StringGrid1->RowCount() - 1));
}
