#pragma once

#include <string_view>

#include "forecast/win1251_literal.h"

namespace journal {

/// A lottery window's configured journal columns and its two row masks, by
/// number of positions. The window's "Добавить" and the draw archive import
/// both fill the journal from here.
struct JournalRows
{
    int positions;
    forecast::Win1251Literal<48> columns;
    std::string_view groupsMask; ///< result labels 1..N, then the draw number box
    std::string_view numbersMask; ///< entry boxes 1..N
};

inline constexpr JournalRows kJournalRows[] = {
    {5, "1\r\n2\r\n3\r\n4\r\n5\r\nТираж№", "%1\t%2\t%3\t%4\t%5\t%6", "%1\t%2\t%3\t%4\t%5"},
    {6, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nтираж№", "%1\t%2\t%3\t%4\t%5\t%6\t%7",
        "%1\t%2\t%3\t%4\t%5\t%6"},
};

/// The rows of a window with 5 or 6 positions.
constexpr const JournalRows &journalRowsFor(int positions)
{
    return positions == 5 ? kJournalRows[0] : kJournalRows[1];
}

} // namespace journal
