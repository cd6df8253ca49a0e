#include <gtest/gtest.h>

#include <QFileDevice>

#include <cmath>
#include <map>
#include <string>

#include "../analysis/journal_builder.h"
#include "analysis/forecast_check.h"
#include "analysis/number_statistics.h"
#include "analysis/problem.h"
#include "analysis/progress.h"
#include "windows/analysis_common.h"
#include "windows/analysis_wording.h"

namespace {

using namespace analysis_test;

analysis::HitRate rateOf(std::size_t hits, std::size_t draws, double chance)
{
    analysis::HitRate rate;
    rate.trials = draws;
    rate.draws = draws;
    rate.hits = hits;
    rate.chance = chance;
    return rate;
}

TEST(AnalysisWording, SaysPer100DrawsHowManyHitsMoreOrFewerThanChance)
{
    struct Case
    {
        std::size_t hits; // in 100 draws at 8 % (6 % where the chance is 0.06)
        double chance;
        forecast::WindowKind kind;
        const char *expected;
    };
    const auto forecast = forecast::WindowKind::Forecast;
    const Case cases[] = {
        {9, 0.08, forecast, "примерно на 1 попадание больше, чем при случайном выборе"},
        {8, 0.08, forecast, "примерно столько же попаданий, сколько при случайном выборе"},
        {11, 0.08, forecast, "примерно на 3 попадания больше, чем при случайном выборе"},
        {13, 0.08, forecast, "примерно на 5 попаданий больше, чем при случайном выборе"},
        {27, 0.06, forecast, "примерно на 21 попадание больше, чем при случайном выборе"},
        {18, 0.06, forecast, "примерно на 12 попаданий больше, чем при случайном выборе"},
        // 100·(7 − 8,33)/100 = −1,33: tenths below 10, a fraction in the genitive.
        {7, 1.0 / 12, forecast, "примерно на 1,3 попадания меньше, чем при случайном выборе"},
        {6, 0.08, forecast::WindowKind::Exclusion,
            "примерно на 2 попадания в исключённые меньше, чем при случайном выборе"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(windows::per100DrawsText(rateOf(c.hits, 100, c.chance), c.kind), c.expected);
    }
}

TEST(AnalysisWording, ShowsDifferencesInPointsWithTheirSign)
{
    EXPECT_EQ(windows::pointsText(0.05), "+5,0 п. п.");
    EXPECT_EQ(windows::pointsText(-0.0012), "−0,1 п. п.");
    EXPECT_EQ(windows::pointsText(0.0004), "0,0 п. п.");
    EXPECT_EQ(windows::pointsIntervalText({-0.012, 0.113}), "от −1,2 до +11,3 п. п.");
}

TEST(AnalysisWording, AnExclusionThatCatchesMoreThanChanceIsSaidToHarm)
{
    analysis::HitRate rate = rateOf(20, 100, 0.08);
    rate.verdict = analysis::Verdict::AboveChance;
    const QString exclusion = windows::verdictSentence(rate, forecast::WindowKind::Exclusion, 6);
    EXPECT_NE(exclusion.indexOf("вредит"), -1) << exclusion.toStdString();
    EXPECT_NE(exclusion.indexOf("с поправкой Холма на число строк: 6"), -1);
    EXPECT_EQ(windows::verdictWord(rate.verdict, forecast::WindowKind::Exclusion),
        "чаще случайного (хуже)");
    EXPECT_EQ(windows::verdictWord(rate.verdict, forecast::WindowKind::Forecast),
        "чаще случайного (лучше)");
    EXPECT_EQ(windows::verdictWord(analysis::Verdict::BelowChance, forecast::WindowKind::Exclusion),
        "реже случайного (лучше)");
}

TEST(AnalysisWording, WordsEveryProblemOfTheCheckAndTheStatistics)
{
    struct Case
    {
        analysis::Problem problem;
        const char *expected;
    };
    const Case cases[] = {
        {analysis::Problem::otherWindowColumns(0, 6),
            "В журнале нет столбцов: он загружен из пустого или нечитаемого файла. Откройте "
            "журнал этого окна или добавьте тиражи заново."},
        {analysis::Problem::otherWindowColumns(7, 6),
            "Журнал не от этого окна: столбцов в нём 7, а в журнале окна с 5 номерами — 6. "
            "Откройте его в окне лотереи с 6 номерами."},
        {analysis::Problem::otherWindowColumns(3, 7),
            "Журнал не от этого окна: столбцов в нём 3, а в журнале окна с 6 номерами — 7. "
            "Откройте журнал, сохранённый в этом окне."},
        {analysis::Problem::tooFewDraws(1, 2),
            "Для проверки нужны хотя бы 2 тиража, а в журнале 1. Тираж в журнале — это строка "
            "групп и сразу за ней строка номеров, как их добавляет кнопка «Добавить». Добавьте "
            "тиражи или импортируйте архив тиражей."},
        {analysis::Problem::tooFewDraws(0, 1),
            "В журнале нет ни одного тиража: строки групп и сразу за ней строки номеров, как их "
            "добавляет кнопка «Добавить». Добавьте тиражи или импортируйте архив тиражей."},
        {analysis::Problem::saveFailed("/нет/отчёт.csv", "нет такой папки"),
            "Не удалось сохранить отчёт в «/нет/отчёт.csv»: нет такой папки. Прежний файл, "
            "если он был, не изменён. Выберите другую папку или имя файла, проверьте место на "
            "диске."},
        {analysis::Problem::saveFailed("d/r.csv", "не хватило места на диске"),
            "Не удалось сохранить отчёт в «d/r.csv»: не хватило места на диске. Прежний файл, "
            "если он был, не изменён. Выберите другую папку или имя файла, проверьте место на "
            "диске."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(windows::problemText(c.problem), QString::fromUtf8(c.expected));
}

TEST(AnalysisWording, TheCheckReportOfAnExclusionWindowSaysWhichWayIsBetter)
{
    analysis::Progress progress;
    const analysis::ForecastCheck check
        = analysis::checkForecast(threeExclusionDraws(), window("15CD5BC"), progress);
    ASSERT_TRUE(check.usable());
    const std::string csv = windows::forecastCheckCsv(check);
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBFПроверка исключения номеров\r\n"));
    // Position 1: 2 of 2 in groups of 4 of 36 (chance 1/9), 2/9 expected, p = 1/81;
    // Holm over 5 positions and the whole draw: 6/81 = 0,074, so like chance. The interval
    // inverts the test at 0,05/6, the level Holm set for the smallest p-value: 2 of 2 has p = π²
    // there, so [√(0,05/6), 1] less 1/9, −1,98 to 88,89 points, and holds chance as the verdict
    // does (the row's own 95 % interval, from 4,70, would not); per 100 draws (2 − 2/9)·50.
    EXPECT_NE(csv.find("\r\n1;2;2;100,00;11,11;88,89;-1,98;88,89;99,17;88,89;0,22;0,01235;0,07407;"
                       "как случайно\r\n"),
        std::string::npos)
        << csv;
    EXPECT_NE(csv.find(";Попаданий в исключённые;"), std::string::npos);
    EXPECT_TRUE(csv.ends_with("\r\n"));
}

TEST(AnalysisWording, TheStatisticsReportListsEveryNumberWithItsFigures)
{
    analysis::Progress progress;
    const analysis::NumberStatistics statistics
        = analysis::numberStatistics(threeExclusionDraws(), window("15CD5BC"), 2, progress);
    ASSERT_TRUE(statistics.usable());
    std::string expected = "\xEF\xBB\xBF"
                           "Статистика номеров\r\n"
                           "Тиражей;3\r\n"
                           "Пропущено строк;0\r\n"
                           "Порядок тиражей;Тиражи взяты по порядку их номеров.\r\n"
                           "Ожидается случайно на номер;0,42\r\n" // 3 · 5 / 36
                           "Последних тиражей;2\r\n"
                           "Ожидается случайно за последние;0,28\r\n" // 2 · 5 / 36
                           // E = 15/36; four numbers twice, seven once, 25 never:
                           // (4·(2 − E)² + 7·(1 − E)² + 25·E²) / E = 40,2, times 35/31.
                           "Хи-квадрат;45,39\r\n"
                           "Степеней свободы;35\r\n"
                           "p-значение;PVALUE\r\n"
                           "Хи-квадрат Пирсона, без поправки;40,20\r\n"
                           "p-значение Пирсона;PEARSON\r\n"
                           "Поправка хи-квадрат;NOTE\r\n"
                           "Вывод;FINDING\r\n"
                           "\r\n"
                           "Номер;Выпадал, раз;Тиражей с последнего выпадения;За последние 2 "
                           "тиражей;p-значение с поправкой;Отметка\r\n";
    expected.replace(expected.find("PVALUE"), 6,
        QString::number(statistics.chiSquarePValue, 'g', 4).replace('.', ',').toStdString());
    expected.replace(expected.find("PEARSON"), 7,
        QString::number(statistics.pearsonPValue, 'g', 4).replace('.', ',').toStdString());
    expected.replace(expected.find("NOTE"), 4, windows::chiSquareNote(statistics).toStdString());
    expected.replace(expected.find("FINDING"), 7,
        '"' + windows::statisticsFinding(statistics).toStdString() + '"');
    // number: drawn, draws since, over the last two draws
    const std::map<int, std::string> drawn = {
        {1, "1;1;1"},
        {2, "1;1;1"},
        {3, "2;1;1"},
        {4, "1;2;0"},
        {5, "2;0;1"},
        {6, "1;0;1"},
        {7, "2;0;1"},
        {8, "2;0;1"},
        {16, "1;1;1"},
        {17, "1;1;1"},
        {31, "1;0;1"},
    };
    for (int number = 1; number <= 36; ++number) {
        const auto found = drawn.find(number);
        expected += std::to_string(number) + ';'
            + (found != drawn.end() ? found->second : std::string("0;не выпадал;0"))
            + ";1;как случайно\r\n";
    }
    EXPECT_EQ(windows::numberStatisticsCsv(statistics), expected);
    EXPECT_NEAR(statistics.pearsonChiSquare,
        (4 * std::pow(2 - 15.0 / 36, 2) + 7 * std::pow(1 - 15.0 / 36, 2)
            + 25 * std::pow(15.0 / 36, 2))
            / (15.0 / 36),
        1e-12);
    EXPECT_NEAR(statistics.chiSquare,
        (4 * std::pow(2 - 15.0 / 36, 2) + 7 * std::pow(1 - 15.0 / 36, 2)
            + 25 * std::pow(15.0 / 36, 2))
            / (15.0 / 36) * 35 / 31,
        1e-12);
}

} // namespace
