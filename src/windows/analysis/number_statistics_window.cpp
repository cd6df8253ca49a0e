#include "windows/number_statistics_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "analysis/number_statistics.h"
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

constexpr QSize kSize = {960, 680};
constexpr int kSortRole = Qt::UserRole + 1;
constexpr int kLargestRecent = 999'999;
// Typing "25" into the box is two changes; count once the typing pauses.
constexpr int kRecentSettleMs = 250;

enum Column { Number, Drawn, Since, Recent, AdjustedPValue, Mark, kColumns };

std::unique_ptr<analysis::NumberStatistics> runStatistics(
    JournalWindow &window, QWidget *owner, int recentDraws)
{
    auto statistics = std::make_unique<analysis::NumberStatistics>();
    analysis::Progress progress;
    const journal::DrawJournal &journal = window.journal()->journal();
    const bool finished = components::runInBackground(
        owner, QStringLiteral("Подсчёт статистики номеров…"), progress, [&] {
            *statistics = analysis::numberStatistics(journal, window.spec(), recentDraws, progress);
        });
    if (!finished || statistics->cancelled)
        return nullptr;
    if (statistics->problem) {
        showProblem(owner, *statistics->problem);
        return nullptr;
    }
    return statistics;
}

QStandardItem *figure(const QString &text, double sortValue)
{
    auto *item = new QStandardItem(text);
    item->setData(sortValue, kSortRole);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setEditable(false);
    return item;
}

QString summaryText(const analysis::NumberStatistics &s)
{
    return QStringLiteral("Журнал: строк %1, тиражей %2, пропущено строк %3. %9 По случайности "
                          "каждый номер выпадает в среднем %4 раза за все тиражи (%5 из %6 "
                          "в каждом) и %7 раза за последние %8.")
               .arg(countText(qint64(s.rows)), countText(qint64(s.draws)),
                   countText(qint64(s.skippedRows)), decimalText(s.expected))
               .arg(s.positions)
               .arg(s.largestNumber)
               .arg(decimalText(s.expectedRecent), countText(qint64(s.recentUsed)),
                   drawOrderSentence(s.byDrawNumber, s.reordered))
        + QStringLiteral("\n\n") + statisticsFinding(s) + QLatin1Char(' ') + chiSquareNote(s);
}

// Hot first, then like chance, then cold, when sorted downwards.
double markOrder(analysis::NumberMark mark)
{
    switch (mark) {
    case analysis::NumberMark::Hot:
        return 1;
    case analysis::NumberMark::Cold:
        return -1;
    case analysis::NumberMark::LikeChance:
        break;
    }
    return 0;
}

} // namespace

NumberStatisticsWindow *NumberStatisticsWindow::open(JournalWindow &window)
{
    auto *shown = existing<NumberStatisticsWindow>(window);
    const int recent = shown ? shown->m_recent->value() : kInitialRecentDraws;
    auto statistics = runStatistics(window, messageOwner(shown, window), recent);
    if (!statistics)
        return nullptr;
    if (!shown)
        shown = new NumberStatisticsWindow(window);
    shown->showStatistics(std::move(statistics));
    shown->present();
    return shown;
}

NumberStatisticsWindow::NumberStatisticsWindow(JournalWindow &window)
    : AnalysisWindow(window,
        {QStringLiteral("Статистика номеров"), QStringLiteral("Итог подсчёта"),
            QStringLiteral("Журнал изменился после подсчёта: нажмите «Обновить»."),
            QStringLiteral("Посчитать журнал заново"), QStringLiteral("Закрыть окно статистики")},
        kSize)
    , m_statistics(std::make_unique<analysis::NumberStatistics>())
{
    createControls();
    addButtons();
}

NumberStatisticsWindow::~NumberStatisticsWindow() = default;

void NumberStatisticsWindow::createControls()
{
    QLabel *recentLabel = createRecentBox();
    createTable();
    m_chart = new components::BarChart(this);
    m_chart->setObjectName(QStringLiteral("statisticsChart"));
    m_chart->setAccessibleName(QStringLiteral("Диаграмма частот номеров"));
    m_chart->setValueText(axisText);
    QLabel *orderLabel = createOrderBox();

    auto *recentRow = new QHBoxLayout;
    recentRow->addWidget(recentLabel);
    recentRow->addWidget(m_recent);
    recentRow->addSpacing(24);
    recentRow->addWidget(orderLabel);
    recentRow->addWidget(m_order);
    recentRow->addStretch();

    auto *figures = new QHBoxLayout;
    figures->addWidget(m_table);
    figures->addWidget(m_chart, 1);

    body()->addLayout(recentRow);
    body()->addLayout(figures, 1);
}

QLabel *NumberStatisticsWindow::createRecentBox()
{
    m_recent = new QSpinBox(this);
    m_recent->setRange(1, kLargestRecent);
    m_recent->setValue(kInitialRecentDraws);
    m_recent->setAccessibleName(QStringLiteral("Сколько последних тиражей считать"));
    auto *recentLabel = new QLabel(QStringLiteral("&Последних тиражей:"), this);
    recentLabel->setBuddy(m_recent);
    m_recentSettle = new QTimer(this);
    m_recentSettle->setSingleShot(true);
    m_recentSettle->setInterval(kRecentSettleMs);
    connect(m_recent, &QSpinBox::valueChanged, m_recentSettle, qOverload<>(&QTimer::start));
    connect(m_recentSettle, &QTimer::timeout, this, &NumberStatisticsWindow::refresh);
    return recentLabel;
}

