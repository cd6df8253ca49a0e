#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "analysis_windows.h"
#include "components/bar_chart.h"
#include "windows/forecast_check_window.h"

namespace {

using namespace analysis_test;
using namespace lottery_test;

// Three draws of a 5 из 36 window, typed as the journal holds them. The same
// five groups of three are shown after every draw:
//   draw 2 (1 5 30 31 32) hits positions 1 and 2, and 2 of its numbers are in a group;
//   draw 3 (2 20 21 22 13) hits positions 1 and 5, and 2 of its numbers are in a group.
// Per position: 2, 1, 0, 0, 1 hits out of 2; chance 3 / 36 = 8,3 %.
// Position 1, 2 of 2: p = P(2) = (1/12)² = 1/144 = 0,0069 (no other count is as unlikely).
// Position 2, 1 of 2: p = P(1) + P(2) = 22/144 + 1/144 = 0,160.
// Positions 3 and 4, 0 of 2: P(0) = 121/144 is the likeliest count, p = 1.
// Whole draw: 4 of 10 numbers in the 15 shown, chance 15 / 36; 4 is the likeliest count, p = 1.
// Holm over the 5 positions and the whole draw: 6·0,0069 = 0,042 still rejects; 5·0,160 =
// 0,799 for positions 2 and 5; the rest 1.
// The intervals invert the same test at the level Holm set for each row: 0,05/6 for
// position 1, where 2 of 2 has p = π² below π = 0,41, so from √(0,05/6) = 9,13 % to 100 %;
// 0,05/5 = 0,01 for the others: 1 of 2 has p = 1 − (1 − π)² below π = 1/3 and 1 − π² above
// 2/3, so [1 − √0,99, √0,99] = [0,50 %, 99,50 %]; 0 of 2 has p = (1 − π)² above π = 1/2,
// so [0, 90 %]; 4 of 10 [9,32 %, 78,17 %]; less chance, in points. Per 100 draws: (hits − expected)
// / 2 draws · 100, e.g. position 1 (2 − 2/12) · 50 = 91,7 ≈ 92; position 3 (0 − 2/12) · 50 = −8,3;
// whole (4 − 150/36) · 50 = −8,3.
constexpr const char *kGroups = "1-2-3\t4-5-6\t7-8-9\t10-11-12\t13-14-15\t";
const std::vector<std::string> kJournal = {
    std::string(kGroups) + "1",
    "20\t21\t22\t23\t24",
    std::string(kGroups) + "2",
    "1\t5\t30\t31\t32",
    std::string(kGroups) + "3",
    "2\t20\t21\t22\t13",
};

struct CheckCase
{
    const char *window;
    const char *hitsCaption;
    const char *hitsWhere; // after "попадания" in the words per 100 draws
    const char *better; // the verdict on position 1
    const char *reportTitle;
};

class CheckWindow : public ::testing::TestWithParam<CheckCase>
{
protected:
    void SetUp() override
    {
        built = owner.open(GetParam().window);
        built.form()->show();
        built.window->journal()->addRows(kJournal);
    }

    windows::ForecastCheckWindow *open()
    {
        menuItem(*built.window, "Проверка прогноза…")->trigger();
        return built.form()->findChild<windows::ForecastCheckWindow *>();
    }

