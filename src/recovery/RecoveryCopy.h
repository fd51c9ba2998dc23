// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/CellTable.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

// What a window's recovery copy holds: the table, the file it was last loaded from or saved
// to (empty for none), and when it was written.
struct RecoveryContent {
    CellTable table;
    QString origin;
    QDateTime writtenAt;
};

// The bytes of a recovery copy: a few header lines, then the table as its data file holds it
// (code page 1250, CR LF), so that a user who looks into the copy reads the familiar format:
//   {HELYREÁLLÍTÁS 1} / origin (percent-encoded file system bytes) / time (ISO 8601, UTC) /
//   body kind / body length in bytes / SHA-256 of the body in hex / body.
// A table that its data file would not give back as itself (a line break or an empty score in
// a cell) is kept cell by cell instead, so that the copy always restores exactly the table.
std::string formatRecoveryCopy(const RecoveryContent &content);

// The content, or nothing with *reason set to why the bytes are not a whole, sound copy: a
// copy is taken whole or not at all.
std::optional<RecoveryContent> parseRecoveryCopy(std::string_view bytes, QString *reason);

// Why a copy was not taken, in the words the window shows.
inline QString truncatedCopyReason()
{
    return QStringLiteral("hiányos");
}
inline QString damagedCopyReason()
{
    return QStringLiteral("sérült");
}
inline QString oversizedCopyReason()
{
    return QStringLiteral("16 MiB-nál nagyobb");
}
