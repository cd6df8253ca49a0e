#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "analysis/forecast_check.h"
#include "analysis/number_statistics.h"
#include "analysis/progress.h"
#include "analysis/report.h"
#include "journal_builder.h"

namespace {

using namespace analysis_test;
using analysis::Progress;

TEST(Report, TheCheckOfAnExclusionWindowSaysWhichWayIsBetter)
{
    Progress progress;
    const analysis::ForecastCheck check
        = analysis::checkForecast(threeExclusionDraws(), window("15CD5BC"), progress);
    ASSERT_TRUE(check.usable());
    const std::string csv = analysis::forecastCheckCsv(check);
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBFПроверка исключения номеров\r\n"));
    // Position 1: 2 of 2 in groups of 4 of 36, 2/9 expected, p = 1/81.
    EXPECT_NE(csv.find("\r\n1;2;2;100,00;11,11;0,22;0,01235;чаще случайного (хуже)\r\n"),
        std::string::npos)
        << csv;
    EXPECT_NE(csv.find(";Попаданий в исключённые;"), std::string::npos);
    EXPECT_TRUE(csv.ends_with("\r\n"));
}

TEST(Report, TheStatisticsListEveryNumberWithItsFigures)
{
    Progress progress;
    const analysis::NumberStatistics statistics
        = analysis::numberStatistics(threeExclusionDraws(), window("15CD5BC"), 2, progress);
    ASSERT_TRUE(statistics.usable());
    std::string expected = "\xEF\xBB\xBF"
                           "Статистика номеров\r\n"
                           "Тиражей;3\r\n"
                           "Пропущено строк;0\r\n"
                           "Ожидается случайно на номер;0,42\r\n" // 3 · 5 / 36
                           "Последних тиражей;2\r\n"
                           "Ожидается случайно за последние;0,28\r\n" // 2 · 5 / 36
                           "\r\n"
                           "Номер;Выпадал, раз;Тиражей с последнего выпадения;За последние 2 "
                           "тиражей\r\n";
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
            + (found != drawn.end() ? found->second : std::string("0;не выпадал;0")) + "\r\n";
    }
    EXPECT_EQ(analysis::numberStatisticsCsv(statistics), expected);
}

std::string fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(unreadable)";
    return file.readAll().toStdString();
}

TEST(Report, ASaveWritesTheBytesOrSaysWhyAndLeavesWhatWasThere)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("отчёт.csv");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old report\r\n");
    }
    EXPECT_FALSE(analysis::saveReport("a;b\r\n", path));
    EXPECT_EQ(fileBytes(path), "a;b\r\n");

    struct Case
    {
        const char *name;
        QString path;
    };
    ASSERT_TRUE(QDir(folder.path()).mkdir("папка"));
    const Case failing[] = {
        {"NoSuchFolder", folder.filePath("нет/отчёт.csv")},
        {"AFolder", folder.filePath("папка")},
    };
    for (const Case &c : failing) {
        SCOPED_TRACE(c.name);
        const auto problem = analysis::saveReport("x\r\n", c.path);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->kind, analysis::ProblemKind::SaveFailed);
        EXPECT_NE(problem->message.indexOf(c.path), -1);
    }
    EXPECT_TRUE(QFileInfo(folder.filePath("папка")).isDir());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("нет")));
    EXPECT_EQ(fileBytes(path), "a;b\r\n");
}

TEST(Report, AReportIsSavedLikeEveryOtherFileOfTheProgram)
{
    // The program's one safe save: it also clears what a killed save left in
    // the folder, and leaves nothing of its own beside the report.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString leftover = folder.filePath("отчёт.csv.~zlQw3rTy");
    {
        QFile file(leftover);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half a report");
    }
    std::filesystem::last_write_time(QFile(leftover).filesystemFileName(),
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_FALSE(analysis::saveReport("a;b\r\n", folder.filePath("отчёт.csv")));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"отчёт.csv"});
    EXPECT_EQ(fileBytes(folder.filePath("отчёт.csv")), "a;b\r\n");
}

} // namespace