    Owner owner;
    Built built;
};

TEST_P(CheckWindow, ShowsTheHitsOfEveryPositionAgainstChance)
{
    const CheckCase &c = GetParam();
    windows::ForecastCheckWindow *check = open();
    ASSERT_NE(check, nullptr);
    const QTableWidget *table = check->table();
    ASSERT_EQ(table->rowCount(), 6);
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), c.hitsCaption);

    const QString more
        = QStringLiteral("попадания%1 больше, чем при случайном выборе").arg(c.hitsWhere);
    const QString fewer
        = QStringLiteral("попадания%1 меньше, чем при случайном выборе").arg(c.hitsWhere);
    const QStringList expected[] = {
        {"1", "2", "2", "100,0 %", "8,3 %", "+91,7 п. п.", "от +0,8 до +91,7 п. п.",
            "примерно на 92 " + more, "0,007", "0,042", c.better},
        {"2", "2", "1", "50,0 %", "8,3 %", "+41,7 п. п.", "от −7,8 до +91,2 п. п.",
            "примерно на 42 " + more, "0,160", "0,799", "как случайно"},
        {"3", "2", "0", "0,0 %", "8,3 %", "−8,3 п. п.", "от −8,3 до +81,7 п. п.",
            "примерно на 8,3 " + fewer, "1,000", "1,000", "как случайно"},
        {"4", "2", "0", "0,0 %", "8,3 %", "−8,3 п. п.", "от −8,3 до +81,7 п. п.",
            "примерно на 8,3 " + fewer, "1,000", "1,000", "как случайно"},
        {"5", "2", "1", "50,0 %", "8,3 %", "+41,7 п. п.", "от −7,8 до +91,2 п. п.",
            "примерно на 42 " + more, "0,160", "0,799", "как случайно"},
        {"Весь тираж", "10", "4", "40,0 %", "41,7 %", "−1,7 п. п.", "от −32,3 до +36,5 п. п.",
            "примерно на 8,3 " + fewer, "1,000", "1,000", "как случайно"},
    };
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->item(row, column)->text();
        EXPECT_EQ(cells, expected[row]);
    }

    // The chart: the observed rate beside chance for each position and the whole draw, in %.
    const QList<components::BarChart::Series> &sets = check->chart()->series();
    ASSERT_EQ(sets.size(), 2);
    EXPECT_EQ(sets[1].name, "Случайно");
    EXPECT_EQ(check->chart()->categoryCount(), 6);
    const double observed[] = {100, 50, 0, 0, 50, 40};
    const double chance[] = {100.0 * 3 / 36, 100.0 * 3 / 36, 100.0 * 3 / 36, 100.0 * 3 / 36,
        100.0 * 3 / 36, 100.0 * 15 / 36};
    ASSERT_EQ(sets[0].values.size(), 6);
    ASSERT_EQ(sets[1].values.size(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(sets[0].values[i], observed[i]);
        EXPECT_DOUBLE_EQ(sets[1].values[i], chance[i]);
    }
}

TEST_P(CheckWindow, SaysInOnePlainSentenceHowTheRowsAreJudgedTogether)
{
    windows::ForecastCheckWindow *check = open();
    ASSERT_NE(check, nullptr);
    QString summary;
    for (const QLabel *label : check->findChildren<QLabel *>())
        if (label->accessibleName() == "Итог проверки")
            summary = label->text();
    EXPECT_NE(summary.indexOf("Все строки — позиции (5) и весь тираж со своим отдельным тестом — "
                              "проверены вместе, с поправкой Холма на их число (6), так что на "
                              "случайных тиражах «лучше» или «хуже» хотя бы в одной строке "
                              "выходит не чаще чем в 5 % журналов."),
        -1)
        << summary.toStdString();
    EXPECT_NE(summary.indexOf("Интервал отличия — все отличия от случайного, которые тот же тест с "
                              "той же поправкой не отверг бы, поэтому 0 лежит вне интервала ровно "
                              "тогда, когда вывод — «лучше» или «хуже»."),
        -1)
        << summary.toStdString();
    EXPECT_NE(summary.indexOf("«лучше» или «хуже» он говорит, только если p-значение с поправкой "
                              "меньше 0,05, иначе — «как случайно»"),
        -1);
}

