// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Text.h"

#include <algorithm>
#include <cstring>

// Cuts, quotes and compares texts byte by byte, keeping no state between calls. Copying goes
// through the slice, so both treat positions alike, and a slice points into the caller's bytes and
// is valid only while they are.
std::string_view Slice(std::string_view text, int pos, int n)
{
    pos = std::max(pos, 1);
    const auto size = static_cast<long long>(text.size());
    // Keeps substr from throwing on a start past the end; substr itself trims a long n, so "abc"
    // from 3 for 5 gives "c".
    if (n <= 0 || pos > size)
        return {};
    const auto start = static_cast<std::size_t>(pos - 1);
    return text.substr(start, static_cast<std::size_t>(n));
}

std::string Copy(std::string_view text, int pos, int n)
{
    return std::string(Slice(text, pos, n));
}

std::string quotedText(std::string_view text, std::string_view open, std::string_view close)
{
    constexpr std::size_t most = 255;
    std::string shown(text.substr(0, most));
    std::replace(shown.begin(), shown.end(), '\r', ' ');
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    // Asks the source's size, as shown is already cut: 255 bytes get no mark, 256 do.
    if (text.size() > most)
        shown += '\x85';
    return std::string(open).append(shown).append(close);
}

int CompareBytes(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    // memcmp compares as unsigned char, which puts accented letters above the space.
    if (const int order = common ? std::memcmp(a.data(), b.data(), common) : 0)
        return order;
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}
