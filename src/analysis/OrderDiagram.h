// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/FullAnswer.h"

#include <vector>

namespace analysis {

// The diagram of the order "beats on every criterion": an arrow from a dog to each dog it beats,
// except where a third dog stands between them (a beats c and c beats b), so that a chain reads
// as a chain. The order is transitive, so nothing is lost: every pair is a path of arrows.
struct OrderDiagram {
    std::vector<DogPair> arrows; // (winner, loser) in the answer's order
    // For each dog (index column - 1): 0 for the dogs no one beats, else one more than the
    // deepest dog that beats it, so that every arrow points down.
    std::vector<int> level;
    int levels = 0;
};

OrderDiagram orderDiagram(const FullAnswer &answer, int dogs);

} // namespace analysis
