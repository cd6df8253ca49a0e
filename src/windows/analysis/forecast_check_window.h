#pragma once

#include <memory>

#include "windows/analysis_window.h"

class QTableWidget;

namespace analysis {
struct ForecastCheck;
}

namespace components {
class BarChart;
}

namespace windows {

class JournalWindow;

/// "Проверка прогноза": how often the groups a lottery window showed after
/// each draw of its journal caught the numbers of the next draw, per position
/// and over the whole draw, against chance; a table, a chart and a CSV report.
class ForecastCheckWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    /// Checks the journal of `window` and shows the result in its check
    /// window. A journal that allows no check gets a message and nothing
    /// opens. Returns the window shown, or nullptr.
    static ForecastCheckWindow *open(JournalWindow &window);

    explicit ForecastCheckWindow(JournalWindow &window);
    ~ForecastCheckWindow() override;

    /// The check shown.
    const analysis::ForecastCheck &check() const { return *m_check; }

    QTableWidget *table() const { return m_table; }
    components::BarChart *chart() const { return m_chart; }

    /// Checks the journal again; false (with a message) when it allows no check.
    bool refresh() override;
    void saveReport() override;

private:
    void createControls();
    void showCheck(std::unique_ptr<analysis::ForecastCheck> check);
    void setHeadings(bool exclusion);
    void fillTable();
    void fillChart();

    std::unique_ptr<analysis::ForecastCheck> m_check;
    QTableWidget *m_table = nullptr;
    components::BarChart *m_chart = nullptr;
};

} // namespace windows
