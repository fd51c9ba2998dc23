// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <algorithm>

// Where a window of frame opens on a screen whose free area is available: where it was asked
// to, if it fits there; else moved just enough to be on the screen, its top left corner kept
// visible first when it is larger than the screen.
inline QPoint fittedPosition(const QRect &frame, const QRect &available)
{
    if (available.contains(frame))
        return frame.topLeft();
    const int x =
        std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width()));
    const int y =
        std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height()));
    return {x, y};
}
