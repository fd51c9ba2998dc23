// SPDX-License-Identifier: GPL-3.0-or-later
// The owner is asked with a limit of the program's own on X only; on Windows a paste asks Qt's
// own clipboard, as fetchFromOwner's nothing tells the caller.
#include "desktop/ClipboardOwner.h"

namespace clipboard {

std::optional<Offered> fetchFromOwner(std::chrono::milliseconds, std::size_t)
{
    return std::nullopt;
}

} // namespace clipboard
