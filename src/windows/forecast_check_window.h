#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

namespace analysis {
struct ForecastCheck;
}

namespace components {
class BarChart;
}

namespace windows {

class LotteryWindow;

/// "Проверка прогноза": how often the groups a lottery window showed after
/// each draw of its journal caught the numbers of the next draw, per position
/// and over the whole draw, against chance; a table, a chart and a CSV report.
/// One per lottery window, owned by it, built on first use, modeless.
class ForecastCheckWindow : public QWidget
{
    Q_OBJECT

public:
    /// Checks the journal of `window` and shows the result in its check
    /// window. A journal that allows no check gets a message and nothing
    /// opens. Returns the window shown, or nullptr.
    static ForecastCheckWindow *open(LotteryWindow &window);

    explicit ForecastCheckWindow(LotteryWindow &window);
    ~ForecastCheckWindow() override;

    /// The check shown.
    const analysis::ForecastCheck &check() const { return *m_check; }

    QTableWidget *table() const { return m_table; }
    components::BarChart *chart() const { return m_chart; }
    QPushButton *refreshButton() const { return m_refresh; }
    QPushButton *saveButton() const { return m_save; }
    /// Says that the journal changed after the check.
    QLabel *staleNote() const { return m_stale; }

    /// Checks the journal again; false (with a message) when it allows no check.
    bool refresh();
    /// "Сохранить отчёт…": the figures shown, as a CSV file.
    void saveReport();

private:
    void createControls();
    void connectJournal();
    void showCheck(std::unique_ptr<analysis::ForecastCheck> check);
    void fillTable();
    void fillChart();

    LotteryWindow &m_window;
    std::unique_ptr<analysis::ForecastCheck> m_check;
    QLabel *m_summary = nullptr;
    QLabel *m_stale = nullptr;
    QTableWidget *m_table = nullptr;
    components::BarChart *m_chart = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace windows