void NumberStatisticsWindow::createTable()
{
    m_model = new QStandardItemModel(0, kColumns, this);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(kSortRole);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("statisticsTable"));
    m_table->setAccessibleName(QStringLiteral("Таблица номеров"));
    m_table->setModel(m_sorted);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(Number, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    compactRows(m_table);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // As wide as its columns, the chart takes the rest.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

// Sorting from the keyboard: the column headers take only the mouse.
QLabel *NumberStatisticsWindow::createOrderBox()
{
    m_order = new QComboBox(this);
    m_order->setAccessibleName(QStringLiteral("Порядок строк таблицы"));
    const QString orders[] = {QStringLiteral("по номеру"), QStringLiteral("по частоте"),
        QStringLiteral("по давности"), QStringLiteral("за последние тиражи"),
        QStringLiteral("по p-значению"), QStringLiteral("по отметке")};
    for (const QString &order : orders) {
        m_order->addItem(order + QStringLiteral(", по возрастанию"));
        m_order->addItem(order + QStringLiteral(", по убыванию"));
    }
    auto *orderLabel = new QLabel(QStringLiteral("П&орядок:"), this);
    orderLabel->setBuddy(m_order);
    connect(m_order, &QComboBox::activated, this, [this](int item) {
        m_table->sortByColumn(item / 2, item % 2 == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    });
    connect(m_table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, m_order,
        [this](int column, Qt::SortOrder order) {
            m_order->setCurrentIndex(2 * column + (order == Qt::AscendingOrder ? 0 : 1));
        });
    return orderLabel;
}

bool NumberStatisticsWindow::refresh()
{
    m_recentSettle->stop();
    auto statistics = runStatistics(lotteryWindow(), this, m_recent->value());
    if (!statistics)
        return false;
    showStatistics(std::move(statistics));
    return true;
}

void NumberStatisticsWindow::showStatistics(std::unique_ptr<analysis::NumberStatistics> statistics)
{
    m_statistics = std::move(statistics);
    setSummary(summaryText(*m_statistics));
    fillTable();
    fillChart();
}

void NumberStatisticsWindow::fillTable()
{
    const analysis::NumberStatistics &s = *m_statistics;
    m_model->setHorizontalHeaderLabels({QStringLiteral("Номер"), QStringLiteral("Выпадал, раз"),
        QStringLiteral("Давность, тиражей"),
        QStringLiteral("За последние %1").arg(countText(qint64(s.recentUsed))),
        QStringLiteral("p с поправкой"), QStringLiteral("Отметка")});
    const QString tips[kColumns] = {{}, QStringLiteral("Сколько тиражей журнала содержали номер"),
        QStringLiteral("Тиражей с последнего выпадения: 0 — номер был в последнем тираже"),
        QStringLiteral("Сколько раз номер выпадал за последние %1 тиражей")
            .arg(countText(qint64(s.recentUsed))),
        QStringLiteral("Точный биномиальный тест счёта номера против случайного, с поправкой "
                       "Холма на все номера"),
        QStringLiteral("Горячий или холодный — только если счёт отличается от случайного и "
                       "после поправки")};
    for (int column = 0; column < kColumns; ++column)
        m_model->horizontalHeaderItem(column)->setToolTip(tips[column]);
    m_model->setRowCount(0);
    for (const analysis::NumberFigures &f : s.numbers) {
        // Never drawn sorts as longer ago than any draw of the journal.
        const double since = f.drawsSince ? double(*f.drawsSince) : double(s.draws);
        m_model->appendRow({
            figure(QString::number(f.number), f.number),
            figure(countText(qint64(f.drawn)), double(f.drawn)),
            figure(f.drawsSince ? countText(qint64(*f.drawsSince)) : QStringLiteral("не выпадал"),
                since),
            figure(countText(qint64(f.recent)), double(f.recent)),
            figure(pValueText(f.adjustedPValue), f.adjustedPValue),
            figure(markWord(f.mark), markOrder(f.mark)),
        });
        // A word, not a figure: it reads from the left.
        m_model->item(m_model->rowCount() - 1, Mark)
            ->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void NumberStatisticsWindow::fillChart()
{
    const analysis::NumberStatistics &s = *m_statistics;
    m_chart->setTitle(QStringLiteral("Сколько раз выпадал каждый номер"));

    // 56 labels under the bars would run together: number 1 and every fifth.
    components::BarChart::Series drawn {
        QStringLiteral("Выпадал, раз"), QColor(0x28, 0x5a, 0xaa), {}};
    QStringList categories;
    for (const analysis::NumberFigures &f : s.numbers) {
        categories << (f.number == 1 || f.number % 5 == 0 ? QString::number(f.number) : QString());
        drawn.values << double(f.drawn);
    }
    m_chart->setCategories(categories);
    m_chart->setSeries({drawn});
    m_chart->setReferenceLine(s.expected,
        QStringLiteral("Ожидается случайно: %1").arg(decimalText(s.expected)),
        QColor(0xc6, 0x28, 0x28));
}

void NumberStatisticsWindow::saveReport()
{
    saveReportAs(
        this, QStringLiteral("Статистика номеров.csv"), numberStatisticsCsv(*m_statistics));
}

} // namespace windows
