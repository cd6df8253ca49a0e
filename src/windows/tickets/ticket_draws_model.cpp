#include "windows/ticket_draws_model.h"

#include "windows/journal_draws.h"
#include "windows/ticket_check_wording.h"
#include "windows/ticket_texts.h"

namespace windows {

TicketDrawsModel::TicketDrawsModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

void TicketDrawsModel::show(const std::vector<JournalDraw> *draws)
{
    beginResetModel();
    m_draws = draws;
    endResetModel();
}

int TicketDrawsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_draws || m_draws->empty() ? 0
                                                            : static_cast<int>(m_draws->size()) + 1;
}

QVariant TicketDrawsModel::data(const QModelIndex &index, int role) const
{
    if (!m_draws || index.row() < 0 || (role != Qt::DisplayRole && role != Qt::UserRole))
        return {};
    if (index.row() == 0)
        return role == Qt::UserRole
            ? QVariant(kAllDraws)
            : QVariant(
                QString::fromUtf8("все тиражи журнала (%1)").arg(groupedCount(m_draws->size())));
    const std::size_t draw = m_draws->size() - static_cast<std::size_t>(index.row());
    if (role == Qt::UserRole)
        return static_cast<int>(draw);
    const JournalDraw &shown = (*m_draws)[draw];
    const QString number = shown.number.isEmpty() ? QString::number(draw + 1)
                                                  : QString::fromUtf8("№ %1").arg(shown.number);
    return QString::fromUtf8("тираж %1: %2").arg(number, numbersText(shown.numbers));
}

} // namespace windows
