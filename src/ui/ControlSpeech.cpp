// SPDX-License-Identifier: GPL-3.0-or-later
// How the window's controls are heard and reached by a screen reader user.
#include "FieldSpeech.h"
#include "MenuItemAccessible.h"
#include "Unit1.h"

#include <QAccessible>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

void TForm1::describeControls()
{
    static const bool keysHeard = (QAccessible::installFactory(&MenuItemAccessible::create), true);
    Q_UNUSED(keysHeard)
    FieldSpeech::install();

    // A name begins with what is seen and goes on to say what the button does in words, so that
    // a voice command by the caption finds it too. The arrow of "Adatok vizsgálata >" points at
    // the verdict beside it: it is no word, and the description says what it shows.
    const std::pair<QPushButton *, QString> buttons[] = {
        {tobboszlop, QStringLiteral("+ Új kutya hozzáadása")},
        {kevesebboszlop, QStringLiteral("- Utolsó kutya törlése")},
        {tobbsor, QStringLiteral("+ Új szempont hozzáadása")},
        {kevesebbsor, QStringLiteral("- Utolsó szempont törlése")},
        {adatvizsgal, QStringLiteral("Adatok vizsgálata")}};
    for (const auto &[button, name] : buttons) {
        button->setAccessibleName(name);
        button->setAccessibleDescription({});
    }
    adatvizsgal->setAccessibleDescription(
        QStringLiteral("Az eredmény a gomb mellett jelenik meg; az F6 újra elmondja."));
    // The lists are named by their captions, which a screen reader takes from the caption
    // itself, whatever the name: what they hold goes into their descriptions.
    minszempont->setAccessibleDescription(QStringLiteral("Az új szempont legkisebb pontszáma"));
    maxszempont->setAccessibleDescription(QStringLiteral("Az új szempont legnagyobb pontszáma"));

    // Only the checked test file is a Tab stop, from either side: the arrow keys choose another.
    // Qt makes a radio button the group's stop only once it has had the focus, so that at first
    // Shift+Tab came to the last one, unchecked, and then Tab did too.
    const auto oneStop = [this] {
        for (QRadioButton *radio : {RadioButton1, RadioButton2, RadioButton3})
            radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (QRadioButton *radio : {RadioButton1, RadioButton2, RadioButton3})
        connect(radio, &QRadioButton::toggled, this, oneStop);
    oneStop();
}
