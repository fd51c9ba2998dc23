// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/Examination.h"
#include "table/CellTable.h"

#include <cstdint>
#include <vector>

namespace analysis {

// Every dog that beats another on every criterion, and the dogs no other dog beats: the whole
// answer to the question the examination stops at the first yes of.
struct FullAnswer {
    enum class Status {
        answered,
        noDogs,
        noCriteria,
        badScore, // badColumn, badRow name the first cell, dog by dog, that is no integer
    };
    Status status = Status::answered;
    // Each (winner, loser) by the winner's column, then the loser's.
    std::vector<DogPair> pairs;
    // Columns in order.
    std::vector<int> unbeaten;
    int badColumn = 0;
    int badRow = 0;
};

// Scores are taken as the examination takes them: the low 8 bits of the cell's integer,
// compared as unsigned bytes, strictly greater on every criterion. Every score is converted,
// visited by the examination or not.
FullAnswer fullAnswer(const CellTable &table);

// The same answer over scores already converted: dogs x criteria bytes, a dog's scores side by
// side; columns in the answer count from 1 as in the table.
FullAnswer dominance(const std::vector<std::uint8_t> &scores, int dogs, int criteria);

} // namespace analysis
