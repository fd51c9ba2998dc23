// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/TextFile.h"

#include <algorithm>

// Cuts out the next line and steps past its ending: "a\r\nb" reads as "a", then "b".
std::string_view LineReader::readLine()
{
    const std::size_t start = pos_;
    const std::size_t end = findLineEnd(bytes_, start);
    if (end == bytes_.size()) {
        pos_ = bytes_.size();
        return bytes_.substr(std::min(start, bytes_.size()));
    }
    pos_ = end + 1;
    // A CR as the last byte has no follower to look at.
    if (bytes_[end] == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n')
        ++pos_;
    return bytes_.substr(start, end - start);
}
