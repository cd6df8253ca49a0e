#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

#include <map>

#include "analysis/number_statistics.h"
#include "analysis_windows.h"
#include "components/bar_chart.h"
#include "windows/number_statistics_window.h"

namespace {

using namespace analysis_test;
using namespace lottery_test;

// Three draws of a 5 из 36 window, oldest first: 20 21 22 23 24, then
// 1 5 30 31 32, then 2 20 21 22 13. Chance expects 3 · 5 / 36 = 0,42 per number.
const std::vector<std::string> kJournal = {
    "1-2-3\t4-5-6\t7-8-9\t10-11-12\t13-14-15\t1",
    "20\t21\t22\t23\t24",
    "1-2-3\t4-5-6\t7-8-9\t10-11-12\t13-14-15\t2",
    "1\t5\t30\t31\t32",
    "1-2-3\t4-5-6\t7-8-9\t10-11-12\t13-14-15\t3",
    "2\t20\t21\t22\t13",
};

struct Figures
{
    int drawn;
    int since;
};

// The numbers drawn: times drawn and draws since last drawn; all others never came.
const std::map<int, Figures> kDrawn
    = {{1, {1, 1}}, {2, {1, 0}}, {5, {1, 1}}, {13, {1, 0}}, {20, {2, 0}}, {21, {2, 0}},
        {22, {2, 0}}, {23, {1, 2}}, {24, {1, 2}}, {30, {1, 1}}, {31, {1, 1}}, {32, {1, 1}}};

enum Column { Number, Drawn, Since, Recent, AdjustedPValue, Mark };

class StatisticsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        built = owner.open("15A7A64");
        built.form()->show();
        built.window->journal()->addRows(kJournal);
        menuItem(*built.window, "Статистика номеров…")->trigger();
        statistics = built.form()->findChild<windows::NumberStatisticsWindow *>();
        ASSERT_NE(statistics, nullptr);
    }

    QString cell(int row, int column) const
    {
        const QAbstractItemModel *model = statistics->table()->model();
        return model->index(row, column).data().toString();
    }

    // The row of the view that shows `number`.
    int rowOf(int number) const
    {
        for (int row = 0; row < statistics->table()->model()->rowCount(); ++row)
            if (cell(row, Number) == QString::number(number))
                return row;
        return -1;
    }

    void clickHeader(int column) const
    {
        QHeaderView *header = statistics->table()->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    Owner owner;
    Built built;
    windows::NumberStatisticsWindow *statistics = nullptr;
};

TEST_F(StatisticsWindow, ShowsEveryNumberWithItsCountsOverAllAndTheLastDraws)
{
    EXPECT_EQ(statistics->recentBox()->value(), 10);
    const QAbstractItemModel *model = statistics->table()->model();
    ASSERT_EQ(model->rowCount(), 36);
    EXPECT_EQ(model->headerData(Recent, Qt::Horizontal).toString(), "За последние 3");
    for (int number = 1; number <= 36; ++number) {
        SCOPED_TRACE(number);
        const int row = rowOf(number);
        ASSERT_GE(row, 0);
        const auto found = kDrawn.find(number);
        const QString drawn = found == kDrawn.end() ? "0" : QString::number(found->second.drawn);
        const QString since
            = found == kDrawn.end() ? "не выпадал" : QString::number(found->second.since);
        // With only 3 draws in the journal, the last 10 are all of them.
        EXPECT_EQ(cell(row, Drawn), drawn);
        EXPECT_EQ(cell(row, Since), since);
        EXPECT_EQ(cell(row, Recent), drawn);
    }

    // Bars of the counts, 1 to 36, and a line where chance expects them.
    const QList<components::BarChart::Series> &series = statistics->chart()->series();
    ASSERT_EQ(series.size(), 1);
    const QList<double> &bars = series.front().values;
    ASSERT_EQ(bars.size(), 36);
    for (int number = 1; number <= 36; ++number) {
        const auto found = kDrawn.find(number);
        EXPECT_EQ(bars[number - 1], found == kDrawn.end() ? 0 : found->second.drawn) << number;
    }
    ASSERT_TRUE(statistics->chart()->referenceValue().has_value());
    EXPECT_DOUBLE_EQ(*statistics->chart()->referenceValue(), 3.0 * 5 / 36);
}

