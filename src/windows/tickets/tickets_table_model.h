#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "tickets/tickets.h"

namespace windows {

/// Tickets as rows of numbers, a column per number of the ticket; rows are
/// numbered in the vertical header. It shows the tickets it is given in
/// place, so they must outlive it or be taken back with setTickets(nullptr).
class TicketsTableModel : public QAbstractTableModel
{
public:
    TicketsTableModel(int ticketSize, QObject *parent);

    void setTickets(const std::vector<tickets::Ticket> *shown);

    int rowCount(const QModelIndex &parent) const override;
    int columnCount(const QModelIndex &parent) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int m_ticketSize = 0;
    const std::vector<tickets::Ticket> *m_tickets = nullptr;
};

} // namespace windows
