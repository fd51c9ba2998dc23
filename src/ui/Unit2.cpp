#include "Unit2.h"

#include "ProgramIcon.h"
#include "runtime/Codepage.h"
#include "runtime/FileAccess.h"
#include "runtime/TextFile.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

namespace {

const QString helpFileName = QStringLiteral("tajekoztato.dat");

} // namespace

TForm2::TForm2(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Pelmaron tájékoztató"));
    setWindowIcon(programIcon());
    setFixedSize(453, 379);
    move(379, 143);

    bezargomb = new QPushButton(QStringLiteral("Bezárás"), this);
    bezargomb->setGeometry(176, 344, 112, 25);
    Memo1 = new QPlainTextEdit(QStringLiteral("Memo1"), this);
    Memo1->setGeometry(8, 8, 440, 330);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabOrder(bezargomb, Memo1);

    connect(bezargomb, &QPushButton::clicked, this, [this] { bezargombClick(bezargomb); });
    FormCreate(this);
}

void TForm2::FormCreate(QObject *)
{
    QStringList lines;
    try {
        const std::string bytes = readWholeFile(helpFileName);
        LineReader reader(bytes);
        while (!reader.atEnd())
            lines << fromCp1250(reader.readLine());
    } catch (const std::exception &) {
        // Without its help text the program still works; the window says what is missing.
        lines = {QStringLiteral("A súgó nem olvasható: a(z) \"%1\" fájl hiányzik vagy nem "
                                "nyitható meg.")
                     .arg(helpFileName)};
    }
    Memo1->setPlainText(lines.join(u'\n'));
}

void TForm2::bezargombClick(QObject *)
{
    close();
}

void TForm2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    bezargomb->setFocus();
}
