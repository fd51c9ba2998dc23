// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/FileNames.h"

#include <type_traits>

namespace {

// Turns file names between raw bytes and QString, and between those, filesystem paths and
// std::string. Decoding copies runs of valid UTF-8 through Qt and puts one escape unit for each
// byte outside them; encoding finds those units and writes their bytes back. The path functions
// choose their form at compile time from the platform's path character type.
constexpr char16_t escapedFirst = 0xDC80;
constexpr char16_t escapedLast = 0xDCFF;

// The length of the well-formed UTF-8 sequence at bytes[at], or 0 where there is none (a stray
// continuation byte, an overlong form, a surrogate, a code past U+10FFFF, a cut sequence).
qsizetype sequenceLength(QByteArrayView bytes, qsizetype at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    // Checked before the loop, so that bytes[at + i] stays inside the name when a sequence is cut
    // at its end.
    if (length == 0 || at + length > bytes.size())
        return 0;
    // The mask keeps the lead's payload bits: for E2 82 AC it is 0x0F, giving 2, and the loop then
    // makes 0x82 and 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (qsizetype i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // E0 80 80 decodes to 0 and is refused here; two-byte forms need no such test, since lead C2
    // already starts at 0x80.
    if (length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)))
        return 0;
    if (length == 4 && (code < 0x10000 || code > 0x10FFFF))
        return 0;
    return length;
}

bool escapedByte(const QString &name, qsizetype at)
{
    // Real characters use these low surrogates too: U+1F480 is D83D DC80, and only the high one
    // before it tells it from an escape.
    const char16_t unit = name[at].unicode();
    return unit >= escapedFirst && unit <= escapedLast &&
           (at == 0 || !name[at - 1].isHighSurrogate());
}

} // namespace

QString fileNameFromBytes(QByteArrayView bytes)
{
    QString name;
    qsizetype runStart = 0;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = sequenceLength(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        name += QString::fromUtf8(bytes.sliced(runStart, at - runStart));
        // Byte E9 becomes DCE9; ASCII never gets here, so the unit stays within the two bounds.
        name += QChar(
            static_cast<char16_t>(escapedFirst + static_cast<unsigned char>(bytes[at]) - 0x80));
        // Only one byte is passed over, so in E2 41 the letter A is still read as itself.
        runStart = ++at;
    }
    return name + QString::fromUtf8(bytes.sliced(runStart));
}

QByteArray fileNameBytes(const QString &name)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (!escapedByte(name, at))
            continue;
        // The text before the escape goes first to keep the order; between two adjacent escapes
        // this run is empty.
        bytes += QStringView(name).sliced(runStart, at - runStart).toUtf8();
        bytes += static_cast<char>(name[at].unicode() - escapedFirst + 0x80);
        runStart = at + 1;
    }
    return bytes + QStringView(name).sliced(runStart).toUtf8();
}

std::filesystem::path filePath(const QString &name)
{
    if constexpr (std::is_same_v<std::filesystem::path::value_type, wchar_t>)
        return name.toStdWString();
    else
        return fileNameBytes(name).toStdString();
}

std::string pathString(const std::filesystem::path &path)
{
    if constexpr (std::is_same_v<std::filesystem::path::value_type, wchar_t>) {
        const std::u8string bytes = path.u8string();
        return std::string(bytes.begin(), bytes.end());
    } else {
        return path.string();
    }
}

std::filesystem::path stringPath(const std::string &path)
{
    if constexpr (std::is_same_v<std::filesystem::path::value_type, wchar_t>)
        return std::u8string(path.begin(), path.end());
    else
        return path;
}

QString shownFileName(const QString &name)
{
    // One unit replaces one unit, so positions in both strings agree.
    QString shown = name;
    for (qsizetype at = 0; at < shown.size(); ++at)
        if (escapedByte(name, at))
            shown[at] = QChar::ReplacementCharacter;
    return shown;
}
