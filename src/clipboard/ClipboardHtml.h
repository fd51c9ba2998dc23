// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clipboard/ClipboardText.h"
#include "table/CellTable.h"

#include <QString>

// Blocks of cells as the HTML table that spreadsheets put on the clipboard beside plain text:
// they paste it as cells without asking how to split it.
namespace clipboard {

// The range's cells as a UTF-8 HTML document holding one table, every cell escaped.
QByteArray formatHtmlTable(const CellTable &table, const CellRange &range);

// The first table of an HTML document as tab-separated rows, each ended by LF, the way the plain
// text form gives them: tags inside a cell left out, entities read, runs of white space one
// space, a cell spanning columns followed by empty ones. No table: an empty text.
QString htmlTableText(QStringView html);

} // namespace clipboard
