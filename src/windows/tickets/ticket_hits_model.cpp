#include "windows/ticket_hits_model.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "windows/journal_draws.h"
#include "windows/ticket_check_wording.h"

namespace windows {

TicketHitsModel::TicketHitsModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_oneDraw(kAllDraws)
{ }

void TicketHitsModel::show(const std::vector<tickets::Ticket> *tickets,
    const std::vector<JournalDraw> *draws, int oneDraw, std::vector<tickets::TicketHit> hits)
{
    beginResetModel();
    m_tickets = tickets;
    m_draws = draws;
    m_oneDraw = oneDraw;
    m_hits = std::move(hits);
    endResetModel();
}

int TicketHitsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_tickets)
        return 0;
    return static_cast<int>(m_oneDraw == kAllDraws ? m_hits.size() : m_tickets->size());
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
    const auto row = static_cast<std::size_t>(index.row());
    std::size_t ticket = row;
    std::size_t draw = static_cast<std::size_t>(m_oneDraw);
    std::vector<int> caught;
    if (m_oneDraw == kAllDraws) {
        ticket = m_hits[row].ticket;
        draw = m_hits[row].draw;
        caught = m_hits[row].caught;
    } else {
        const std::vector<int> &drawn = (*m_draws)[draw].numbers;
        const tickets::Ticket &numbers = (*m_tickets)[ticket];
        std::set_intersection(
            numbers.begin(), numbers.end(), drawn.begin(), drawn.end(), std::back_inserter(caught));
    }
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
