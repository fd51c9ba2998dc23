// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit1.h"

#include "desktop/Colors.h"
#include "grid/TStringGrid.h"
#include "history/TableHistory.h"
#include "runtime/Codepage.h"
#include "ui/Announcer.h"
#include "ui/FocusRing.h"
#include "ui/LineEditAccessible.h"
#include "ui/Placement.h"
#include "ui/ProgramIcon.h"
#include "ui/RecoveryBar.h"
#include "ui/RecoveryKeeper.h"
#include "ui/ReturnPressesButton.h"
#include "ui/Unit2.h"
#include "ui/WindowStyles.h"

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
#include <algorithm>
#include <vector>

namespace {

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

// A caption a pixel wider than its box ("Új szempont neve" in 87 pixels) is set a little
// tighter, so that it shows whole.
QFont fitted(QFont font, const QString &caption, int width)
{
    const qreal overflow = QFontMetricsF(font).horizontalAdvance(caption) + 1 - width;
    if (overflow > 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, -overflow / caption.size());
    return font;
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
    LineEditAccessible::install();
    setWindowIcon(programIcon());
    setPalette(lightPalette());
    // The controls are made in the font most of them keep, and the window takes its own once
    // each has its own: made in the window's, every field and heading would first lay its text
    // out in a font that none of them shows.
    setFont(plainFont());
    ui.setupUi(this);
    createControls();
    createMenus();
    setFont(arial(18, false));
    describeControls();
    setFixedSize(formSize());
    move(245, 154);
    createHistory();
    createEditActions();
    hearCurrentCell();
    watchTakenHeadings();
    wireHandlers();
    setAcceptDrops(true);
    connect(ui.StringGrid1, &TStringGrid::tableChanged, this, &TForm1::verdictOutdated);
    createVerdictKey();
    new FocusRing(this);
    ReturnPressesButton::install(this);
    FormCreate(this);
}

TForm1::~TForm1()
{
    // A score still being typed in the grid is kept as the window goes out of sight. Hidden here,
    // while the window is whole, its handlers see that change as they do on a close; left to
    // QWidget's destructor, they would run on a window already taken apart.
    hide();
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

QSize TForm1::formSize() const
{
    return {ui.centralwidget->maximumWidth(),
            ui.MainMenu1->maximumHeight() + ui.centralwidget->maximumHeight()};
}

void TForm1::createControls()
{
    // Font sizes in pixels, which a form cannot give (Designer gives points).
    const std::pair<QFont, std::vector<QWidget *>> ownFonts[] = {
        {arial(16, true),
         {ui.Label1, ui.Label2, ui.Label13, ui.Label14, ui.tobboszlop, ui.kevesebbsor, ui.tobbsor}},
        {plainFont(true), {ui.Label3, ui.Label4, ui.Label10, ui.Label12, ui.Label15}},
        {arial(15, true), {ui.kevesebboszlop}},
        {arial(14, true), {ui.ertekeles}},
        {arial(12, false), {ui.StringGrid1}}};
    for (QWidget *control : ui.centralwidget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QFont font = plainFont();
        for (const auto &[own, owners] : ownFonts)
            if (std::ranges::find(owners, control) != owners.end())
                font = own;
        if (const auto *caption = qobject_cast<QLabel *>(control))
            font = fitted(font, caption->text(), caption->width());
        control->setFont(font);
    }
    for (QLabel *black : {ui.Label1, ui.Label2})
        setTextColor(black, QPalette::WindowText, Qt::black);
    setTextColor(ui.ertekeles, QPalette::WindowText, clMaroon);
    setTextColor(ui.adatvizsgal, QPalette::ButtonText, clMaroon);
    // Made after the buttons, so that it goes after them too.
    auto *compact = new CompactRadioStyle;
    compact->setParent(ui.centralwidget);
    for (QRadioButton *radio : {ui.RadioButton1, ui.RadioButton2, ui.RadioButton3})
        radio->setStyle(compact);
    for (QLineEdit *field :
         {ui.kutyanev, ui.szempontnev, ui.minszempont->lineEdit(), ui.maxszempont->lineEdit()})
        keepOnOneLine(field);
    // A field reports its first caret position when it first gets the focus, just before the
    // focus itself; Orca takes that caret move for the focus and says nothing. Placed now, the
    // caret has nothing to report on the first Tab, and the field is heard as on every later one.
    for (QLineEdit *field : {ui.kutyanev, ui.szempontnev})
        field->setCursorPosition(0);
    // The verdict label is heard by its text, as it is seen; its description names the pair.
    // What appears without the focus moving is said through the announcer.
    announcer_ = new Announcer(ui.centralwidget);
    announcer_->setObjectName(QStringLiteral("announcer"));
    ui.StringGrid1->setFocus();

    OpenDialog1.Title = QStringLiteral("Kutyák adatainak beolvasása");
    OpenDialog1.Filter = QStringLiteral("Szöveg (*.txt)|*.txt|Minden fájl|*");
    SaveDialog1.Title = QStringLiteral("Kutyák adatainak lemezre mentése");
    SaveDialog1.Filter = QStringLiteral("szöveg (txt)|*.txt|Minden fájl|*");
}

void TForm1::createMenus()
{
    auto *mnemonics = new MnemonicStyle;
    mnemonics->setParent(this);
    ui.MainMenu1->setStyle(mnemonics);
    // Alt pressed or let go anywhere in the window shows or hides the underlines.
    qApp->installEventFilter(this);
    ui.MainMenu1->setFont(arial(12, false));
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
    wire(ui.tobboszlop, &QPushButton::clicked, &TForm1::tobboszlopClick,
         QStringLiteral("új kutya"));
    wire(ui.kevesebboszlop, &QPushButton::clicked, &TForm1::kevesebboszlopClick,
         QStringLiteral("az utolsó kutya törlése"));
    wire(ui.tobbsor, &QPushButton::clicked, &TForm1::tobbsorClick, QStringLiteral("új szempont"));
    wire(ui.kevesebbsor, &QPushButton::clicked, &TForm1::kevesebbsorClick,
         QStringLiteral("az utolsó szempont törlése"));
    wire(ui.megnyitasmenu, &QAction::triggered, &TForm1::megnyitasmenuClick);
    wire(ui.mentesmenu, &QAction::triggered, &TForm1::mentesmenuClick);
    wire(ui.RadioButton1, &QRadioButton::toggled, &TForm1::RadioButton1Change);
    wire(ui.RadioButton2, &QRadioButton::toggled, &TForm1::RadioButton2Change);
    wire(ui.RadioButton3, &QRadioButton::toggled, &TForm1::RadioButton3Change);
    wire(ui.probagomb, &QPushButton::clicked, &TForm1::probagombClick);
    wire(ui.mentgomb, &QPushButton::clicked, &TForm1::mentgombClick);
    wire(ui.ellenoriz, &QPushButton::clicked, &TForm1::ellenorizClick,
         QStringLiteral("értékbeli ellenőrzés"));
    wire(ui.adatvizsgal, &QPushButton::clicked, &TForm1::adatvizsgalClick);
    wire(ui.vizsgalatgomb, &QPushButton::clicked, &TForm1::vizsgalatgombClick);
    wire(ui.exitgomb, &QPushButton::clicked, &TForm1::exitgombClick);
    wire(ui.kilepesmenu, &QAction::triggered, &TForm1::kilepesmenuClick);
    wire(ui.hasznalatmenu, &QAction::triggered, &TForm1::hasznalatmenuClick);
    wire(ui.negyjegymenu, &QAction::triggered, &TForm1::negyjegymenuClick);
    // Return in a name field adds what was typed, as the "+" of its line does; at the limit,
    // where that button is disabled, it does nothing either.
    connect(ui.kutyanev, &QLineEdit::returnPressed, ui.tobboszlop, &QPushButton::click);
    connect(ui.szempontnev, &QLineEdit::returnPressed, ui.tobbsor, &QPushButton::click);
    wireResultMenus();
}

void TForm1::FormCreate(QObject *Sender)
{
    ui.StringGrid1->setColCount(1);
    ui.StringGrid1->setRowCount(1);
    szempontTolt(Sender, 1);
    ui.minszempont->setCurrentText(QStringLiteral("1"));
    ui.maxszempont->setCurrentText(QStringLiteral("9"));
}

void TForm1::szempontTolt(QObject *, std::uint8_t n)
{
    for (; n < 10; ++n) {
        ui.minszempont->addItem(QString::number(n));
        ui.maxszempont->addItem(QString::number(n));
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
    recoveryBar_->move(0, formSize().height());
    recoveryBar_->hide();
    setTabOrder(ui.RadioButton3, recoveryBar_->restoreButton());
    setTabOrder(recoveryBar_->restoreButton(), recoveryBar_->discardButton());
    recovery_ = new RecoveryKeeper(
        recovery::folderPath(), ui.StringGrid1, announcer_, recoveryBar_,
        [this](CellTable table) { masolatVisszaallit(this, std::move(table)); }, this);
    connect(recovery_, &RecoveryKeeper::offering, this, [this](bool shown) {
        setFixedSize(formSize() + QSize(0, shown ? RecoveryBar::barHeight : 0));
    });
}

void TForm1::masolatVisszaallit(QObject *Sender, CellTable table)
{
    takeWholeTable(
        Sender, [&] { return std::move(table); }, QStringLiteral("visszaállítás"));
    announcer_->announce(QStringLiteral("A táblázat visszaállítva: %1.").arg(tableSize()));
}
