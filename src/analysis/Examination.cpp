// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Examination.h"

#include "runtime/Convert.h"

#include <cstdint>
#include <vector>

namespace analysis {
namespace {

// One examination over one table. The search visits the same cells many times and the table
// cannot change under it, so each cell is converted on its first visit only; a cell that does
// not convert still stops the search where it is first met.
class Search {
public:
    explicit Search(const CellTable &table)
        : table_(table), height_(static_cast<std::size_t>(table.rowCount())),
          memo_(height_ * static_cast<std::size_t>(table.colCount()), unknown)
    {
    }

    void kutyaVizsgal(std::uint8_t candidate, std::uint8_t &found);
    void nagyobbSorban(std::uint8_t reference, std::uint8_t opponent, std::uint8_t row,
                       std::uint8_t candidate, std::uint8_t &found);
    void vegigNagyobb(std::uint8_t candidate, std::uint8_t opponent, std::uint8_t row,
                      std::uint8_t &flag);

    const std::optional<DogPair> &firstPair() const { return firstPair_; }

private:
    static constexpr std::int16_t unknown = -1;

    std::uint8_t score(int column, int row)
    {
        // A dog's scores lie side by side, as the search walks them.
        std::int16_t &memo =
            memo_[static_cast<std::size_t>(column) * height_ + static_cast<std::size_t>(row)];
        if (memo == unknown) [[unlikely]]
            memo = StrToByte(table_.at(column, row));
        return static_cast<std::uint8_t>(memo);
    }

    const CellTable &table_;
    std::size_t height_;
    std::vector<std::int16_t> memo_;
    std::optional<DogPair> firstPair_;
};

void Search::kutyaVizsgal(std::uint8_t candidate, std::uint8_t &found)
{
    const auto lastRow = static_cast<std::uint8_t>(table_.rowCount() - 1);
    const auto lastColumn = static_cast<std::uint8_t>(table_.colCount() - 1);
    for (;; --candidate) {
        const std::uint8_t reference = score(candidate, lastRow);
        nagyobbSorban(reference, lastColumn, lastRow, candidate, found);
        if (candidate <= 1 || found)
            return;
    }
}

void Search::nagyobbSorban(std::uint8_t reference, std::uint8_t opponent, std::uint8_t row,
                           std::uint8_t candidate, std::uint8_t &found)
{
    // The scan goes on to column 1 even after a win, as every cell it passes must convert.
    for (; opponent > 0; --opponent) {
        if (candidate == 1 && opponent == 1)
            return;
        if (opponent == candidate)
            --opponent;
        if (score(opponent, row) < reference) {
            std::uint8_t flag = 0;
            vegigNagyobb(candidate, opponent, row, flag);
            if (flag) {
                found = 1;
                if (!firstPair_)
                    firstPair_ = DogPair{candidate, opponent};
            }
        }
    }
}

void Search::vegigNagyobb(std::uint8_t candidate, std::uint8_t opponent, std::uint8_t row,
                          std::uint8_t &flag)
{
    for (;; --row) {
        if (score(candidate, row) <= score(opponent, row)) {
            flag = 0;
            return;
        }
        if (row <= 1) {
            flag = 1;
            return;
        }
    }
}

} // namespace

Verdict examine(const CellTable &table)
{
    Verdict verdict;
    if (table.colCount() <= 1) {
        verdict.status = Verdict::Status::noDogs;
        return verdict;
    }
    if (table.rowCount() <= 1) {
        verdict.status = Verdict::Status::noCriteria;
        return verdict;
    }
    Search search(table);
    std::uint8_t found = 0;
    search.kutyaVizsgal(static_cast<std::uint8_t>(table.colCount() - 1), found);
    verdict.found = found != 0;
    verdict.firstPair = search.firstPair();
    return verdict;
}

} // namespace analysis
