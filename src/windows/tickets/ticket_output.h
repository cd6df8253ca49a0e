#pragma once

#include <QString>

#include <vector>

#include "tickets/tickets.h"

class QWidget;

namespace journal {
class DrawJournal;
}

namespace windows {

/// What the wheel window does with the tickets it shows: a text file that
/// "Проверка билетов…" reads back, the clipboard, CSV, XLSX, the print
/// preview and PDF, each written as the journal's own exports are. A failed
/// write is told over `owner`, the old file kept.
class TicketOutput
{
public:
    TicketOutput(QWidget *owner, const std::vector<tickets::Ticket> &tickets, int ticketSize);

    void saveText() const;
    void copy() const;
    void exportCsv() const;
    void exportXlsx() const;
    /// True once the PDF is written.
    bool savePdf() const;
    void print() const;

    /// The tickets as a journal: a column per number, a row per ticket.
    journal::DrawJournal asJournal() const;
    /// One ticket per line (CR LF), numbers apart by `separator`.
    QString asText(char separator) const;

private:
    void showMessage(const QString &message) const;

    QWidget *m_owner = nullptr;
    const std::vector<tickets::Ticket> &m_tickets;
    int m_ticketSize = 0;
};

} // namespace windows
