#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "tickets/tickets.h"

namespace windows {

struct JournalDraw;

/// What each ticket caught in one draw, a row per ticket, worked out as it
/// is shown: a million tickets cost no more than their numbers. It shows the
/// tickets and draws it is given in place.
class TicketHitsModel : public QAbstractTableModel
{
public:
    enum Column { DrawColumn, TicketColumn, TicketNumbers, CaughtCount, Caught, kColumns };

    explicit TicketHitsModel(QObject *parent);

    /// Every ticket against draw `draw` of `draws`; nullptr tickets show nothing.
    void show(const std::vector<tickets::Ticket> *tickets, const std::vector<JournalDraw> *draws,
        std::size_t draw);

    int rowCount(const QModelIndex &parent) const override;
    int columnCount(const QModelIndex &parent) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<tickets::Ticket> *m_tickets = nullptr;
    const std::vector<JournalDraw> *m_draws = nullptr;
    std::size_t m_draw = 0;
};

} // namespace windows
