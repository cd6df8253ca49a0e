#include "windows/tickets_table_model.h"

namespace windows {

TicketsTableModel::TicketsTableModel(int ticketSize, QObject *parent)
    : QAbstractTableModel(parent)
    , m_ticketSize(ticketSize)
{ }

void TicketsTableModel::setTickets(const std::vector<tickets::Ticket> *shown)
{
    beginResetModel();
    m_tickets = shown;
    endResetModel();
}

int TicketsTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_tickets ? 0 : static_cast<int>(m_tickets->size());
}

int TicketsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_ticketSize;
}

QVariant TicketsTableModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    if (role != Qt::DisplayRole || !m_tickets)
        return {};
    const tickets::Ticket &ticket = (*m_tickets)[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    return column < ticket.size() ? QVariant(ticket[column]) : QVariant();
}

QVariant TicketsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    return orientation == Qt::Horizontal ? QString::fromUtf8("Число %1").arg(section + 1)
                                         : QString::number(section + 1);
}

} // namespace windows
