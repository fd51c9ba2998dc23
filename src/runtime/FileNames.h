// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <filesystem>

// A file name is bytes: one from an old disk or another system need not be UTF-8, and Qt's own
// conversions (QFile::decodeName, QString::fromLocal8Bit) put U+FFFD for such bytes, which
// names another file or none. These keep every byte: a byte that is not part of valid UTF-8 is
// carried as the lone surrogate U+DC80 + (byte - 0x80), which no valid text holds.
QString fileNameFromBytes(QByteArrayView bytes);
QByteArray fileNameBytes(const QString &name);

// The name for a message: each byte that is no character shows as U+FFFD.
QString shownFileName(const QString &name);

// The name as the system opens it: its bytes where names are bytes, its UTF-16 where they are
// UTF-16 (Windows).
std::filesystem::path filePath(const QString &name);

// A path kept in a std::string, and back: its bytes where names are bytes, UTF-8 where they are
// UTF-16. MinGW's std::filesystem reads a std::string in the ANSI code page, which holds few of
// the letters a user's folder may have.
std::string pathString(const std::filesystem::path &path);
std::filesystem::path stringPath(const std::string &path);
