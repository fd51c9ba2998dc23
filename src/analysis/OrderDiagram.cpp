// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/OrderDiagram.h"

#include <algorithm>
#include <bitset>
#include <numeric>

namespace analysis {
namespace {

// One bit a column; a data file holds at most 255 dogs.
using Dogs = std::bitset<256>;

} // namespace

OrderDiagram orderDiagram(const FullAnswer &answer, int dogs)
{
    OrderDiagram diagram;
    const auto count = static_cast<std::size_t>(std::max(dogs, 0));
    diagram.level.assign(count, 0);
    if (count == 0)
        return diagram;
    std::vector<Dogs> beats(count + 1), beatenBy(count + 1);
    for (const DogPair &pair : answer.pairs) {
        beats[static_cast<std::size_t>(pair.winner)].set(static_cast<std::size_t>(pair.loser));
        beatenBy[static_cast<std::size_t>(pair.loser)].set(static_cast<std::size_t>(pair.winner));
    }
    for (const DogPair &pair : answer.pairs) {
        const Dogs between = beats[static_cast<std::size_t>(pair.winner)] &
                             beatenBy[static_cast<std::size_t>(pair.loser)];
        if (between.none())
            diagram.arrows.push_back(pair);
    }
    // A dog beats everything that the dogs it beats beat, and them too: it beats more than any
    // dog below it, so by that count every winner comes before its losers.
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return beats[static_cast<std::size_t>(a)].count() >
               beats[static_cast<std::size_t>(b)].count();
    });
    for (int dog : order) {
        int &level = diagram.level[static_cast<std::size_t>(dog - 1)];
        for (std::size_t loser = 1; loser <= count; ++loser)
            if (beats[static_cast<std::size_t>(dog)].test(loser))
                diagram.level[loser - 1] = std::max(diagram.level[loser - 1], level + 1);
        diagram.levels = std::max(diagram.levels, level + 1);
    }
    return diagram;
}

} // namespace analysis