TEST_F(StatisticsWindow, RecountsTheLastDrawsWhenTheUserTypesK)
{
    QSpinBox *box = statistics->recentBox();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return statistics->statistics().recentDraws == 1; }));
    EXPECT_EQ(statistics->table()->model()->headerData(Recent, Qt::Horizontal).toString(),
        "За последние 1");
    // Only the newest draw, 2 20 21 22 13, counts now.
    const std::pair<int, const char *> recent[]
        = {{2, "1"}, {20, "1"}, {13, "1"}, {23, "0"}, {1, "0"}, {36, "0"}};
    for (const auto &[number, count] : recent) {
        SCOPED_TRACE(number);
        EXPECT_EQ(cell(rowOf(number), Recent), count);
    }
}

// Each column sorts by its figures, both ways; never drawn counts as longest ago.
TEST_F(StatisticsWindow, SortsByAnyColumnItsHeaderIsClicked)
{
    auto sortValue = [&](int row, int column) {
        const QString text = cell(row, column);
        return text == "не выпадал" ? 1'000'000 : text.toInt();
    };
    for (const int column : {Drawn, Since, Recent, Number}) {
        SCOPED_TRACE(column);
        clickHeader(column);
        const Qt::SortOrder first = statistics->table()->horizontalHeader()->sortIndicatorOrder();
        for (const Qt::SortOrder order :
            {first, first == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder}) {
            EXPECT_EQ(statistics->table()->horizontalHeader()->sortIndicatorOrder(), order);
            for (int row = 1; row < 36; ++row) {
                const int before = sortValue(row - 1, column);
                const int after = sortValue(row, column);
                EXPECT_TRUE(order == Qt::AscendingOrder ? before <= after : before >= after)
                    << "row " << row << ": " << before << ", " << after;
            }
            clickHeader(column);
        }
    }
}

// The same orders from the keyboard, and the box follows a header click.
TEST_F(StatisticsWindow, SortsFromTheKeyboardToo)
{
    QComboBox *order = statistics->orderBox();
    EXPECT_EQ(order->currentText(), "по номеру, по возрастанию");
    order->setFocus();
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(order, Qt::Key_Down);
    EXPECT_EQ(order->currentText(), "по частоте, по убыванию");
    const QHeaderView *header = statistics->table()->horizontalHeader();
    EXPECT_EQ(header->sortIndicatorSection(), Drawn);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(cell(0, Drawn), "2");
    EXPECT_EQ(cell(35, Drawn), "0");

    clickHeader(Since);
    EXPECT_EQ(order->currentText(),
        header->sortIndicatorOrder() == Qt::AscendingOrder ? "по давности, по возрастанию"
                                                           : "по давности, по убыванию");
}

TEST_F(StatisticsWindow, SavesTheFiguresAsACsvReport)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("статистика.csv");
    whenModal<QFileDialog>([&](QFileDialog *dialog) { choose(dialog, path); });
    QTest::mouseClick(statistics->saveButton(), Qt::LeftButton);

    QByteArray expected = "\xEF\xBB\xBF"
                          "Статистика номеров\r\n"
                          "Тиражей;3\r\n"
                          "Пропущено строк;0\r\n"
                          "Порядок тиражей;Тиражи взяты по порядку их номеров.\r\n"
                          "Ожидается случайно на номер;0,42\r\n"
                          "Последних тиражей;3\r\n"
                          "Ожидается случайно за последние;0,42\r\n"
                          // Expected 15/36 each: three numbers came twice, nine once,
                          // 24 never: (3·(2 − E)² + 9·(1 − E)² + 24·E²) / E = 35,4, and
                          // a draw of 5 different numbers scales it by 35/31: 39,97.
                          "Хи-квадрат;39,97\r\n"
                          "Степеней свободы;35\r\n"
                          "p-значение;0,2589\r\n"
                          // Pearson's own, as a spreadsheet gives it, beside it.
                          "Хи-квадрат Пирсона, без поправки;35,40\r\n"
                          "p-значение Пирсона;0,4493\r\n"
                          "Поправка хи-квадрат;Этот хи-квадрат умножен на (M − 1) / (M − N) = "
                          "35 / 31: в тираже 5 разных номеров, поэтому счёт номера колеблется "
                          "меньше, чем в обычной таблице частот, и без поправки критерий замечал "
                          "бы отличие реже, чем следует. Обычный хи-квадрат Пирсона, как его "
                          "считает электронная таблица, — 35,40 (p = 0,449).\r\n"
                          "Вывод;\"Частоты номеров вместе не отличаются от равных шансов "
                          "больше, чем объясняет везение (хи-квадрат 39,97 при 35 степенях "
                          "свободы, p = 0,259). Горячим или холодным номер назван, только если "
                          "его счёт отличается от случайного и после поправки Холма на все 36 "
                          "номеров; таких номеров нет.\"\r\n"
                          "\r\n"
                          "Номер;Выпадал, раз;Тиражей с последнего выпадения;"
                          "За последние 3 тиражей;p-значение с поправкой;Отметка\r\n";
    // Three draws leave every number's count within luck, whatever it is.
    for (int number = 1; number <= 36; ++number) {
        const auto found = kDrawn.find(number);
        expected += found == kDrawn.end()
            ? QByteArray::number(number) + ";0;не выпадал;0;1;как случайно\r\n"
            : QByteArray::number(number) + ';' + QByteArray::number(found->second.drawn) + ';'
                + QByteArray::number(found->second.since) + ';'
                + QByteArray::number(found->second.drawn) + ";1;как случайно\r\n";
    }
    EXPECT_EQ(contents(path), expected);
}

