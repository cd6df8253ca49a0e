#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "tickets/tickets.h"

namespace windows {

struct JournalDraw;

/// What each ticket caught: against one draw every ticket, against all
/// draws every ticket and draw where it caught 2 numbers or more. It shows
/// the tickets and draws it is given in place.
class TicketHitsModel : public QAbstractTableModel
{
public:
    enum Column { DrawColumn, TicketColumn, TicketNumbers, CaughtCount, Caught, kColumns };

    explicit TicketHitsModel(QObject *parent);

    /// `oneDraw` is the draw every ticket is shown against, or kAllDraws for
    /// the `hits` given; nullptr tickets show nothing.
    void show(const std::vector<tickets::Ticket> *tickets, const std::vector<JournalDraw> *draws,
        int oneDraw, std::vector<tickets::TicketHit> hits);

    int rowCount(const QModelIndex &parent) const override;
    int columnCount(const QModelIndex &parent) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<tickets::Ticket> *m_tickets = nullptr;
    const std::vector<JournalDraw> *m_draws = nullptr;
    int m_oneDraw = -1;
    std::vector<tickets::TicketHit> m_hits;
};

} // namespace windows
