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

} // namespace analysis_test