QString summaryOf(const QWidget *window, const char *name)
{
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->accessibleName() == name)
            return label->text();
    return {};
}

TEST_F(StatisticsWindow, SaysWhatTheTestFoundAndMarksNoNumberOnThreeDraws)
{
    const QString summary = summaryOf(statistics, "Итог подсчёта");
    EXPECT_NE(summary.indexOf("Частоты номеров вместе не отличаются от равных шансов больше, чем "
                              "объясняет везение (хи-квадрат 39,97 при 35 степенях свободы, "
                              "p = 0,259)."),
        -1)
        << summary.toStdString();
    EXPECT_NE(summary.indexOf("таких номеров нет."), -1);
    // Why it is scaled, and the plain one a spreadsheet gives: 39,97 · 31 / 35.
    EXPECT_NE(summary.indexOf("Этот хи-квадрат умножен на (M − 1) / (M − N) = 35 / 31: в тираже 5 "
                              "разных номеров"),
        -1)
        << summary.toStdString();
    EXPECT_NE(summary.indexOf("Обычный хи-квадрат Пирсона, как его считает электронная таблица, — "
                              "35,40 (p = 0,"),
        -1)
        << summary.toStdString();
    for (int row = 0; row < 36; ++row)
        EXPECT_EQ(cell(row, Mark), "как случайно") << row;
}

TEST(NumberStatistics, ANumberInEveryDrawIsMarkedHotAndTheTestSaysTheCountsDiffer)
{
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    // 1 in each of 30 draws, where chance expects 30·5/36 = 4,2; the other
    // numbers walk through 2..36.
    std::vector<std::pair<std::string, std::vector<std::string>>> draws;
    for (int d = 0; d < 30; ++d) {
        std::vector<std::string> numbers {"1"};
        for (int k = 0; k < 4; ++k)
            numbers.push_back(std::to_string(2 + (4 * d + k) % 35));
        draws.emplace_back(std::to_string(d + 1), numbers);
    }
    addDraws(*built.window, draws);
    menuItem(*built.window, "Статистика номеров…")->trigger();
    auto *statistics = built.form()->findChild<windows::NumberStatisticsWindow *>();
    ASSERT_NE(statistics, nullptr);
    const QString summary = summaryOf(statistics, "Итог подсчёта");
    EXPECT_NE(summary.indexOf("Частоты номеров вместе отличаются от равных шансов больше, чем "
                              "объясняет везение"),
        -1)
        << summary.toStdString();
    EXPECT_NE(summary.indexOf("p < 0,001"), -1);
    EXPECT_NE(summary.indexOf("горячих 1, холодных 0."), -1);
    const QAbstractItemModel *model = statistics->table()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString number = model->index(row, Number).data().toString();
        SCOPED_TRACE(number.toStdString());
        EXPECT_EQ(
            model->index(row, Mark).data().toString(), number == "1" ? "горячий" : "как случайно");
        if (number == "1") {
            EXPECT_EQ(model->index(row, AdjustedPValue).data().toString(), "< 0,001");
        }
    }
}

TEST(NumberStatistics, AJournalWithoutDrawsGetsAMessageAndNoWindow)
{
    Owner owner;
    const Built built = owner.open("16B6AC8");
    built.form()->show();
    QString message;
    whenModal<QMessageBox>([&](QMessageBox *box) {
        message = box->text();
        box->accept();
    });
    menuItem(*built.window, "Статистика номеров…")->trigger();
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(built.form()->findChild<windows::NumberStatisticsWindow *>(), nullptr);
}

} // namespace
