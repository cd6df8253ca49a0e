#include "windows/ticket_tally_model.h"

#include <utility>

#include "windows/journal_draws.h"
#include "windows/ticket_money_wording.h"

namespace windows {
namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TicketTallyModel::TicketTallyModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

void TicketTallyModel::show(const std::vector<JournalDraw> *draws, tickets::TicketTally tally,
    std::uint64_t ticketCount, const tickets::Prizes &prizes)
{
    beginResetModel();
    m_draws = draws;
    m_tally = std::move(tally);
    m_ticketCount = ticketCount;
    m_prizes = prizes;
    endResetModel();
}

void TicketTallyModel::setPrizes(const tickets::Prizes &prizes)
{
    m_prizes = prizes;
    if (rowCount({}) > 0)
        emit dataChanged(index(0, 0), index(rowCount({}) - 1, columnCount({}) - 1));
}

int TicketTallyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_draws ? 0 : static_cast<int>(m_tally.draws);
}

int TicketTallyModel::columnCount(const QModelIndex &parent) const
{
    // The draw, the match counts from N down to 2, won and spent.
    return parent.isValid() || m_tally.ticketSize < 2 ? 0 : m_tally.ticketSize + 2;
}

QVariant TicketTallyModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole || !m_draws)
        return {};
    return cell(static_cast<std::size_t>(index.row()), index.column());
}

QVariant TicketTallyModel::cell(std::size_t draw, int column) const
{
    const int size = m_tally.ticketSize;
    if (column == 0) {
        const QString &number = (*m_draws)[draw].number;
        return number.isEmpty() ? QString::number(draw + 1) : number;
    }
    if (column <= size - 1)
        return static_cast<qulonglong>(m_tally.tickets(draw, size + 1 - column));
    if (column == size) {
        if (!m_prizes.any())
            return text("—");
        const std::optional<tickets::Kopecks> won = tickets::drawWinnings(m_tally, draw, m_prizes);
        return won ? rublesText(*won) : QVariant();
    }
    if (m_prizes.price == 0)
        return text("—");
    const std::optional<tickets::Kopecks> spent = tickets::totalCost(m_ticketCount, m_prizes.price);
    return spent ? rublesText(*spent) : QVariant();
}

QVariant TicketTallyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    const int size = m_tally.ticketSize;
    if (section == 0)
        return text("Тираж №");
    if (section <= size - 1)
        return text("Угадали %1").arg(size + 1 - section);
    return section == size ? text("Выиграно") : text("Потрачено");
}

} // namespace windows
