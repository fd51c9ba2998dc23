// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LineEditAccessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

// Answers a screen reader's questions about a QLineEdit straight from the field's public calls,
// with no copy of its text or selection kept here, so an answer is the field's state at the moment
// of asking. install registers create as a factory, create wraps a field, and interface_cast hands
// out the text and editable text sides through which a client reaches the offset methods. Offsets
// run from 0 with the end exclusive, and are turned into the start and length that QLineEdit and
// QString take. shown() decides whether the offset methods give any characters, while edits
// replace the field's whole text.
LineEditAccessible::LineEditAccessible(QLineEdit *field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
    // Signals are named here by their signature as text, so a misspelt one is noticed at run time,
    // not by the compiler.
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

void LineEditAccessible::install()
{
    // installFactory returns nothing, so the comma gives the static a value; a static is
    // initialised once, so a second call registers no second factory.
    static const bool installed = (QAccessible::installFactory(&LineEditAccessible::create), true);
    Q_UNUSED(installed)
}

QAccessibleInterface *LineEditAccessible::create(const QString &className, QObject *object)
{
    // Qt asks with the name of each class from the object's own up through its bases, so a
    // subclass of QLineEdit gets here under this name too. The match is what makes the cast below
    // valid; nullptr leaves the object to the other factories.
    if (className != QLatin1String("QLineEdit") ||
        object->objectName() == QLatin1String("qt_spinbox_lineedit"))
        return nullptr;
    return new LineEditAccessible(static_cast<QLineEdit *>(object));
}

QLineEdit *LineEditAccessible::field() const
{
    // The constructor takes nothing but a QLineEdit, so the widget held by the base class is one.
    return static_cast<QLineEdit *>(widget());
}

bool LineEditAccessible::shown() const
{
    return field()->echoMode() == QLineEdit::Normal;
}

QString LineEditAccessible::text(QAccessible::Text type) const
{
    // An empty or hidden field falls through to the base class, as the name and the description
    // do.
    if (type == QAccessible::Value && shown() && !field()->text().isEmpty())
        return field()->text();
    return QAccessibleWidget::text(type);
}

void LineEditAccessible::setText(QAccessible::Text type, const QString &text)
{
    if (type != QAccessible::Value) {
        QAccessibleWidget::setText(type, text);
        return;
    }
    // A validator may change the text it is given, so it works on a copy, and that copy is what
    // the field gets. Intermediate is refused as well: with a QIntValidator of 10 to 99, "5"
    // leaves the field as it was.
    QString checked = text;
    int position = 0;
    if (const QValidator *validator = field()->validator();
        validator && validator->validate(checked, position) != QValidator::Acceptable)
        return;
    field()->setText(checked);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = field()->isReadOnly();
    state.editable = !field()->isReadOnly();
    // Set for every echo mode but Normal, so also for a field that shows nothing at all while
    // typing.
    state.passwordEdit = !shown();
    state.selectable = true;
    state.selected = field()->hasSelectedText();
    const Qt::ContextMenuPolicy menu = field()->contextMenuPolicy();
    state.hasPopup = menu != Qt::NoContextMenu && menu != Qt::PreventContextMenu;
    return state;
}

void *LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The result is a void pointer and the class has several bases at different addresses, so the
    // cast to the exact base must come first; a plain "this" would be read as the wrong object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Both offsets are set before the check, so a caller gets 0 and 0 when there is no such selection.
// With all of "Teszt" selected they are 0 and 5.
void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

int LineEditAccessible::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

// A line edit has one selection at most, so adding one replaces the one before.
void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit wants a start and a length: offsets 1 and 4 become start 1, length 3.
    if (selectionIndex == 0)
        field()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const
{
    return field()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    field()->setCursorPosition(position);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    // Offsets 1 and 3 of "Teszt" give "es". The other readers of characters rest on this check for
    // hidden text.
    if (startOffset > endOffset || !shown())
        return {};
    return field()->text().mid(startOffset, endOffset - startOffset);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const
{
    // The offsets are set to -1 along with the empty text, so the caller never reads them unset.
    if (!shown()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // Qt's default finds the boundaries by itself, in what text() and characterCount() of this
    // class return.
    return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    if (!shown()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    if (!shown()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int LineEditAccessible::characterCount() const
{
    // The length is told for a hidden field too; its characters are not.
    return int(field()->text().size());
}

QRect LineEditAccessible::characterRect(int offset) const
{
    // Comes back empty for an offset at or past the end and for a hidden field, so neither has a
    // rectangle.
    const QString character = text(offset, offset + 1);
    if (character.isEmpty())
        return {};
    // The field tells where its caret stands; a character's place is measured from there.
    const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(field()->font());
    // Widths are taken from the start of the text, and their difference is the distance from the
    // caret. With the caret at 3 and offset 1, x is the caret's x plus the width of one character
    // less the width of three: two characters to the left. As the caret's rectangle follows the
    // field's scrolling, so does the result.
    const QString shownText = field()->displayText();
    const int x = caret.x() + metrics.horizontalAdvance(shownText.left(offset)) -
                  metrics.horizontalAdvance(shownText.left(field()->cursorPosition()));
    const QRect place(x, caret.y(), metrics.horizontalAdvance(character), metrics.height());
    return place.translated(field()->mapToGlobal(QPoint(0, 0)));
}

int LineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The end goes first and the start last, so that a stretch wider than the field ends up
    // showing its beginning. The caret stays at startIndex.
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

QString LineEditAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    // A field's text has no attributes: one run without any, over the whole text.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    field()->setText(field()->text().remove(startOffset, endOffset - startOffset));
}

void LineEditAccessible::insertText(int offset, const QString &text)
{
    field()->setText(field()->text().insert(offset, text));
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // With equal offsets nothing is taken out and the text is inserted there.
    field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
}
