#include "journal/journal_xlsx.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "xlsx_sheet.h"

#include <string>
#include <vector>

using journal::DrawJournal;

namespace {

// The workbook as a spreadsheet program reads it, by openpyxl: the sheet's
// name, its frozen cell, each column's width and every cell's type and value.
const char *const ReadBack = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
cells = [[[c.data_type, c.value] for c in row] for row in sheet.iter_rows()]
widths = {k: v.width for k, v in sheet.column_dimensions.items()}
bold = [c.font.b for c in next(sheet.iter_rows())] if sheet.max_row else []
print(json.dumps({"sheets": len(book.worksheets), "title": sheet.title,
    "freeze": sheet.freeze_panes, "cells": cells, "widths": widths, "bold": bold}))
)";

QString python()
{
    for (const QString &candidate :
        {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
        if (candidate.isEmpty())
            continue;
        QProcess probe;
        probe.start(candidate, {"-c", "import openpyxl"});
        if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit
            && probe.exitCode() == 0)
            return candidate;
    }
    return {};
}

#ifdef Q_OS_WIN
#define REQUIRE_OPENPYXL(python)                                                                   \
    if ((python).isEmpty())                                                                        \
    GTEST_SKIP() << "a Windows program cannot start Linux's python3 with openpyxl"
#else
#define REQUIRE_OPENPYXL(python)                                                                   \
    if ((python).isEmpty())                                                                        \
    FAIL() << "python3 with openpyxl is needed (python3-openpyxl)"
#endif

QJsonObject readBack(const QString &python, const QString &path)
{
    QProcess process;
    process.start(python, {"-c", ReadBack, path});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {{"error", QString::fromUtf8(process.readAllStandardError())}};
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// A cell as openpyxl gives it: its type ("s" text, "n" number) and value.
QJsonArray text(const QString &value)
{
    return {"s", value};
}
QJsonArray number(double value)
{
    return {"n", value};
}
const QJsonArray Empty {"n", QJsonValue::Null};

TEST(JournalXlsx, GroupsAndOtherTextsAreTextAndPlainNumbersAreNumbers)
{
    const QString python = ::python();
    REQUIRE_OPENPYXL(python);
    QTemporaryDir dir;
    const QString path = dir.filePath("draws.xlsx");
    // Groups Excel would take for dates, numbers it must not change, and
    // texts a spreadsheet would run; Windows-1251 captions and cells.
    const DrawJournal journal
        = journal::journalFromFileText("1\t2\t3\t4\t5\t\xD2\xE8\xF0\xE0\xE6\xB9\r\n"
                                       "1-11-21\t22-2-12\t3-13-23\t07\t+7\t15\r\n"
                                       "7\t12\t-1,5\t41,70\t=1+2\t\r\n"
                                       "1.5\t\xC8\xEC\xFF\t-0\t1e5\t1234567890123456\t0\r\n");
    ASSERT_EQ(journal::saveJournalXlsx(journal, "ЗЕНТА ЛОТО 5_36", path), std::nullopt);
    const QJsonObject book = readBack(python, path);
    ASSERT_FALSE(book.contains("error")) << book["error"].toString().toStdString();
    EXPECT_EQ(book["sheets"].toInt(), 1);
    EXPECT_EQ(book["title"].toString(), "ЗЕНТА ЛОТО 5_36");
    EXPECT_EQ(book["freeze"].toString(), "A2");
    const QJsonArray expected {
        QJsonArray {text("1"), text("2"), text("3"), text("4"), text("5"), text("Тираж№")},
        QJsonArray {
            text("1-11-21"), text("22-2-12"), text("3-13-23"), text("07"), text("+7"), number(15)},
        QJsonArray {number(7), number(12), number(-1.5), number(41.7), text("=1+2"), Empty},
        QJsonArray {
            text("1.5"), text("Имя"), text("-0"), text("1e5"), text("1234567890123456"), number(0)},
    };
    const QJsonArray cells = book["cells"].toArray();
    ASSERT_EQ(cells.size(), expected.size());
    for (qsizetype row = 0; row < expected.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cells[row].toArray(), expected[row].toArray())
            << QJsonDocument(cells[row].toArray()).toJson(QJsonDocument::Compact).toStdString();
    }
    EXPECT_EQ(book["bold"].toArray(), (QJsonArray {true, true, true, true, true, true}));
    // Columns as wide as their longest texts; short ones keep the default.
    const QJsonObject widths = book["widths"].toObject();
    EXPECT_GE(widths["A"].toDouble(), 7 + 1);
    EXPECT_GE(widths["E"].toDouble(), 16 + 1);
    EXPECT_FALSE(widths.contains("F") && widths["F"].toDouble() > 9);
}

