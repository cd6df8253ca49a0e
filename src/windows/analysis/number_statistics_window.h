#pragma once

#include <memory>

#include "windows/analysis_window.h"

class QComboBox;
class QSortFilterProxyModel;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QTimer;

namespace analysis {
struct NumberStatistics;
}

namespace components {
class BarChart;
}

namespace windows {

class JournalWindow;

/// "Статистика номеров": for every number of a lottery window's lottery, how
/// often its journal's draws held it, how many draws ago it last came, and
/// how often among the last K draws; a sortable table, a bar chart against
/// what chance expects, and a CSV report.
class NumberStatisticsWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    /// K when the window first opens.
    static constexpr int kInitialRecentDraws = 10;

    /// Counts the journal of `window` and shows the figures in its statistics
    /// window. A journal without draws gets a message and nothing opens.
    /// Returns the window shown, or nullptr.
    static NumberStatisticsWindow *open(JournalWindow &window);

    explicit NumberStatisticsWindow(JournalWindow &window);
    ~NumberStatisticsWindow() override;

    const analysis::NumberStatistics &statistics() const { return *m_statistics; }

    /// The view sorts through a proxy; model() is the proxy.
    QTableView *table() const { return m_table; }
    QSpinBox *recentBox() const { return m_recent; }
    /// The table's order, a column and a direction, for the keyboard.
    QComboBox *orderBox() const { return m_order; }
    components::BarChart *chart() const { return m_chart; }

    /// Counts the journal again with the K of the box; false (with a message)
    /// when it holds no draws.
    bool refresh() override;
    void saveReport() override;

private:
    void createControls();
    QLabel *createRecentBox();
    void createTable();
    QLabel *createOrderBox();
    void showStatistics(std::unique_ptr<analysis::NumberStatistics> statistics);
    void fillTable();
    void fillChart();

    std::unique_ptr<analysis::NumberStatistics> m_statistics;
    QSpinBox *m_recent = nullptr;
    QTimer *m_recentSettle = nullptr;
    QComboBox *m_order = nullptr;
    QStandardItemModel *m_model = nullptr;
    QSortFilterProxyModel *m_sorted = nullptr;
    QTableView *m_table = nullptr;
    components::BarChart *m_chart = nullptr;
};

} // namespace windows
