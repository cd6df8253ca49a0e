#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "forecast/lottery_catalogue.h"
#include "journal/draw_journal.h"
#include "journal/journal_rows.h"

namespace analysis_test {

/// The catalogue row of a window, by the hexadecimal id of its class.
inline const forecast::LotteryWindowSpec &window(std::string_view id)
{
    return *forecast::findByWindowClass("TClassChildForm_" + std::string(id));
}

/// A journal with the window's configured columns and the given rows, each
/// written with "|" between cells for readability.
inline journal::DrawJournal journalOf(
    const forecast::LotteryWindowSpec &lottery, std::initializer_list<std::string_view> rows)
{
    journal::DrawJournal journal;
    journal.setColumns(journal::journalRowsFor(lottery.positions).columns);
    for (const std::string_view row : rows) {
        std::string text(row);
        for (char &c : text)
            if (c == '|')
                c = '\t';
        journal.addRow(text);
    }
    return journal;
}

/// A "5 из 36" exclusion window's journal of three draws:
///   7 8 3 4 5, then 16 17 1 2 3, then 31 5 6 7 8.
inline journal::DrawJournal threeExclusionDraws()
{
    return journalOf(window("15CD5BC"),
        {
            "6-16-26-36|7-17-27|8-18-28|9-19-29|10-20-30|1",
            "7|8|3|4|5",
            "1-11-21-31|2-12-22-32|8-18-28|9-19-29|10-20-30|2",
            "16|17|1|2|3",
            "6-16-26-36|2-12-22-32|3-13-23-33|4-14-24-34|5-15-25-35|3",
            "31|5|6|7|8",
        });
}

} // namespace analysis_test
