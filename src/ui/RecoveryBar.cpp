// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecoveryBar.h"

#include <QLabel>
#include <QPushButton>

namespace {

// In pixels. The bar has a fixed size and no layout, so the constructor works out each place from
// these.
constexpr int barWidth = 665;
constexpr int buttonWidth = 92;
constexpr int buttonHeight = 25;
constexpr int margin = 6;

} // namespace

RecoveryBar::RecoveryBar(QWidget *parent)
    : QFrame(parent), text_(new QLabel(this)),
      restore_(new QPushButton(QStringLiteral("Visszaállí&tás"), this)),
      discard_(new QPushButton(QStringLiteral("&Elvetés"), this))
{
    setObjectName(QStringLiteral("helyreallitassav"));
    text_->setObjectName(QStringLiteral("helyreallitasszoveg"));
    restore_->setObjectName(QStringLiteral("visszaallitasgomb"));
    discard_->setObjectName(QStringLiteral("elvetesgomb"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setFixedSize(barWidth, barHeight);

    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(11);
    for (QWidget *part : std::initializer_list<QWidget *>{text_, restore_, discard_})
        part->setFont(small);
    // (44 - 25) / 2 gives 9. The parts are then placed from the right edge: "Elvetés" at 665 - 6 -
    // 92 = 567, the other button at 665 - 2 * 98 = 469, which leaves 6 between them.
    const int buttonTop = (barHeight - buttonHeight) / 2;
    discard_->setGeometry(barWidth - margin - buttonWidth, buttonTop, buttonWidth, buttonHeight);
    restore_->setGeometry(barWidth - 2 * (margin + buttonWidth), buttonTop, buttonWidth,
                          buttonHeight);
    // 469 - 12 makes the text 457 wide, so it ends at 463, one margin before the button.
    text_->setGeometry(margin, 2, restore_->x() - 2 * margin, barHeight - 4);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The offer holds file names and paths, which must appear as they are, not be read as markup.
    text_->setTextFormat(Qt::PlainText);
    // The buttons are heard with the offer they answer.
    text_->setBuddy(restore_);
    connect(restore_, &QPushButton::clicked, this, &RecoveryBar::restoreClicked);
    connect(discard_, &QPushButton::clicked, this, &RecoveryBar::discardClicked);
}

void RecoveryBar::offer(const QString &text, bool restorable)
{
    text_->setText(text);
    setAccessibleName(text);
    for (QPushButton *button : {restore_, discard_})
        button->setAccessibleDescription(text);
    // The places are fixed, so "Elvetés" stays where it is when the other button is hidden.
    restore_->setVisible(restorable);
}
