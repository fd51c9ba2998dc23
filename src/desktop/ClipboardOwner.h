// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <chrono>
#include <cstddef>
#include <optional>

namespace clipboard {

// What a paste found on the clipboard.
enum class Offer {
    Silent,  // the owner did not answer in time
    Nothing, // no text, no HTML
    TooBig,  // more than the bound given
    Plain,   // text
    Html,    // an HTML document, offered without plain text
};

struct Offered {
    Offer offer = Offer::Nothing;
    QString text;
};

// The clipboard's text as another program on X offers it. A paste asks the owner for the
// clipboard's formats and then its data, and Qt waits for each answer up to its own timeout of
// several seconds, with the window frozen; an owner that has hung, before or after naming its
// formats, would freeze it each time. This asks the same questions on a connection of its own
// and gives up when the owner keeps silent for limit, or sends more than maxBytes.
// Elsewhere than on X, and when this program holds the clipboard, nothing: Qt answers at once.
std::optional<Offered> fetchFromOwner(std::chrono::milliseconds limit, std::size_t maxBytes);

} // namespace clipboard
