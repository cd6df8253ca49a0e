#pragma once

#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

#include "tickets/tickets.h"
#include "windows/wheel_run.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace windows {

class JournalWindow;
class TicketMoneyEdit;
class TicketOutput;
class TicketsTableModel;

/// "Составить билеты": turns a pool of numbers, at first what the lottery
/// window shows, into tickets of the lottery's size with a guarantee
/// "t если p", or into every combination of the pool. The tickets are shown
/// only once the guarantee has been checked over every p numbers of the
/// pool. One per lottery window, owned by it, modeless.
class WheelWindow : public QWidget
{
    Q_OBJECT

public:
    /// The wheel window of `window`, its pool set afresh from what the
    /// window shows now; raised if it is already open.
    static WheelWindow *open(JournalWindow &window);

    explicit WheelWindow(JournalWindow &window);
    ~WheelWindow() override;

    /// The numbers ticked, ascending.
    std::vector<int> pool() const;
    /// Ticks exactly these numbers (key numbers among them stay keys).
    void setPool(const std::vector<int> &numbers);
    /// The key numbers, in every ticket, ascending.
    std::vector<int> keys() const;
    /// Makes exactly these numbers keys, ticking them.
    void setKeys(const std::vector<int> &numbers);
    /// While pressed, a click on a number makes it a key number or a plain one again.
    QPushButton *keyModeButton() const { return m_keyMode; }
    /// Ticks what the lottery window shows now: the numbers of its groups, or
    /// in an exclusion window every number it does not exclude.
    void takeShownNumbers();
    /// Ticks the pool this window had last time, in this run or an earlier
    /// one; false when none is remembered.
    bool takeRememberedPool();

    /// The button of `number` in the pool's grid.
    QAbstractButton *numberButton(int number) const;
    QLabel *poolSize() const { return m_poolSize; }
    QComboBox *guaranteeBox() const { return m_guarantee; }
    QPushButton *makeButton() const { return m_make; }
    QLabel *summary() const { return m_summary; }
    /// Says that the pool or the guarantee changed after the tickets were
    /// made; meanwhile nothing acts on those tickets.
    QLabel *staleNote() const { return m_stale; }
    QTableView *ticketTable() const { return m_table; }
    QPushButton *checkButton() const { return m_check; }
    /// The price of a ticket and the prizes, remembered per lottery.
    TicketMoneyEdit *money() const { return m_money; }
    /// What the tickets cost and, with prizes, return on average per draw.
    QLabel *cost() const { return m_cost; }
    /// "Шансы и таблица выигрышей…" of the tickets shown.
    QPushButton *worthButton() const { return m_worth; }

    /// The tickets shown, each ascending.
    const std::vector<tickets::Ticket> &tickets() const { return m_tickets; }

    /// "Составить билеты": false, with a message where one is due, when no
    /// tickets came (then those shown stay as they were).
    bool makeTickets();

private:
    void createControls();
    void createPoolGrid();
    void createPoolButtons(QVBoxLayout &layout);
    void createGuaranteeRow(QVBoxLayout &layout);
    void createResult();
    void createButtons();
    void numberToggled(int number);
    void showKey(int number);
    void poolChanged();
    void choiceChanged();
    void showCost();
    void showWorth();
    void rememberChoice() const;
    void fillGuarantees();
    WheelRequest request() const;
    void showMade(const MadeWheel &made);
    TicketOutput output() const;
    void checkTickets();
    void showMessage(const QString &message);

    JournalWindow &m_window;
    int m_ticketSize = 0;
    int m_largest = 0;
    QString m_lottery; ///< the key its choices are remembered under
    int m_guaranteeKept = -1; ///< the guarantee chosen last time, until the box offers it
    bool m_remembering = false; ///< on once the window is built
    std::vector<QAbstractButton *> m_numbers; // index number - 1
    std::vector<bool> m_keys; // index number - 1
    QPushButton *m_keyMode = nullptr;
    QLabel *m_poolSize = nullptr;
    QComboBox *m_guarantee = nullptr;
    QPushButton *m_make = nullptr;
    QLabel *m_summary = nullptr;
    QLabel *m_stale = nullptr;
    QLabel *m_cost = nullptr;
    TicketMoneyEdit *m_money = nullptr;
    QTableView *m_table = nullptr;
    TicketsTableModel *m_model = nullptr;
    QPushButton *m_check = nullptr;
    QPushButton *m_worth = nullptr;
    std::vector<QPushButton *> m_outputs; // enabled once there are tickets
    std::vector<tickets::Ticket> m_tickets;
    std::optional<WheelRequest> m_madeFor; ///< what the tickets shown were made for
};

} // namespace windows
