#include "windows/journal_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "components/thi_string_table.h"
#include "windows/journal_export.h"
#include "windows/lottery_window.h"

namespace windows {

void fillJournalMenu(LotteryWindow &window, QMenu &menu)
{
    components::THIStringTable *table = window.table();

    QAction *copy = menu.addAction(
        QStringLiteral("Копировать"), table, &components::THIStringTable::copyRows);
    // The table handles the key itself; the menu only shows it.
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    copy->setShortcutVisibleInContextMenu(true);

    menu.addSeparator();
    addExportItems(window, menu);
}

} // namespace windows
