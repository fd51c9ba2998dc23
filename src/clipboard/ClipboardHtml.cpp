// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipboard/ClipboardHtml.h"

#include "runtime/Codepage.h"

#include <algorithm>

namespace clipboard {

// Writes a range of the table as an HTML page and, the other way, reads the first table of an HTML
// text into lines of tab-separated cells. Reading is one forward pass: text() sends each tag to
// tag(), each ampersand to entity() and other characters to addText(). Tags open and close cells
// and rows, while text gathers in cell_, moves to row_ when the cell ends and to rows_ when the
// row ends. The handlers share the position pos_, and each must move it forward.
QByteArray formatHtmlTable(const CellTable &table, const CellRange &range)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head>"
                                  "<body><table>\n");
    // Both ends of the range are included. A cell outside the table still gets an empty <td>,
    // which keeps the columns aligned.
    for (int row = range.top; row <= range.bottom; ++row) {
        html += QStringLiteral("<tr>");
        for (int col = range.left; col <= range.right; ++col) {
            html += QStringLiteral("<td>");
            if (table.contains(col, row))
                html += fromCp1250(table.at(col, row)).toHtmlEscaped();
            html += QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table></body></html>\n");
    return html.toUtf8();
}

namespace {

// Qt Core has no HTML reader (QTextDocument is Qt Gui, and the logic stays free of it), so this
// is a small tolerant scanner that knows the few tags a table is made of.
class TableScanner {
public:
    // Only a view is kept, so the HTML must outlive the scanner.
    explicit TableScanner(QStringView html) : html_(html) {}

    // Good for one call, since the position and the gathered rows are not reset.
    QString text()
    {
        int depth = 0;
        while (pos_ < html_.size()) {
            const QChar c = html_[pos_];
            if (c == u'<') {
                tag(depth);
                if (done_)
                    break;
            } else if (c == u'&') {
                entity();
            } else {
                addText(c);
                ++pos_;
            }
        }
        // Saves the last row when the input breaks off before its end tags.
        endRow();
        return rows_;
    }

private:
    void tag(int &depth)
    {
        // Comments go first because they may hold a ">" that would end a tag too early.
        if (html_.mid(pos_).startsWith(u"<!--")) {
            const qsizetype end = html_.indexOf(u"-->", pos_ + 4);
            pos_ = end < 0 ? html_.size() : end + 3;
            return;
        }
        const qsizetype end = html_.indexOf(u'>', pos_);
        // For "<td>" at position 0, end is 3 and the two characters "td" are taken. Without a ">",
        // the rest of the input is the tag and the scan ends.
        const QStringView inside = html_.mid(pos_ + 1, (end < 0 ? html_.size() : end) - pos_ - 1);
        pos_ = end < 0 ? html_.size() : end + 1;
        const bool closing = inside.startsWith(u'/');
        QStringView name = inside.mid(closing ? 1 : 0);
        const qsizetype nameEnd = std::find_if(name.begin(), name.end(),
                                               [](QChar ch) { return !ch.isLetterOrNumber(); }) -
                                  name.begin();
        const QString tagName = name.left(nameEnd).toString().toLower();
        if (tagName == u"script" || tagName == u"style") {
            if (!closing) {
                // Skips the content, where "<" starts no tag. The position stays on the end tag,
                // which the next pass reads and ignores.
                const qsizetype close =
                    html_.indexOf(QStringLiteral("</") + tagName, pos_, Qt::CaseInsensitive);
                pos_ = close < 0 ? html_.size() : close;
            }
            return;
        }
        if (tagName == u"table") {
            // A stray end of a table before the first one closes nothing.
            depth = closing ? std::max(depth - 1, 0) : depth + 1;
            // Only the end of the outermost table stops the scan: a table within a table takes
            // depth through 1, 2, 1, 0.
            done_ = closing && depth == 0 && seen_;
            seen_ = seen_ || !closing;
            return;
        }
        // A nested table's text joins the outer cell, with spaces to keep its words apart. Outside
        // a table no cell is open, so addText drops the space.
        if (depth != 1) {
            if (tagName == u"br" || tagName == u"td" || tagName == u"th" || tagName == u"p")
                addText(u' ');
            return;
        }
        if (tagName == u"tr" && !closing) {
            // HTML lets </tr> be left out, so a new row also closes the one before.
            endRow();
            inRow_ = true;
        } else if (tagName == u"tr") {
            endRow();
        } else if ((tagName == u"td" || tagName == u"th") && !closing) {
            startCell(inside);
        } else if (tagName == u"td" || tagName == u"th") {
            endCell();
        } else if (tagName == u"br" || tagName == u"p") {
            addText(u' ');
        }
    }

    void entity()
    {
        // Looked for only as far as the longest entity read, so that a text of bare ampersands
        // is not scanned to its end again for each.
        const qsizetype found = html_.mid(pos_, 12).indexOf(u';');
        // Steps over the "&" alone, so that what follows is scanned as usual.
        const auto ampersand = [this] {
            addText(u'&');
            ++pos_;
        };
        if (found < 0)
            return ampersand();
        const qsizetype end = pos_ + found;
        const QStringView name = html_.mid(pos_ + 1, end - pos_ - 1);
        // A reference that names no character the reader knows is one the code page lacks:
        // it becomes '?' when pasted and is counted, never silently left out.
        const QChar unknown = QChar::ReplacementCharacter;
        // "&#233;" and "&#xE9;" both give 233.
        if (name.startsWith(u'#')) {
            bool ok = false;
            const uint code = name.startsWith(u"#x", Qt::CaseInsensitive)
                                  ? name.mid(2).toUInt(&ok, 16)
                                  : name.mid(1).toUInt(&ok, 10);
            if (!ok)
                return ampersand();
            pos_ = end + 1;
            // Zero, surrogates and values above the Unicode range name no character.
            if (code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t character = code;
                addText(QString::fromUcs4(&character, 1));
            } else {
                addText(unknown);
            }
            return;
        }
        // In "a & b;" the name would be " b", and its space shows that the ampersand is plain
        // text.
        if (name.isEmpty() || !std::all_of(name.begin(), name.end(), [](QChar ch) {
                return ch.isLetterOrNumber() && ch.unicode() < 0x80;
            }))
            return ampersand();
        pos_ = end + 1;
        static const std::pair<QStringView, QChar> named[] = {
            {u"amp", u'&'},  {u"lt", u'<'},    {u"gt", u'>'},
            {u"quot", u'"'}, {u"apos", u'\''}, {u"nbsp", QChar(0xA0)}};
        for (const auto &[entityName, character] : named)
            if (name == entityName) {
                addText(character);
                return;
            }
        addText(unknown);
    }

    void startCell(QStringView inside)
    {
        // Closes a cell whose end tag was left out; a cell outside any row opens one itself below.
        endCell();
        if (!inRow_) {
            endRow();
            inRow_ = true;
        }
        inCell_ = true;
        // A merged cell takes the columns it spans, the first holding its text.
        const qsizetype span = inside.indexOf(u"colspan", 0, Qt::CaseInsensitive);
        spanned_ = 0;
        if (span >= 0) {
            QStringView value = inside.mid(span + 7);
            while (!value.isEmpty() && !value.front().isDigit())
                value = value.mid(1);
            qsizetype digits = 0;
            while (digits < value.size() && digits < 3 && value[digits].isDigit())
                ++digits;
            // Counts the extra columns: "3" gives 2, while "0" or no digits give 0. Reading three
            // digits at most and clamping to 255 bounds the padding.
            spanned_ = std::clamp(value.left(digits).toInt(), 1, 255) - 1;
        }
    }

    void endCell()
    {
        if (!inCell_)
            return;
        if (cells_ > 0)
            row_ += u'\t';
        // simplified() also turns tabs, line breaks and no-break spaces into plain spaces, so cell
        // text cannot pass for a separator.
        row_ += cell_.simplified();
        ++cells_;
        // "A" spanning 3 columns gives "A" and two tabs; the next cell adds its own tab and lands
        // in the fourth column.
        for (; spanned_ > 0; --spanned_, ++cells_)
            row_ += u'\t';
        cell_.clear();
        inCell_ = false;
    }

    void endRow()
    {
        endCell();
        // A row without cells leaves no line, but one with a single empty cell leaves an empty
        // line.
        if (inRow_ && cells_ > 0)
            rows_ += row_ + u'\n';
        row_.clear();
        cells_ = 0;
        inRow_ = false;
    }

    void addText(QStringView text)
    {
        // Drops whatever stands between cells, such as the indentation of the tags.
        if (inCell_)
            cell_ += text;
    }
    void addText(QChar c) { addText(QStringView(&c, 1)); }

    QStringView html_;
    qsizetype pos_ = 0;
    bool seen_ = false;
    bool done_ = false;
    bool inRow_ = false;
    bool inCell_ = false;
    int spanned_ = 0;
    // Columns written to row_ so far, spanned ones included.
    int cells_ = 0;
    QString cell_;
    QString row_;
    QString rows_;
};

} // namespace

// Gives an empty string when the HTML holds no table cell.
QString htmlTableText(QStringView html)
{
    return TableScanner(html).text();
}

} // namespace clipboard
