#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <vector>

#include "tickets/ticket_worth.h"

namespace windows {

struct JournalDraw;

/// The ticket check against every draw of the journal, a row per draw: how
/// many tickets matched N, N − 1, …, 2 numbers, and at the sums entered what
/// they won against what they cost. It shows the draws it is given in place.
class TicketTallyModel : public QAbstractTableModel
{
public:
    explicit TicketTallyModel(QObject *parent);

    /// Shows `tally` of `ticketCount` tickets over `draws`; nullptr shows none.
    void show(const std::vector<JournalDraw> *draws, tickets::TicketTally tally,
        std::uint64_t ticketCount, const tickets::Prizes &prizes);
    /// Works the sums out again at other prices.
    void setPrizes(const tickets::Prizes &prizes);

    const tickets::TicketTally &tally() const { return m_tally; }

    int rowCount(const QModelIndex &parent) const override;
    int columnCount(const QModelIndex &parent) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant cell(std::size_t draw, int column) const;

    const std::vector<JournalDraw> *m_draws = nullptr;
    tickets::TicketTally m_tally;
    std::uint64_t m_ticketCount = 0;
    tickets::Prizes m_prizes;
};

} // namespace windows
