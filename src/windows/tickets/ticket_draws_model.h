#pragma once

#include <QAbstractListModel>

#include <vector>

namespace windows {

struct JournalDraw;

/// The choices of the ticket check's draw box: all draws, then every draw,
/// newest first; Qt::UserRole gives the draw's index, or kAllDraws. A
/// journal may hold a million draws: the texts are made when shown.
class TicketDrawsModel : public QAbstractListModel
{
public:
    explicit TicketDrawsModel(QObject *parent);

    /// Shows these draws in place; nullptr shows none.
    void show(const std::vector<JournalDraw> *draws);

    int rowCount(const QModelIndex &parent) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const std::vector<JournalDraw> *m_draws = nullptr;
};

} // namespace windows
