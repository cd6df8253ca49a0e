#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <string>

#include "analysis/report.h"

namespace {

TEST(Report, WritesFieldsAsARussianSpreadsheetReadsThem)
{
    analysis::CsvReport csv;
    csv.field("Тираж").field(std::size_t {42}).field(-3).end();
    csv.end();
    csv.field("a;b").field("say \"hi\"").field("two\r\nlines").field("").end();
    csv.decimal(2.0 / 3, 2).decimal(-0.5, 1).probability(1.0 / 81).probability(1).end();
    EXPECT_EQ(csv.take(),
        "\xEF\xBB\xBF"
        "Тираж;42;-3\r\n"
        "\r\n"
        "\"a;b\";\"say \"\"hi\"\"\";\"two\r\nlines\";\r\n"
        "0,67;-0,5;0,01235;1\r\n");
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
        EXPECT_EQ(problem->detail, c.path.toStdString());
        EXPECT_FALSE(problem->reason.empty());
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
