#pragma once

#include <QString>
#include <QWidget>

#include <cstddef>
#include <string>
#include <vector>

#include "tickets/tickets.h"
#include "windows/journal_draws.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;
class QVBoxLayout;

namespace windows {

class JournalWindow;
class TicketDrawsModel;
class TicketHitsModel;
class TicketMoneyEdit;
class TicketTallyModel;

/// "Проверка билетов": tickets, from the wheel window or from a file,
/// against one draw of the journal (the last at first) or against all of
/// them: what each ticket caught, and per match count how many tickets and
/// in how many draws. One per lottery window, owned by it, modeless.
class TicketCheckWindow : public QWidget
{
    Q_OBJECT

public:
    using Draw = JournalDraw;

    /// Opens the check window of `window` for its tickets so far, or none.
    static TicketCheckWindow *open(JournalWindow &window);
    /// Opens it for these tickets; `source` says where they came from.
    static TicketCheckWindow *open(
        JournalWindow &window, const std::vector<tickets::Ticket> &tickets, const QString &source);

    explicit TicketCheckWindow(JournalWindow &window);
    ~TicketCheckWindow() override;

    /// Checks these tickets from now on.
    void setTickets(std::vector<tickets::Ticket> tickets, const QString &source);
    /// "Открыть файл билетов…": asks for a file and reads its tickets.
    void openTicketFile();
    /// Reads the tickets of a file; false, with a message, when it gives
    /// none (then the tickets checked stay as they were).
    bool readTicketFile(const QString &path);
    /// Reads the journal's draws again and checks the tickets against the
    /// chosen draw, or all of them.
    void refresh();

    const std::vector<tickets::Ticket> &tickets() const { return m_tickets; }
    const std::vector<Draw> &draws() const { return m_draws; }

    QLabel *sourceLabel() const { return m_source; }
    QComboBox *drawBox() const { return m_drawBox; }
    QLabel *summary() const { return m_summary; }
    /// Per match count, from N down to 2: tickets and draws.
    QTableWidget *summaryTable() const { return m_summaryTable; }
    /// Against one draw, per ticket the numbers it caught; against all draws,
    /// per draw how many tickets matched each count, won and spent.
    QTableView *hitTable() const { return m_hits; }
    /// The lines of the ticket file passed over, with the reason.
    QTableWidget *skippedTable() const { return m_skipped; }
    QPushButton *openButton() const { return m_open; }
    /// The price of a ticket and the prizes, shared with the wheel window.
    TicketMoneyEdit *money() const { return m_money; }
    /// "Сохранить отчёт…": the figures shown, as CSV or XLSX.
    QPushButton *saveButton() const { return m_save; }
    /// "Шансы и таблица выигрышей…" of the tickets checked.
    QPushButton *worthButton() const { return m_worth; }
    /// Says that the journal changed after its draws were read.
    QLabel *staleNote() const { return m_stale; }

private:
    void createControls();
    void createSourceRow(QVBoxLayout &layout);
    void createDrawRow(QVBoxLayout &layout);
    void createResults(QVBoxLayout &layout);
    void createSkippedList(QVBoxLayout &layout);
    void check();
    void showSummary();
    void pricesChanged();
    void saveReport();
    void showSkipped(
        const std::vector<tickets::SkippedTicketLine> &skipped, const std::vector<QString> &lines);
    void showMessage(const QString &message, const QString &details = QString());

    JournalWindow &m_window;
    int m_ticketSize = 0;
    int m_largest = 0;
    std::vector<tickets::Ticket> m_tickets;
    std::vector<Draw> m_draws;
    QLabel *m_source = nullptr;
    QComboBox *m_drawBox = nullptr;
    QLabel *m_stale = nullptr;
    QLabel *m_summary = nullptr;
    QTableWidget *m_summaryTable = nullptr;
    QTableView *m_hits = nullptr;
    TicketHitsModel *m_hitsModel = nullptr;
    TicketDrawsModel *m_drawsModel = nullptr;
    TicketTallyModel *m_tallyModel = nullptr;
    TicketMoneyEdit *m_money = nullptr;
    int m_checked = kAllDraws; ///< the draw the figures shown are of
    QLabel *m_skippedTitle = nullptr;
    QTableWidget *m_skipped = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_worth = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace windows
