// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

// All texts of the table and of the data files are code page 1250 bytes; the widgets speak
// Unicode. The mapping is a table built into the program, so it is the same wherever it runs.
// Every byte has a character (the five bytes the code page leaves free map to the C1 controls
// of the same value), so any file's bytes survive being shown and typed back.
// A character that the code page cannot hold becomes '?'.
QString fromCp1250(std::string_view bytes);
std::string toCp1250(QStringView text);

// A typed or pasted line break becomes a space: a name or a cell must stay on its line of the
// data file.
inline QString onOneLine(QString text)
{
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

// The character of one byte.
char16_t cp1250ToUnicode(unsigned char byte);
