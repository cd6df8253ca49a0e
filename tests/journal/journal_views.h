#pragma once

// What a journal holds, as plain values the tests can compare.

#include <string>
#include <vector>

#include "journal/draw_journal.h"

namespace journal_views {

using Table = std::vector<std::vector<std::string>>;

// "Тираж№" and "тираж№" in Windows-1251.
inline const std::string CapitalDraw = "\xD2\xE8\xF0\xE0\xE6\xB9";
inline const std::string SmallDraw = "\xF2\xE8\xF0\xE0\xE6\xB9";

inline std::vector<std::string> captions(const journal::DrawJournal &journal)
{
    std::vector<std::string> result;
    for (std::size_t c = 0; c < journal.columnCount(); ++c)
        result.push_back(journal.column(c).caption);
    return result;
}

inline std::vector<int> widths(const journal::DrawJournal &journal)
{
    std::vector<int> result;
    for (std::size_t c = 0; c < journal.columnCount(); ++c)
        result.push_back(journal.column(c).width);
    return result;
}

inline Table cells(const journal::DrawJournal &journal)
{
    Table result;
    for (std::size_t r = 0; r < journal.rowCount(); ++r) {
        auto &row = result.emplace_back();
        for (std::size_t c = 0; c < journal.columnCount(); ++c)
            row.emplace_back(journal.cell(r, c));
    }
    return result;
}

} // namespace journal_views
