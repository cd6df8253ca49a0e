#pragma once

#include <algorithm>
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
    std::size_t row = 0; ///< the groups row, 0-based; the numbers row follows it
};

/// readNumberText for texts other than one or two digits.
bool readOtherNumberText(std::string_view text, int largestNumber, int &number);

/// How many numbers a set holds. Written out rather than std::popcount: the
/// program is built for every 64-bit PC, where that is a library call per
/// set, and the check counts several sets per draw.
constexpr int countNumbers(NumberSet set)
{
    set -= (set >> 1) & 0x5555555555555555U;
    set = (set & 0x3333333333333333U) + ((set >> 2) & 0x3333333333333333U);
    set = (set + (set >> 4)) & 0x0F0F0F0F0F0F0F0FU;
    return static_cast<int>((set * 0x0101010101010101U) >> 56);
}

/// A group text: numbers joined by "-" ("26-6-16"), or empty for nothing
/// shown. Members outside 1..M can catch nothing and are left out. False for
/// any other text ("Label", blanks, "1--2").
inline bool readGroupText(std::string_view text, int largestNumber, NumberSet &group)
{
    // The journal's widest work reads a group cell per position of every
    // row, so this is one tight pass: a member is a run of digits, members
    // are joined by single "-". Members of one digit and of two come mixed
    // with no pattern, so the second digit is taken without a branch.
    group = 0;
    const char *c = text.data();
    const char *const end = c + text.size();
    const auto largest = static_cast<unsigned>(largestNumber);
    while (c != end) {
        const auto first = static_cast<unsigned>(*c - '0');
        if (first > 9)
            return false;
        unsigned value = first;
        ++c;
        if (c != end) {
            // Arithmetic rather than a choice, so that no branch guesses.
            const auto second = static_cast<unsigned>(*c - '0');
            const auto two = static_cast<unsigned>(second <= 9);
            value += two * (value * 9 + second);
            c += two;
            // Longer members are rare; past M they catch nothing, and
            // capping the value keeps it from overflowing.
            for (unsigned digit = 0; c != end && (digit = static_cast<unsigned>(*c - '0')) <= 9;
                 ++c)
                value = std::min(value * 10 + digit, largest + 1);
        }
        if (value - 1 < largest)
            group |= NumberSet {1} << value;
        if (c == end)
            break;
        if (*c != '-' || ++c == end)
            return false;
    }
    return true;
}

/// A number cell: TextToInteger gives 1..M, and the text is not a group of
/// several numbers ("1-11-21" reads as 1 but is a groups cell).
inline bool readNumberText(std::string_view text, int largestNumber, int &number)
{
    // One or two digits, as "Добавить" writes them, read here at once; any
    // other text goes the whole way.
    if (text.size() == 1 || text.size() == 2) {
        const auto first = static_cast<unsigned>(text[0] - '0');
        const auto second = text.size() == 2 ? static_cast<unsigned>(text[1] - '0') : 0U;
        if (first <= 9 && second <= 9) {
            const unsigned value = text.size() == 2 ? first * 10 + second : first;
            if (value < 1 || value > static_cast<unsigned>(largestNumber))
                return false;
            number = static_cast<int>(value);
            return true;
        }
    }
    return readOtherNumberText(text, largestNumber, number);
}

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
            draw.row = row;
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
