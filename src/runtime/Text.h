// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// A text's length in bytes, as the signed count that positions are figured with.
inline int Length(std::string_view text)
{
    return static_cast<int>(text.size());
}

// n bytes of text from position pos (counted from 1). A position below 1 counts as 1 with n
// unchanged; bytes past the end are not taken; n <= 0 or a start past the end gives "".
std::string Copy(std::string_view text, int pos, int n);
// The same bytes, without copying them.
std::string_view Slice(std::string_view text, int pos, int n);

// The byte at position pos as a text of its own ("" outside the text).
inline std::string CharAt(std::string_view text, int pos)
{
    return Copy(text, pos, 1);
}

// A text as a message quotes it, between open and close (code page 1250's „ and ” unless told):
// on one line, whole up to 255 bytes, else its first 255 bytes and "…" (0x85), so that a long
// cell cannot bury the message. A byte is one character of the code page, so the cut parts none.
std::string quotedText(std::string_view text, std::string_view open = "\x84",
                       std::string_view close = "\x94");

// Byte-wise comparison of unsigned byte values over the shorter length; on a tie the shorter
// text is the smaller. Negative, zero or positive, as with memcmp.
int CompareBytes(std::string_view a, std::string_view b);
