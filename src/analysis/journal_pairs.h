#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "analysis/progress.h"
#include "forecast/lottery_catalogue.h"
#include "journal/draw_journal.h"

namespace analysis {

/// Numbers 1..M as bits 1..M; every lottery of the catalogue has M ≤ 56.
using NumberSet = std::uint64_t;
inline constexpr int kLargestSupportedNumber = 63;

inline constexpr int kMaxPositions = 6;

/// One draw of the journal: the groups row and the numbers row after it.
struct JournalDraw
{
    std::array<NumberSet, kMaxPositions> groups {}; ///< per position, numbers in 1..M
    std::array<int, kMaxPositions> numbers {}; ///< per position, 1..M
    NumberSet drawn = 0; ///< the distinct numbers of the numbers row
};

/// A group text: numbers joined by "-" ("26-6-16"), or empty for nothing
/// shown. Members outside 1..M can catch nothing and are left out. False for
/// any other text ("Label", blanks, "1--2").
bool readGroupText(std::string_view text, int largestNumber, NumberSet &group);

/// A number cell: TextToInteger gives 1..M, and the text is not a group of
/// several numbers ("1-11-21" reads as 1 but is a groups cell).
bool readNumberText(std::string_view text, int largestNumber, int &number);

struct ScanCounts
{
    std::size_t rows = 0;
    std::size_t draws = 0;
    std::size_t skippedRows = 0;
    bool cancelled = false;
};

/// Walks the journal's draws in order, calling `onDraw(const JournalDraw &)`
/// for each. A row that does not start a pair (a groups row directly followed
/// by a numbers row) is skipped and counted. A numbers row holds N numbers
/// and, as "Добавить" leaves it, an empty draw number cell: in the "Мини"
/// window a group is one number too, and without that a single stray row
/// would pair every later numbers row with the groups row after it.
template<class OnDraw>
ScanCounts scanJournalDraws(const journal::DrawJournal &journal,
    const forecast::LotteryWindowSpec &window, Progress &progress, OnDraw &&onDraw)
{
    ScanCounts counts;
    counts.rows = journal.rowCount();
    const auto positions = static_cast<std::size_t>(window.positions);
    const int m = window.largestNumber;
    JournalDraw draw;
    // A row's position cells and, after them, its draw number cell.
    std::array<std::string_view, kMaxPositions + 1> cells;
    const std::span<std::string_view> rowCells(cells.data(), positions + 1);

    auto groupsRow = [&](std::size_t row) {
        journal.rowCells(row, rowCells.first(positions));
        for (std::size_t p = 0; p < positions; ++p)
            if (!readGroupText(cells[p], m, draw.groups[p]))
                return false;
        return true;
    };
    auto numbersRow = [&](std::size_t row) {
        journal.rowCells(row, rowCells);
        if (!cells[positions].empty())
            return false;
        draw.drawn = 0;
        for (std::size_t p = 0; p < positions; ++p) {
            if (!readNumberText(cells[p], m, draw.numbers[p]))
                return false;
            draw.drawn |= NumberSet {1} << draw.numbers[p];
        }
        return true;
    };

    std::size_t row = 0;
    std::size_t nextLook = 0;
    progress.set(0, counts.rows);
    while (row < counts.rows) {
        if (row >= nextLook) {
            nextLook = row + kProgressStride;
            progress.set(row, counts.rows);
            if (progress.cancelled()) {
                counts.cancelled = true;
                return counts;
            }
        }
        if (row + 1 < counts.rows && groupsRow(row) && numbersRow(row + 1)) {
            ++counts.draws;
            onDraw(static_cast<const JournalDraw &>(draw));
            row += 2;
        } else {
            ++counts.skippedRows;
            ++row;
        }
    }
    progress.set(counts.rows, counts.rows);
    return counts;
}

} // namespace analysis
