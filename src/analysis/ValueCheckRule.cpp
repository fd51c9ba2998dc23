// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ValueCheckRule.h"

#include "runtime/Convert.h"

namespace analysis {

// Decides what should happen to one score without changing it. The first character is tested
// before conversion, so an empty, signed or zero-led score never reaches StrToInt.
ScoreCheck checkScore(const std::string &score, std::uint8_t minimum, std::uint8_t maximum)
{
    if (score.empty() || score[0] < '1' || score[0] > '9')
        return ScoreCheck::toMinimumAndStopRow;
    const int value = StrToInt(score);
    if (value > maximum)
        return maximum < minimum ? ScoreCheck::toMaximumThenMinimum : ScoreCheck::toMaximum;
    return value < minimum ? ScoreCheck::toMinimum : ScoreCheck::keep;
}

} // namespace analysis
