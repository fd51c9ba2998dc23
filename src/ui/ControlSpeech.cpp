// SPDX-License-Identifier: GPL-3.0-or-later
// How the window's controls are heard and reached by a screen reader user.
#include "ui/FieldSpeech.h"
#include "ui/LateAltPress.h"
#include "ui/MenuItemAccessible.h"
#include "ui/Unit1.h"

#include <QAccessible>
#include <QRadioButton>

void TForm1::describeControls()
{
    static const bool keysHeard = (QAccessible::installFactory(&MenuItemAccessible::create), true);
    Q_UNUSED(keysHeard)
    FieldSpeech::install();
    LateAltPress::install();

    // The buttons' and lists' names and descriptions are in the form: a name begins with what
    // is seen and goes on in words ("+ Új kutya hozzáadása"), since "+", "-" and the arrow of
    // "Adatok vizsgálata >" are no words.

    // Only the checked test file is a Tab stop, from either side: the arrow keys choose another.
    // Qt makes a radio button the group's stop only once it has had the focus, so that at first
    // Shift+Tab came to the last one, unchecked, and then Tab did too.
    const auto oneStop = [this] {
        for (QRadioButton *radio : {ui.RadioButton1, ui.RadioButton2, ui.RadioButton3})
            radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (QRadioButton *radio : {ui.RadioButton1, ui.RadioButton2, ui.RadioButton3})
        connect(radio, &QRadioButton::toggled, this, oneStop);
    oneStop();
}
