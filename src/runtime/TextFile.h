// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// Where the first CR or LF at or after from stands in text, or text.size(). Not
// find_first_of("\r\n"): that asks memchr of its two characters for every byte it passes.
inline std::size_t findLineEnd(std::string_view text, std::size_t from = 0)
{
    const auto lineEnd = [](char c) { return c == '\r' || c == '\n'; };
    from = std::min(from, text.size());
    return static_cast<std::size_t>(
        std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), lineEnd) -
        text.begin());
}

// Reads lines from bytes held in memory. A line ends at LF, at CR, or at CR LF; LF CR is two
// line ends. 0x1A is an ordinary byte. Past the end every line reads as "".
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

    // The next line, as a view into the bytes: valid while they are.
    std::string_view readLine();
    bool atEnd() const { return pos_ >= bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Appends text and the CR LF that ends every written line.
inline void writeLine(std::string &out, std::string_view line)
{
    out.append(line);
    out.append("\r\n");
}
