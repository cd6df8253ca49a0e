#pragma once

#include <QAction>
#include <QMenu>

#include "components/thi_string_table.h"
#include "windows/lottery_window.h"

namespace ticket_test {

/// Chooses the journal menu's item that reads `text` (its underlined key
/// aside); false when there is none.
inline bool chooseMenuItem(const windows::LotteryWindow &window, const QString &text)
{
    for (QAction *action : window.table()->contextMenu()->actions()) {
        if (QString(action->text()).remove(QLatin1Char('&')) == text) {
            action->trigger();
            return true;
        }
    }
    return false;
}

} // namespace ticket_test
