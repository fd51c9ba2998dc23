// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/CellTable.h"

#include <optional>

namespace analysis {

// A candidate dog and the opponent it beats on every criterion, as column numbers.
struct DogPair {
    int winner;
    int loser;
    friend bool operator==(const DogPair &, const DogPair &) = default;
};

struct Verdict {
    enum class Status {
        examined,
        noDogs,     // the table has no dog columns
        noCriteria, // dogs but no criteria: the only row is the names, which are no scores
    };
    Status status = Status::examined;
    bool found = false;
    // The first pair met, in visiting order; set exactly when found is.
    std::optional<DogPair> firstPair;
};

// Is there a dog strictly better on every criterion than some other dog? Candidates are tried
// from the last dog to the first, opponents from the last column to the first, criteria from
// the last row up; the search ends after the candidate whose scan found a pair. A score is the
// low 8 bits of its cell's integer; a cell that is no integer throws EConvertError when the
// search first meets it, also after a pair has been found.
Verdict examine(const CellTable &table);

} // namespace analysis
