#pragma once

#include <QString>
#include <QWidget>

#include <vector>

#include "tickets/ticket_worth.h"

class QLineEdit;

namespace windows {

/// The price of a ticket and the prize for each match count, typed by the
/// player and remembered per lottery (prizes change and differ by lottery;
/// none is built in). A sum that is not one (not a number, negative, over
/// 10⁹ ₽) is told in a message and the last good one comes back. The boxes
/// of one lottery open at once show the same sums.
class TicketMoneyEdit : public QWidget
{
    Q_OBJECT

public:
    /// For tickets of `ticketSize` numbers in the lottery kept under `lottery`.
    TicketMoneyEdit(const QString &lottery, int ticketSize, QWidget *parent);
    ~TicketMoneyEdit() override;

    /// What is entered now; a price of 0 when none is.
    const tickets::Prizes &prizes() const { return m_prizes; }

    QLineEdit *priceEdit() const { return m_price; }
    /// The prize edit for m matched numbers, 2..ticket size.
    QLineEdit *prizeEdit(int matched) const;

signals:
    /// The price or a prize changed to another good sum.
    void changed();

private:
    void take(QLineEdit *edit, int matched);
    void load();
    void showSums(const TicketMoneyEdit &from);

    QString m_lottery;
    int m_ticketSize = 0;
    QLineEdit *m_price = nullptr;
    std::vector<QLineEdit *> m_prizeEdits; ///< index m - 2
    tickets::Prizes m_prizes;
    std::vector<QString> m_good; ///< the last good text, index 0 the price, m - 1 a prize
};

} // namespace windows
