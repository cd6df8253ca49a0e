#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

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
    /// The groups row's draw number cell, as the journal holds it.
    std::string_view drawNumber;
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

/// A draw number cell's value: digits only, leading zeros aside, at most
/// as many as an archive writes (kArchiveNumberDigits). False for any other
/// text. Read for every draw of a check, so in one pass.
inline bool readDrawNumber(std::string_view cell, std::uint64_t &value)
{
    constexpr std::size_t kMostDigits = 18;
    if (cell.empty())
        return false;
    std::uint64_t number = 0;
    std::size_t digits = 0;
    for (const char c : cell) {
        const auto digit = static_cast<unsigned>(c - '0');
        if (digit > 9)
            return false;
        digits += static_cast<std::size_t>(number != 0 || digit != 0);
        number = number * 10 + digit; // past 18 digits refused below, whatever it holds
    }
    if (digits > kMostDigits)
        return false;
    value = number;
    return true;
}

/// Reads the draws of a journal, a pair of rows at a time. A numbers row
/// holds N numbers and, as "Добавить" leaves it, an empty draw number cell:
/// in the "Мини" window a group is one number too, and without that a single
/// stray row would pair every later numbers row with the groups row after it.
class JournalDrawReader
{
public:
    JournalDrawReader(
        const journal::DrawJournal &journal, const forecast::LotteryWindowSpec &window)
        : m_journal(journal)
        , m_positions(static_cast<std::size_t>(window.positions))
        , m_largest(window.largestNumber)
    { }

    /// Whether `row` is a groups row directly followed by its numbers row;
    /// if so, `draw` holds them.
    bool read(std::size_t row, JournalDraw &draw)
    {
        if (row + 1 >= m_journal.rowCount() || !groupsRow(row, draw) || !numbersRow(row + 1, draw))
            return false;
        draw.row = row;
        return true;
    }

private:
    bool groupsRow(std::size_t row, JournalDraw &draw)
    {
        // The draw number cell in the same pass over the row.
        const std::span<std::string_view> cells(m_cells.data(), m_positions + 1);
        m_journal.rowCells(row, cells);
        for (std::size_t p = 0; p < m_positions; ++p)
            if (!readGroupText(m_cells[p], m_largest, draw.groups[p]))
                return false;
        draw.drawNumber = m_cells[m_positions];
        return true;
    }
    bool numbersRow(std::size_t row, JournalDraw &draw)
    {
        const std::span<std::string_view> cells(m_cells.data(), m_positions + 1);
        m_journal.rowCells(row, cells);
        if (!m_cells[m_positions].empty())
            return false;
        draw.drawn = 0;
        for (std::size_t p = 0; p < m_positions; ++p) {
            if (!readNumberText(m_cells[p], m_largest, draw.numbers[p]))
                return false;
            draw.drawn |= NumberSet {1} << draw.numbers[p];
        }
        return true;
    }

    const journal::DrawJournal &m_journal;
    std::size_t m_positions;
    int m_largest;
    // A row's position cells and, after them, its draw number cell.
    std::array<std::string_view, kMaxPositions + 1> m_cells;
};

/// Walks the journal's draws in the order of its rows, calling
/// `onDraw(const JournalDraw &)` for each. A row that does not start a pair
/// (a groups row directly followed by a numbers row) is skipped and counted.
template<class OnDraw>
ScanCounts scanJournalDraws(const journal::DrawJournal &journal,
    const forecast::LotteryWindowSpec &window, Progress &progress, OnDraw &&onDraw)
{
    ScanCounts counts;
    counts.rows = journal.rowCount();
    JournalDrawReader reader(journal, window);
    JournalDraw draw;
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
        if (reader.read(row, draw)) {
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

/// The order in which a scan took the draws.
struct OrderedScan : ScanCounts
{
    /// Every draw has a draw number, and the draws were taken by it (draws
    /// of the same number in the order of their rows).
    bool byDrawNumber = false;
    /// The rows of the journal stand in another order than their numbers.
    bool reordered = false;
};

/// Walks the journal's draws oldest first: by their draw numbers where every
/// draw has one (an import appends draws after a draw typed by hand, and
/// the journal's rows then stand out of order), else in the order of the
/// rows. The journal itself is not changed. Draws in order take one pass;
/// otherwise `restart()` is called and the draws are walked again by
/// number, so `onDraw` must start afresh there.
template<class Restart, class OnDraw>
OrderedScan scanDrawsInNumberOrder(const journal::DrawJournal &journal,
    const forecast::LotteryWindowSpec &window, Progress &progress, Restart &&restart,
    OnDraw &&onDraw)
{
    struct Key
    {
        std::uint64_t number;
        std::size_t row;
    };
    // Keys are kept only once the numbers stop rising: a journal in order,
    // the usual case, takes one pass and no memory beyond it.
    std::vector<Key> keys;
    std::uint64_t last = 0;
    bool numbered = true;
    bool ascending = true;
    std::size_t seen = 0;
    auto keysBefore = [&](std::size_t endRow) {
        JournalDrawReader earlier(journal, window);
        JournalDraw draw;
        std::uint64_t number = 0;
        keys.reserve(journal.rowCount() / 2);
        for (std::size_t row = 0; row < endRow;) {
            if (earlier.read(row, draw)) {
                readDrawNumber(draw.drawNumber, number);
                keys.push_back({number, row});
                row += 2;
            } else {
                ++row;
            }
        }
    };
    OrderedScan scan;
    static_cast<ScanCounts &>(scan)
        = scanJournalDraws(journal, window, progress, [&](const JournalDraw &draw) {
              std::uint64_t number = 0;
              if (numbered && readDrawNumber(draw.drawNumber, number)) {
                  if (ascending && seen > 0 && number < last) {
                      ascending = false;
                      keysBefore(draw.row);
                  }
                  if (!ascending)
                      keys.push_back({number, draw.row});
                  last = number;
                  ++seen;
              } else if (numbered) {
                  numbered = false;
                  keys = {};
              }
              onDraw(draw);
          });
    scan.byDrawNumber = numbered && scan.draws > 0 && !scan.cancelled;
    if (!scan.byDrawNumber || ascending)
        return scan;

    scan.reordered = true;
    std::stable_sort(
        keys.begin(), keys.end(), [](const Key &a, const Key &b) { return a.number < b.number; });
    restart();
    JournalDrawReader reader(journal, window);
    JournalDraw draw;
    progress.set(0, keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i % kProgressStride == 0) {
            progress.set(i, keys.size());
            if (progress.cancelled()) {
                scan.cancelled = true;
                return scan;
            }
        }
        reader.read(keys[i].row, draw);
        onDraw(static_cast<const JournalDraw &>(draw));
    }
    progress.set(keys.size(), keys.size());
    return scan;
}

} // namespace analysis
