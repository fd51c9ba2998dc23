// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace analysis {

// What the value check does with one score of a criterion limited to minimum..maximum.
enum class ScoreCheck : std::uint8_t {
    keep,
    // Above the maximum: the maximum, which is then still below a minimum greater than it.
    toMaximum,
    toMaximumThenMinimum,
    toMinimum,
    // Not beginning with a digit 1 to 9: the minimum, and the rest of the row waits for the
    // next run.
    toMinimumAndStopRow,
};

// Throws EConvertError where the score begins with a digit but is no whole number ("5 ", "1x").
ScoreCheck checkScore(const std::string &score, std::uint8_t minimum, std::uint8_t maximum);

} // namespace analysis
