// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/FullAnswer.h"

#include "runtime/Convert.h"
#include "runtime/Errors.h"

#include <cstddef>

namespace analysis {
namespace {

// Blocks of a fixed width compile to vector compares without a branch inside; the first block
// with a score not greater ends the test, so a pair that fails early costs little.
bool beatsEverywhere(const std::uint8_t *winner, const std::uint8_t *loser, std::size_t count)
{
    // With 70 criteria the blocks cover rows 0 to 31 and 32 to 63, and the second loop takes 64 to
    // 69 one by one. An equal score fails the test in both loops.
    constexpr std::size_t block = 32;
    std::size_t row = 0;
    for (; row + block <= count; row += block) {
        unsigned greater = 1;
        for (std::size_t k = 0; k < block; ++k)
            greater &= static_cast<unsigned>(winner[row + k] > loser[row + k]);
        if (!greater)
            return false;
    }
    for (; row < count; ++row)
        if (winner[row] <= loser[row])
            return false;
    return true;
}

} // namespace

// The scores are read through raw pointers without a bounds check, so the vector must hold dogs x
// criteria bytes. With 4 criteria, the dog at index 2 starts at byte 8.
FullAnswer dominance(const std::vector<std::uint8_t> &scores, int dogs, int criteria)
{
    FullAnswer answer;
    const auto height = static_cast<std::size_t>(criteria);
    std::vector<bool> beaten(static_cast<std::size_t>(dogs), false);
    for (int winner = 0; winner < dogs; ++winner) {
        const std::uint8_t *own = scores.data() + static_cast<std::size_t>(winner) * height;
        for (int loser = 0; loser < dogs; ++loser) {
            if (loser == winner ||
                !beatsEverywhere(own, scores.data() + static_cast<std::size_t>(loser) * height,
                                 height))
                continue;
            // Winners outside and losers inside give the order that answerLines needs. Indexes
            // start at 0 but dog columns at 1, as column 0 holds the criterion names.
            answer.pairs.push_back(DogPair{winner + 1, loser + 1});
            beaten[static_cast<std::size_t>(loser)] = true;
        }
    }
    // Being better on every criterion cannot run in a circle, so with at least one dog and one
    // criterion someone is left unbeaten.
    for (int dog = 0; dog < dogs; ++dog)
        if (!beaten[static_cast<std::size_t>(dog)])
            answer.unbeaten.push_back(dog + 1);
    return answer;
}

FullAnswer fullAnswer(const CellTable &table)
{
    FullAnswer answer;
    if (table.colCount() <= 1) {
        answer.status = FullAnswer::Status::noDogs;
        return answer;
    }
    // Without this return beatsEverywhere would have no rows to compare and would hold for every
    // pair, so all dogs would beat each other.
    if (table.rowCount() <= 1) {
        answer.status = FullAnswer::Status::noCriteria;
        return answer;
    }
    const int dogs = table.colCount() - 1;
    const int criteria = table.rowCount() - 1;
    std::vector<std::uint8_t> scores;
    scores.reserve(static_cast<std::size_t>(dogs) * static_cast<std::size_t>(criteria));
    // Going dog by dog lays the bytes out as dominance reads them, and also decides which bad cell
    // is reported first.
    for (int col = 1; col <= dogs; ++col)
        for (int row = 1; row <= criteria; ++row) {
            try {
                // Only the low byte is kept, so a score of 300 counts as 44 and loses to 50.
                scores.push_back(StrToByte(table.at(col, row)));
            } catch (const EConvertError &) {
                answer.status = FullAnswer::Status::badScore;
                answer.badColumn = col;
                answer.badRow = row;
                return answer;
            }
        }
    return dominance(scores, dogs, criteria);
}

} // namespace analysis
