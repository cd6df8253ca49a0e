#include "windows/forecast_check_window.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "analysis/forecast_check.h"
#include "analysis/progress.h"
#include "components/background_work.h"
#include "components/bar_chart.h"
#include "components/form.h"
#include "components/journal_model.h"
#include "windows/analysis_common.h"
#include "windows/analysis_wording.h"
#include "windows/journal_window.h"

namespace windows {
namespace {

constexpr QSize kSize = {1180, 680};

enum Column {
    Position,
    Trials,
    Hits,
    Rate,
    Chance,
    Difference,
    Interval,
    Per100,
    PValue,
    AdjustedPValue,
    VerdictColumn,
    kColumns
};

bool isExclusion(const analysis::ForecastCheck &check)
{
    return check.kind == forecast::WindowKind::Exclusion;
}

/// Runs the check off the GUI thread; nullptr when cancelled or impossible
/// (then the user has been told why).
std::unique_ptr<analysis::ForecastCheck> runCheck(JournalWindow &window, QWidget *owner)
{
    auto check = std::make_unique<analysis::ForecastCheck>();
    analysis::Progress progress;
    const journal::DrawJournal &journal = window.journal()->journal();
    const bool finished
        = components::runInBackground(owner, QStringLiteral("Проверка прогноза по журналу…"),
            progress, [&] { *check = analysis::checkForecast(journal, window.spec(), progress); });
    if (!finished || check->cancelled)
        return nullptr;
    if (check->problem) {
        showProblem(owner, *check->problem);
        return nullptr;
    }
    return check;
}

QString summaryText(const analysis::ForecastCheck &check)
{
    const QString journal
        = QStringLiteral("Журнал: строк %1, тиражей (строка групп и за ней строка номеров) %2, "
                         "пропущено строк %3. Сравнено тиражей со следующим тиражом: %4. %5")
              .arg(countText(qint64(check.rows)), countText(qint64(check.draws)),
                  countText(qint64(check.skippedRows)), countText(qint64(check.comparisons)),
                  drawOrderSentence(check.byDrawNumber, check.reordered));
    const QString question = isExclusion(check)
        ? QStringLiteral("Как часто номера следующего тиража попадали в группы, исключённые "
                         "после предыдущего? Здесь лучше меньше: исключение полезно, если "
                         "попаданий реже, чем при случайном выборе групп того же размера "
                         "(группа из g номеров ловит номер с вероятностью g / %1).")
              .arg(check.largestNumber)
        : QStringLiteral("Попадал ли номер следующего тиража в группу, показанную для его "
                         "позиции после предыдущего тиража, чаще, чем при случайном выборе "
                         "групп того же размера (группа из g номеров ловит номер с "
                         "вероятностью g / %1)?")
              .arg(check.largestNumber);
    const QString test
        = QStringLiteral("Вывод в каждой строке — точный биномиальный тест на уровне 5 %: "
                         "«лучше» или «хуже» он говорит, только если p-значение с поправкой "
                         "меньше 0,05, иначе — «как случайно». Отличие от случайного показано в "
                         "процентных пунктах с интервалом.");
    return journal + QStringLiteral("\n\n") + question + QStringLiteral("\n\n") + test
        + QLatin1Char(' ') + correctionSentence(check) + QLatin1Char(' ') + intervalSentence()
        + QStringLiteral("\n\nВесь тираж: ")
        + verdictSentence(check.wholeDraw, check.kind, check.positions + 1);
}

} // namespace

ForecastCheckWindow *ForecastCheckWindow::open(JournalWindow &window)
{
    auto *shown = existing<ForecastCheckWindow>(window);
    auto check = runCheck(window, messageOwner(shown, window));
    if (!check)
        return nullptr;
    if (!shown)
        shown = new ForecastCheckWindow(window);
    shown->showCheck(std::move(check));
    shown->present();
    return shown;
}

ForecastCheckWindow::ForecastCheckWindow(JournalWindow &window)
    : AnalysisWindow(window,
        {QStringLiteral("Проверка прогноза"), QStringLiteral("Итог проверки"),
            QStringLiteral("Журнал изменился после проверки: нажмите «Обновить»."),
            QStringLiteral("Проверить журнал заново"), QStringLiteral("Закрыть окно проверки")},
        kSize)
    , m_check(std::make_unique<analysis::ForecastCheck>())
{
    createControls();
    addButtons();
}

ForecastCheckWindow::~ForecastCheckWindow() = default;

void ForecastCheckWindow::createControls()
{
    m_table = new QTableWidget(0, kColumns, this);
    m_table->setObjectName(QStringLiteral("checkTable"));
    m_table->setAccessibleName(QStringLiteral("Таблица проверки по позициям"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    compactRows(m_table);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);

    m_chart = new components::BarChart(this);
    m_chart->setObjectName(QStringLiteral("checkChart"));
    m_chart->setAccessibleName(QStringLiteral("Диаграмма: доля попаданий и случайность"));
    m_chart->setMinimumHeight(240);
    m_chart->setValueText(axisText);

    body()->addWidget(m_table);
    body()->addWidget(m_chart, 1);
}

bool ForecastCheckWindow::refresh()
{
    auto check = runCheck(lotteryWindow(), this);
    if (!check)
        return false;
    showCheck(std::move(check));
    return true;
}

void ForecastCheckWindow::showCheck(std::unique_ptr<analysis::ForecastCheck> check)
{
    m_check = std::move(check);
    setSummary(summaryText(*m_check));
    fillTable();
    fillChart();
}

void ForecastCheckWindow::setHeadings(bool exclusion)
{
    m_table->setHorizontalHeaderLabels({QStringLiteral("Позиция"), QStringLiteral("Попыток"),
        exclusion ? QStringLiteral("Попаданий в исключённые") : QStringLiteral("Попаданий"),
        QStringLiteral("Доля попаданий"), QStringLiteral("Случайно"), QStringLiteral("Отличие"),
        QStringLiteral("Интервал отличия"), QStringLiteral("На 100 тиражей"),
        QStringLiteral("p-значение"), QStringLiteral("С поправкой"),
        QStringLiteral("Вывод (тест 5 %)")});
    m_table->horizontalHeaderItem(Difference)
        ->setToolTip(QStringLiteral("Доля попаданий минус случайная, в процентных пунктах"));
    m_table->horizontalHeaderItem(AdjustedPValue)
        ->setToolTip(QStringLiteral("С поправкой Холма на число строк: позиции и весь тираж "
                                    "проверены вместе"));
    m_table->horizontalHeaderItem(Interval)->setToolTip(intervalSentence());
    m_table->horizontalHeaderItem(Trials)->setToolTip(
        QStringLiteral("По позиции — сравнённые тиражи, по всему тиражу — номера этих тиражей"));
}

void ForecastCheckWindow::fillTable()
{
    const analysis::ForecastCheck &check = *m_check;
    setHeadings(isExclusion(check));
    const int rows = static_cast<int>(check.byPosition.size()) + 1;
    m_table->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const bool whole = row == rows - 1;
        const analysis::HitRate &rate
            = whole ? check.wholeDraw : check.byPosition[static_cast<std::size_t>(row)];
        const QString cells[kColumns] = {
            whole ? QStringLiteral("Весь тираж") : QString::number(row + 1),
            countText(qint64(rate.trials)),
            countText(qint64(rate.hits)),
            percentText(rate.rate()),
            percentText(rate.chance),
            pointsText(rate.difference()),
            pointsIntervalText(rate.differenceInterval()),
            per100DrawsText(rate, check.kind),
            pValueText(rate.pValue),
            pValueText(rate.adjustedPValue),
            verdictWord(rate.verdict, check.kind),
        };
        for (int column = 0; column < kColumns; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            if (column != Position && column != Per100 && column != VerdictColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (column == VerdictColumn)
                item->setToolTip(verdictSentence(rate, check.kind, rows));
            if (column == Interval)
                item->setToolTip(QStringLiteral("Уровень этого интервала — %1 %: тот, на котором "
                                                "поправка Холма проверила строку.")
                                     .arg(decimalText(100 * (1 - rate.judgedLevel), 1)));
            m_table->setItem(row, column, item);
        }
    }
    // Room for the scroll bar too: the words per 100 draws make the table
    // wider than a small screen, and every row stays in view above it.
    const int height = m_table->horizontalHeader()->sizeHint().height()
        + rows * m_table->verticalHeader()->defaultSectionSize() + 2 * m_table->frameWidth()
        + m_table->horizontalScrollBar()->sizeHint().height();
    m_table->setFixedHeight(height);
}

void ForecastCheckWindow::fillChart()
{
    const analysis::ForecastCheck &check = *m_check;
    m_chart->setTitle(isExclusion(check)
            ? QStringLiteral("Попадания в исключённые группы и случайность, %")
            : QStringLiteral("Доля попаданий прогноза и случайность, %"));

    components::BarChart::Series observed {
        isExclusion(check) ? QStringLiteral("Попадания в исключённые") : QStringLiteral("Прогноз"),
        QColor(0x2e, 0x7d, 0x32), {}};
    components::BarChart::Series chance {QStringLiteral("Случайно"), QColor(0x9e, 0x9e, 0x9e), {}};
    QStringList categories;
    auto add = [&](const QString &category, const analysis::HitRate &rate) {
        categories << category;
        observed.values << 100 * rate.rate();
        chance.values << 100 * rate.chance;
    };
    for (std::size_t p = 0; p < check.byPosition.size(); ++p)
        add(QStringLiteral("Позиция %1").arg(p + 1), check.byPosition[p]);
    add(QStringLiteral("Весь тираж"), check.wholeDraw);

    m_chart->setCategories(categories);
    m_chart->setSeries({observed, chance});
}

void ForecastCheckWindow::saveReport()
{
    saveReportAs(this, QStringLiteral("Проверка прогноза.csv"), forecastCheckCsv(*m_check));
}

} // namespace windows
