#include "windows/ticket_hits_model.h"

#include <algorithm>
#include <iterator>

#include "windows/journal_draws.h"
#include "windows/ticket_check_wording.h"

namespace windows {

TicketHitsModel::TicketHitsModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

void TicketHitsModel::show(const std::vector<tickets::Ticket> *tickets,
    const std::vector<JournalDraw> *draws, std::size_t draw)
{
    beginResetModel();
    m_tickets = draws ? tickets : nullptr;
    m_draws = draws;
    m_draw = draw;
    endResetModel();
}

int TicketHitsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_tickets)
        return 0;
    return static_cast<int>(m_tickets->size());
}

int TicketHitsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant TicketHitsModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return index.column() == TicketNumbers || index.column() == Caught
            ? QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter)
            : QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const auto ticket = static_cast<std::size_t>(index.row());
    const std::size_t draw = m_draw;
    const std::vector<int> &drawn = (*m_draws)[draw].numbers;
    const tickets::Ticket &numbers = (*m_tickets)[ticket];
    std::vector<int> caught;
    std::set_intersection(
        numbers.begin(), numbers.end(), drawn.begin(), drawn.end(), std::back_inserter(caught));
    switch (index.column()) {
    case DrawColumn:
        return (*m_draws)[draw].number;
    case TicketColumn:
        return static_cast<qulonglong>(ticket + 1);
    case TicketNumbers:
        return numbersText((*m_tickets)[ticket]);
    case CaughtCount:
        return static_cast<int>(caught.size());
    case Caught:
        return numbersText(caught);
    default:
        return {};
    }
}

QVariant TicketHitsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    static const char *const captions[kColumns]
        = {"Тираж №", "Билет", "Числа билета", "Угадано", "Угаданные числа"};
    return QString::fromUtf8(captions[section]);
}

} // namespace windows
