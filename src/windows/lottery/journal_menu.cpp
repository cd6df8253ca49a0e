#include "windows/journal_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>

#include "components/thi_string_table.h"
#include "windows/draw_import.h"
#include "windows/forecast_check_window.h"
#include "windows/journal_export.h"
#include "windows/journal_window.h"
#include "windows/number_statistics_window.h"
#include "windows/ticket_check_window.h"
#include "windows/wheel_window.h"

namespace windows {

void addJournalMenu(JournalWindow &window)
{
    components::THIStringTable *table = window.table();
    table->setContextMenuFiller(
        [&window](QMenu &menu) { fillJournalMenu(window, menu); }, journalMenuHint());
    table->setAccessibleDescription(
        table->accessibleDescription() + QLatin1Char(' ') + journalMenuHint());
}

// Every item has an underlined key of its own within the menu, so that
// Shift+F10 and one letter reach it.
void fillJournalMenu(JournalWindow &window, QMenu &menu)
{
    components::THIStringTable *table = window.table();

    QAction *copy = menu.addAction(
        QStringLiteral("&Копировать"), table, &components::THIStringTable::copyRows);
    // The table handles the key itself; the menu only shows it.
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    copy->setShortcutVisibleInContextMenu(true);

    menu.addSeparator();
    menu.addAction(QStringLiteral("&Импорт тиражей…"), [&window] { importDraws(window); });
    menu.addAction(
        QStringLiteral("&Вставить тиражи из буфера обмена"), [&window] { pasteDraws(window); });
    menu.addAction(
        QStringLiteral("&Проверка прогноза…"), [&window] { ForecastCheckWindow::open(window); });
    menu.addAction(QStringLiteral("&Статистика номеров…"),
        [&window] { NumberStatisticsWindow::open(window); });

    menu.addSeparator();
    menu.addAction(QStringLiteral("Составить &билеты…"), [&window] { WheelWindow::open(window); });
    menu.addAction(
        QStringLiteral("Проверка биле&тов…"), [&window] { TicketCheckWindow::open(window); });

    menu.addSeparator();
    addExportItems(window, menu);
}

QString journalMenuHint()
{
    return QStringLiteral(
        "Правая кнопка мыши или Shift+F10 — меню журнала: импорт тиражей "
        "из файла или из буфера обмена, проверка прогноза, статистика номеров, экспорт и печать");
}

} // namespace windows