TEST_P(CheckWindow, SavesTheFiguresAsACsvReport)
{
    const CheckCase &c = GetParam();
    windows::ForecastCheckWindow *check = open();
    ASSERT_NE(check, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("отчёт.csv");
    whenModal<QFileDialog>([&](QFileDialog *dialog) { choose(dialog, path); });
    QTest::mouseClick(check->saveButton(), Qt::LeftButton);

    const QByteArray expected = QByteArray("\xEF\xBB\xBF") + c.reportTitle
        + "\r\n"
          "Тиражей в журнале;3\r\n"
          "Сравнено тиражей со следующим;2\r\n"
          "Пропущено строк;0\r\n"
          "Порядок тиражей;Тиражи взяты по порядку их номеров.\r\n"
          "Тест;точный биномиальный, двусторонний, уровень 5 %\r\n"
          "Поправка;Все строки — позиции (5) и весь тираж со своим отдельным тестом — проверены "
          "вместе, с поправкой Холма на их число (6), так что на случайных тиражах «лучше» или "
          "«хуже» хотя бы в одной строке выходит не чаще чем в 5 % журналов.\r\n"
          "Интервал;Интервал отличия — все отличия от случайного, которые тот же тест с той же "
          "поправкой не отверг бы, поэтому 0 лежит вне интервала ровно тогда, когда вывод — "
          "«лучше» или «хуже».\r\n"
          "\r\n"
          "Позиция;Попыток;"
        + c.hitsCaption
        + ";Доля попаданий, %;Случайно, %;Отличие, п. п.;Интервал отличия: от, п. п.;"
          "до, п. п.;Уровень интервала, %;Попаданий сверх случайного на 100 тиражей;Ожидалось "
          "случайно;p-значение;"
          "p-значение с поправкой;Вывод\r\n"
          "1;2;2;100,00;8,33;91,67;0,80;91,67;99,17;91,67;0,17;0,006944;0,04167;"
        + c.better
        + "\r\n"
          "2;2;1;50,00;8,33;41,67;-7,83;91,17;99,00;41,67;0,17;0,1597;0,7986;как случайно\r\n"
          "3;2;0;0,00;8,33;-8,33;-8,33;81,67;99,00;-8,33;0,17;1;1;как случайно\r\n"
          "4;2;0;0,00;8,33;-8,33;-8,33;81,67;99,00;-8,33;0,17;1;1;как случайно\r\n"
          "5;2;1;50,00;8,33;41,67;-7,83;91,17;99,00;41,67;0,17;0,1597;0,7986;как случайно\r\n"
          "Весь тираж;10;4;40,00;41,67;-1,67;-32,35;36,50;99,00;-8,33;4,17;1;1;как случайно\r\n";
    EXPECT_EQ(contents(path), expected);
}

TEST_P(CheckWindow, SaysWhenTheJournalChangedAndChecksAgainOnRefresh)
{
    windows::ForecastCheckWindow *check = open();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->staleNote()->isHidden());

    // Draw 4 hits position 3 of the groups shown after draw 3.
    built.window->journal()->addRows(
        std::vector<std::string> {std::string(kGroups) + "4", "30\t31\t8\t32\t33"});
    EXPECT_FALSE(check->staleNote()->isHidden());
    EXPECT_EQ(check->table()->item(2, 2)->text(), "0");

    QTest::mouseClick(check->refreshButton(), Qt::LeftButton);
    EXPECT_TRUE(check->staleNote()->isHidden());
    EXPECT_EQ(check->table()->item(2, 1)->text(), "3");
    EXPECT_EQ(check->table()->item(2, 2)->text(), "1");
}

// Draw 3 typed by hand before draws 1 and 2 came in: the check pairs the
// draws by their numbers, says so, and leaves the journal's rows as they are.
TEST(CheckWindowOrder, PairsTheDrawsByTheirNumbersAndLeavesTheJournalAsItIs)
{
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    const std::vector<std::string> typedFirst
        = {kJournal[4], kJournal[5], kJournal[0], kJournal[1], kJournal[2], kJournal[3]};
    built.window->journal()->addRows(typedFirst);
    menuItem(*built.window, "Проверка прогноза…")->trigger();
    auto *check = built.form()->findChild<windows::ForecastCheckWindow *>();
    ASSERT_NE(check, nullptr);
    QString summary;
    for (const QLabel *label : check->findChildren<QLabel *>())
        if (label->accessibleName() == "Итог проверки")
            summary = label->text();
    EXPECT_NE(summary.indexOf("Тиражи взяты по порядку их номеров: в журнале они стоят не по "
                              "порядку (файл журнала от этого не меняется)."),
        -1)
        << summary.toStdString();
    // The hits of the journal in order: 2, 1, 0, 0, 1.
    const QStringList hits = {"2", "1", "0", "0", "1"};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(check->table()->item(row, 2)->text(), hits[row]) << row;
    // The journal keeps its rows: draws 3, 1, 2.
    const journal::DrawJournal &journal = built.window->journal()->journal();
    EXPECT_EQ(journal.rowCount(), 6U);
    EXPECT_EQ(journal.cell(0, 5), "3");
    EXPECT_EQ(journal.cell(2, 5), "1");
    EXPECT_EQ(journal.cell(4, 5), "2");
}

INSTANTIATE_TEST_SUITE_P(Windows, CheckWindow,
    ::testing::Values(
        CheckCase {"15A7A64", "Попаданий", "", "чаще случайного (лучше)", "Проверка прогноза"},
        // The exclusion window asks the same question the other way round.
        CheckCase {"15CD5BC", "Попаданий в исключённые", " в исключённые", "чаще случайного (хуже)",
            "Проверка исключения номеров"}),
    [](const ::testing::TestParamInfo<CheckCase> &info) {
        return std::string("Window_") + info.param.window;
    });

// A journal that allows no check says why, and no window opens.
TEST(CheckWindow, AJournalWithoutTwoDrawsGetsAMessageAndNoWindow)
{
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    built.window->journal()->addRows(std::vector<std::string> {"Label\tLabel", "1\t2\t3"});
    QString message;
    whenModal<QMessageBox>([&](QMessageBox *box) {
        message = box->text();
        box->accept();
    });
    menuItem(*built.window, "Проверка прогноза…")->trigger();
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(built.form()->findChild<windows::ForecastCheckWindow *>(), nullptr);
}

} // namespace
