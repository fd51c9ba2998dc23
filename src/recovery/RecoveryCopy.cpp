// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/RecoveryCopy.h"
#include "runtime/FileNames.h"

#include "datafile/DataFile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <charconv>
#include <exception>

namespace {

// Turns a table with its origin and time into one self-checking byte string, and turns such bytes
// back into the content or a reason for refusing them. Writing tries the data file format first
// and parses the result again, falling back to a body that stores each cell with its length.
// Reading peels the header off line by line, compares the body's length and hash, and only then
// parses the body as the kind line says. Both directions depend on the same order of header lines,
// so a change to one needs the same change to the other.
constexpr std::string_view magicLine = "{HELYRE\xC1LL\xCDT\xC1S 1}";
constexpr std::string_view dataFileKind = "adatf\xE1jl";
constexpr std::string_view cellsKind = "cell\xE1k";
constexpr std::string_view lineEnd = "\r\n";
// The reader picks header lines by position, 0 to 5, so this count must match the lines written
// before the body.
constexpr int headerLines = 6;
// A table has at most 255 dogs and 255 criteria besides its headings.
constexpr int maxSide = 256;

std::string sha256(std::string_view bytes)
{
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

void appendLine(std::string &out, std::string_view line)
{
    out.append(line).append(lineEnd);
}

// The length ahead of each cell lets its text hold line breaks of its own. A table of two columns
// and one row with an empty cell and "a", CR LF, "b" becomes the lines "2 1", "0", an empty line,
// "4", then the four bytes and a closing CR LF.
std::string cellsBody(const CellTable &table)
{
    std::string body;
    appendLine(body, std::to_string(table.colCount()) + ' ' + std::to_string(table.rowCount()));
    for (int row = 0; row < table.rowCount(); ++row)
        for (int col = 0; col < table.colCount(); ++col) {
            const std::string &cell = table.at(col, row);
            appendLine(body, std::to_string(cell.size()));
            appendLine(body, cell);
        }
    return body;
}

// A parse that throws counts as a mismatch, so the caller falls back to the cell body.
bool readsBackAsItself(const std::string &dataFile, const CellTable &table)
{
    try {
        return datafile::parseDataFile(dataFile) == table;
    } catch (const std::exception &) {
        return false;
    }
}

// Reads the text up to the next CR LF and steps over both.
std::optional<std::string_view> takeLine(std::string_view &rest)
{
    const std::size_t end = rest.find(lineEnd);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + lineEnd.size());
    return line;
}

// The whole text must be digits: "12" gives 12, while "12x", "-1", an empty text and a value too
// large for size_t give nothing.
std::optional<std::size_t> number(std::string_view text)
{
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<CellTable> parseCells(std::string_view body)
{
    const auto shape = takeLine(body);
    if (!shape)
        return std::nullopt;
    const std::size_t space = shape->find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const auto cols = number(shape->substr(0, space));
    const auto rows = number(shape->substr(space + 1));
    // Checked before the casts to int and before the table is created, so a damaged shape line
    // cannot ask for more than 256 by 256 cells.
    if (!cols || !rows || *cols < 1 || *rows < 1 || *cols > maxSide || *rows > maxSide)
        return std::nullopt;
    CellTable table(static_cast<int>(*cols), static_cast<int>(*rows));
    for (int row = 0; row < table.rowCount(); ++row)
        for (int col = 0; col < table.colCount(); ++col) {
            const auto line = takeLine(body);
            const auto size = line ? number(*line) : std::nullopt;
            if (!size || body.size() < *size + lineEnd.size() ||
                body.substr(*size, lineEnd.size()) != lineEnd)
                return std::nullopt;
            table.at(col, row) = std::string(body.substr(0, *size));
            body.remove_prefix(*size + lineEnd.size());
        }
    // Bytes left over mean that the shape and the cells disagree.
    if (!body.empty())
        return std::nullopt;
    return table;
}

} // namespace

std::string formatRecoveryCopy(const RecoveryContent &content)
{
    std::string body = datafile::formatDataFile(content.table);
    std::string_view kind = dataFileKind;
    if (!readsBackAsItself(body, content.table)) {
        body = cellsBody(content.table);
        kind = cellsKind;
    }
    std::string copy;
    appendLine(copy, magicLine);
    // An empty origin still writes its line, since the later ones are found by position.
    // Percent-encoding keeps a line break in a file name from splitting the header.
    appendLine(copy, content.origin.isEmpty()
                         ? std::string()
                         : fileNameBytes(content.origin).toPercentEncoding().toStdString());
    appendLine(copy, content.writtenAt.toUTC().toString(Qt::ISODateWithMs).toStdString());
    appendLine(copy, kind);
    appendLine(copy, std::to_string(body.size()));
    appendLine(copy, sha256(body));
    copy.append(body);
    return copy;
}

// The reason starts as damaged, so a plain return reports that; only the two truncation checks
// replace it, and success clears it. The pointer must not be null.
std::optional<RecoveryContent> parseRecoveryCopy(std::string_view bytes, QString *reason)
{
    *reason = damagedCopyReason();
    std::string_view rest = bytes;
    std::optional<std::string_view> lines[headerLines];
    for (auto &line : lines)
        if (!(line = takeLine(rest))) {
            // A copy cut short before its body is as incomplete as one cut inside it.
            if (bytes.starts_with(magicLine))
                *reason = truncatedCopyReason();
            return std::nullopt;
        }
    const auto length = number(*lines[4]);
    if (*lines[0] != magicLine || !length)
        return std::nullopt;
    // With a stated length of 500, 480 remaining bytes are reported as truncated and 520 as
    // damaged.
    if (rest.size() < *length) {
        *reason = truncatedCopyReason();
        return std::nullopt;
    }
    if (rest.size() != *length || sha256(rest) != *lines[5])
        return std::nullopt;

    RecoveryContent content;
    const QByteArray origin(lines[1]->data(), qsizetype(lines[1]->size()));
    content.origin = fileNameFromBytes(QByteArray::fromPercentEncoding(origin));
    content.writtenAt = QDateTime::fromString(QString::fromLatin1(*lines[2]), Qt::ISODateWithMs);
    // The hash covers the body alone, so the time is checked separately.
    if (!content.writtenAt.isValid())
        return std::nullopt;
    if (*lines[3] == cellsKind) {
        auto table = parseCells(rest);
        if (!table)
            return std::nullopt;
        content.table = std::move(*table);
    } else if (*lines[3] == dataFileKind) {
        try {
            content.table = datafile::parseDataFile(rest);
        } catch (const std::exception &) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    reason->clear();
    return content;
}
