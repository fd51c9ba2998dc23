// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Convert.h"

#include "runtime/Errors.h"
#include "runtime/Text.h"

#include <optional>

namespace {

// Turns text into 32-bit integers and back. StrToInt answers a single digit directly and hands the
// rest to parse, which reads blanks, sign, prefix and digits in that order and returns nullopt on
// the first thing that does not fit; StrToInt alone turns that into an exception.
constexpr std::size_t maxTextLength = 255;

std::optional<unsigned> digitValue(char c, unsigned base)
{
    unsigned value = 0;
    if (c >= '0' && c <= '9')
        value = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
        value = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
        value = static_cast<unsigned>(c - 'A' + 10);
    else
        return std::nullopt;
    // Letters are accepted up to f first and then held against the base: 'a' is 10, refused in
    // decimal and taken in hexadecimal.
    if (value >= base)
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> parse(std::string_view text)
{
    // Leading blanks count towards this length.
    if (text.size() > maxTextLength)
        return std::nullopt;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned base = 10;
    const std::string_view rest = text.substr(i);
    if (rest.starts_with('$')) {
        base = 16;
        i += 1;
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        i += 2;
    } else if (rest.starts_with('%')) {
        base = 2;
        i += 1;
    } else if (rest.starts_with('&')) {
        base = 8;
        i += 1;
    }
    // Catches empty text, blanks alone, a bare sign and a bare prefix such as "$".
    if (i == text.size())
        return std::nullopt;

    // A prefixed value may fill all 32 bits; a decimal one must fit the signed range.
    const std::uint64_t limit =
        base == 10 ? (negative ? 0x80000000ULL : 0x7FFFFFFFULL) : 0xFFFFFFFFULL;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const auto digit = digitValue(text[i], base);
        if (!digit)
            return std::nullopt;
        // The limit is checked after every digit, so value is at most 0xFFFFFFFF here and the
        // product cannot overflow 64 bits.
        value = value * base + *digit;
        if (value > limit)
            return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(value);
    // Negating as unsigned avoids signed overflow at the lowest value. "-5" gives 0xFFFFFFFB,
    // which is -5; "$FFFFFFFF" gives -1.
    return static_cast<std::int32_t>(negative ? 0U - bits : bits);
}

} // namespace

std::int32_t StrToInt(std::string_view text)
{
    // A score is one digit nearly always; it needs none of the prefixes and limits below.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9')
        return text[0] - '0';
    if (const auto value = parse(text))
        return *value;
    throw EConvertError(quotedText(text, "\"", "\"") + " is an invalid integer");
}

std::string IntToStr(long long value)
{
    if (value >= 0 && value <= 9)
        return std::string(1, static_cast<char>('0' + value));
    return std::to_string(value);
}
