// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Text to a signed 32-bit integer: leading spaces and tabs, an optional sign, an optional base
// prefix ($, 0x, 0X hexadecimal; % binary; & octal), at least one digit and nothing after.
// Throws EConvertError on anything else, quoting the text (cut after 255 bytes, with "…").
std::int32_t StrToInt(std::string_view text);

// The low 8 bits of StrToInt: how the program keeps scores, limits and counts.
inline std::uint8_t StrToByte(std::string_view text)
{
    return static_cast<std::uint8_t>(StrToInt(text));
}

std::string IntToStr(long long value);