// The same, read from the workbook's own XML, on every system.
TEST(JournalXlsx, SheetHoldsTextCellsAndNumberCells)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("draws.xlsx");
    const DrawJournal journal = journal::journalFromFileText("1\t\xD2\xE8\xF0\xE0\xE6\xB9\r\n"
                                                             "1-11-21\t15\r\n"
                                                             "07\t-1,5\r\n"
                                                             "<a&b>\t\r\n");
    ASSERT_EQ(journal::saveJournalXlsx(journal, "x", path), std::nullopt);
    using xlsx_sheet::Cell;
    const std::map<QString, Cell> expected = {
        {"A1", {"s", "1"}},
        {"B1", {"s", "Тираж№"}},
        {"A2", {"s", "1-11-21"}},
        {"B2", {"n", "15"}},
        {"A3", {"s", "07"}},
        {"B3", {"n", "-1.5"}},
        {"A4", {"s", "<a&b>"}},
    };
    const std::map<QString, Cell> cells = xlsx_sheet::cells(path);
    ASSERT_EQ(cells.size(), expected.size());
    for (const auto &[reference, cell] : expected) {
        SCOPED_TRACE(reference.toStdString());
        ASSERT_EQ(cells.count(reference), 1U);
        EXPECT_EQ(cells.at(reference).type, cell.type);
        EXPECT_EQ(cells.at(reference).value, cell.value);
    }
}

TEST(JournalXlsx, ReportTablesKeepTheirRowsAndDecimals)
{
    const QString python = ::python();
    REQUIRE_OPENPYXL(python);
    QTemporaryDir dir;
    const QString path = dir.filePath("report.xlsx");
    const std::vector<std::vector<std::string>> table = {
        {"Проверка прогноза"},
        {"Тиражей в журнале", "1000"},
        {},
        {"Позиция", "Доля попаданий, %", "p-значение", "Вывод"},
        {"1", "33,30", "0,0654", "как случайно"},
    };
    ASSERT_EQ(journal::saveTableXlsx(table, "Проверка: 6 из 45 [лучше?]", path), std::nullopt);
    const QJsonObject book = readBack(python, path);
    ASSERT_FALSE(book.contains("error")) << book["error"].toString().toStdString();
    EXPECT_EQ(book["title"].toString(), "Проверка  6 из 45  лучше  ");
    const QJsonArray cells = book["cells"].toArray();
    ASSERT_EQ(cells.size(), 5);
    EXPECT_EQ(
        cells[1].toArray(), (QJsonArray {text("Тиражей в журнале"), number(1000), Empty, Empty}));
    EXPECT_EQ(cells[4].toArray(),
        (QJsonArray {number(1), number(33.3), number(0.0654), text("как случайно")}));
}

TEST(JournalXlsx, SheetNamesAreOnesASpreadsheetTakes)
{
    struct Case
    {
        QString name;
        QString sheet;
    };
    const Case cases[] = {
        {"ЗЕНТА ЛОТО 6_45", "ЗЕНТА ЛОТО 6_45"},
        {"a[b]c:d*e?f/g\\h", "a b c d e f g h"},
        {"'quoted'", "quoted"},
        {"", "Лист1"},
        {"   ", "Лист1"},
        {QString(40, QChar(0x0416)), QString(31, QChar(0x0416))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(journal::xlsxSheetName(c.name), c.sheet);
    }
}

TEST(JournalXlsx, TooManyRowsOrColumnsAreToldAndNothingIsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wide.xlsx");
    std::string header;
    for (std::size_t c = 0; c <= journal::XlsxMaxColumns; ++c)
        header += "c\t";
    const auto error
        = journal::saveJournalXlsx(journal::journalFromFileText(header + "\r\n1\r\n"), "x", path);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message,
        QStringLiteral(
            "Не удалось сохранить таблицу в файл «%1»: на листе Excel помещается не больше "
            "16\u00A0384 столбцов, а их 16\u00A0385.")
            .arg(path));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList {});
}

TEST(JournalXlsx, StoppedOrFailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("draws.xlsx");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    std::string file = "a\tb\r\n";
    for (int row = 0; row < 10000; ++row)
        file += "1-11-21\t7\r\n";
    const DrawJournal journal = journal::journalFromFileText(file);
    bool stopped = false;
    EXPECT_EQ(
        journal::saveJournalXlsx(
            journal, "x", path, [](std::size_t done, std::size_t) { return done == 0; }, &stopped),
        std::nullopt);
    EXPECT_TRUE(stopped);
    const auto error = journal::saveJournalXlsx(journal, "x", dir.filePath("missing/draws.xlsx"));
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->message.contains("нет папки, в которой он должен лежать"))
        << error->message.toStdString();
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList {"draws.xlsx"});
}

} // namespace
