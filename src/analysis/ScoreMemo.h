#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The scores one examination has converted so far. The search visits the same cells many
// times and the table cannot change under it, so each cell is converted on its first visit
// only; a cell that does not convert still stops the search where it is first met.
class ScoreMemo {
public:
    static constexpr std::int16_t unknown = -1;

    // Keeps the memo for the lifetime of one examination.
    class Session {
    public:
        Session(ScoreMemo &memo, int colCount, int rowCount) : memo_(memo)
        {
            memo_.height_ = static_cast<std::size_t>(rowCount);
            memo_.values_.assign(memo_.height_ * static_cast<std::size_t>(colCount), unknown);
        }
        ~Session() { memo_.values_.clear(); }
        Session(const Session &) = delete;
        Session &operator=(const Session &) = delete;

    private:
        ScoreMemo &memo_;
    };

    bool active() const { return !values_.empty(); }
    // A dog's scores lie side by side, as the search walks them.
    std::int16_t &at(int col, int row)
    {
        return values_[static_cast<std::size_t>(col) * height_ + static_cast<std::size_t>(row)];
    }

private:
    std::vector<std::int16_t> values_;
    std::size_t height_ = 0;
};
