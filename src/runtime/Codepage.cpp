/*
 * Converts between code page 1250 bytes and UTF-16 text through two tables, filled together on the
 * first conversion in either direction and only read afterwards. fromCp1250 uses the byte as an
 * index into an array; toCp1250 looks each UTF-16 unit up in the hash that was filled from the
 * same decoding, and a unit with no entry gives '?'.
 */
#include "Codepage.h"

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace {

// The codec is asked once for all 256 bytes; every later conversion is a table look-up.
struct Tables {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;

    Tables()
    {
        // Stateless, so that each byte is decoded by itself, whatever came before it.
        QStringDecoder decoder("windows-1250", QStringDecoder::Flag::Stateless);
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            const QString decoded = decoder.isValid() ? decoder.decode(QByteArrayView(&c, 1))
                                                      : QString(QChar(byte < 128 ? byte : '?'));
            const char16_t unit = decoded.isEmpty() ? u'\uFFFD' : decoded.front().unicode();
            toUnicode[static_cast<std::size_t>(byte)] = unit;
            // A byte without a character gets no way back, so U+FFFD in a text becomes '?' and not
            // that byte.
            if (unit != u'\uFFFD')
                fromUnicode.insert(unit, c);
        }
    }
};

const Tables &tables()
{
    static const Tables instance;
    return instance;
}

} // namespace

QString fromCp1250(std::string_view bytes)
{
    const auto &table = tables().toUnicode;
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar *out = text.data();
    // The index goes through unsigned char because a plain char may be negative: byte 0x80 could
    // index at -128.
    for (const char c : bytes)
        *out++ = QChar(table[static_cast<unsigned char>(c)]);
    return text;
}

std::string toCp1250(QStringView text)
{
    const auto &table = tables().fromUnicode;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character outside the code page, one '?'
        bytes += table.value(c.unicode(), '?');
    }
    return bytes;
}
