// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "runtime/Convert.h"
#include "runtime/Errors.h"

#include <cstdint>
#include <string>

namespace analysis {

// Whether the value check puts this score right by itself: a score that does not begin with
// a digit 1 to 9 becomes the minimum, a whole number outside the limits becomes the nearer
// limit. Any other score ("5 ", "1x") stops the check with a conversion failure instead.
inline bool valueCheckCorrects(const std::string &score, std::uint8_t minimum, std::uint8_t maximum)
{
    if (score.empty() || score[0] < '1' || score[0] > '9')
        return true;
    try {
        const int value = StrToInt(score);
        return value > maximum || value < minimum;
    } catch (const EConvertError &) {
        return false;
    }
}

} // namespace analysis
