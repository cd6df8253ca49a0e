#pragma once

#include <QWidget>

#include <optional>
#include <vector>

#include "tickets/ticket_worth.h"

class QLabel;
class QTableWidget;

namespace windows {

/// "Шансы и таблица выигрышей": what a set of tickets is worth in its
/// lottery. The odds of each match count over all draws (counted exactly
/// where the work fits, else simulated and said so) beside the same for as
/// many tickets chosen at random, and the win table: for every count of
/// the pool's numbers drawn, the best match of the tickets and how many
/// tickets match each count. One per ticket window, owned by it, modeless.
class TicketWorthWindow : public QWidget
{
    Q_OBJECT

public:
    /// What the figures are for: the tickets, their pool (empty: the union
    /// of their numbers), key numbers, and the win table's row that a
    /// guarantee names, if any.
    struct Subject
    {
        std::vector<tickets::Ticket> tickets;
        std::vector<int> pool;
        std::vector<int> keys;
        std::optional<tickets::WinTableRow> promised; ///< keysDrawn and othersDrawn only
    };

    /// Works the figures out (off the window's thread, with "Отмена") and
    /// shows them in the worth window of `owner`; nullptr, with a message
    /// where one is due, when nothing came of it.
    static TicketWorthWindow *open(
        QWidget &owner, tickets::Lottery lottery, const Subject &subject);

    QLabel *summary() const { return m_summary; }
    /// Per match count from N down to 2: these tickets, random ones, expected.
    QTableWidget *oddsTable() const { return m_odds; }
    /// Per count of the pool's numbers drawn.
    QTableWidget *winTable() const { return m_winTable; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TicketWorthWindow(QWidget &owner, tickets::Lottery lottery);

    void showFigures(const tickets::TicketWorth &worth, const Subject &subject);
    void fillOdds(const tickets::TicketWorth &worth);
    void fillWinTable(const tickets::TicketWorth &worth, const Subject &subject);
    void widenToFigures();

    tickets::Lottery m_lottery;
    QLabel *m_summary = nullptr;
    QTableWidget *m_odds = nullptr;
    QTableWidget *m_winTable = nullptr;
};

} // namespace windows
