// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

// Whether the program that holds the clipboard answers at all. On X a paste asks the owner for
// the clipboard's formats and then its data, and Qt waits for each answer up to its own timeout
// of several seconds, with the window frozen; an owner that has hung would freeze it each
// time. This asks the same first question on a connection of its own, with a short limit.
// Elsewhere than on X, and when this program holds the clipboard, it answers at once.
bool clipboardOwnerAnswers(std::chrono::milliseconds limit);
