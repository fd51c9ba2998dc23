// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A text field tells a screen reader of its caret and selection only while it is the control
// the reader was last told has the focus. Qt selects a field's text as the Tab key brings the
// focus there, and drops the selection as the focus leaves, but it tells a screen reader of the
// new focus only after both: Orca then read the field's text as a selection, the field, and
// again as the selection went ("Teszt kijelölve … Tesz kijelölve"). Caret and selection events
// outside that time are dropped; a cell's editor is heard once as it opens, by its selected
// score; everything else goes on to the screen reader as before.
namespace FieldSpeech {

// Installs the filter once, before Qt's own handling of accessibility events.
void install();

} // namespace FieldSpeech
