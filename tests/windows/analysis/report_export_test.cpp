#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include "analysis_windows.h"
#include "windows/analysis_common.h"

namespace {

using namespace analysis_test;

const std::string Report = "\xEF\xBB\xBF"
                           "Проверка прогноза\r\n"
                           "Позиция;Доля попаданий, %;Вывод\r\n"
                           "1;33,30;\"как случайно; в пределах\"\r\n";

// The check and statistics windows save their report as CSV or, when that
// type is chosen in the dialog, as an Excel workbook of the same table.
TEST(ReportExport, SaveDialogOffersCsvAndExcelAndWritesTheChosenKind)
{
    struct Case
    {
        const char *filter;
        const char *file;
        QByteArray starts;
        int downs; // presses of Down in the type list to reach the filter
    };
    const Case cases[] = {{"Отчёт CSV (*.csv)", "report.csv", QByteArray("\xEF\xBB\xBF"), 0},
        {"Книга Excel (*.xlsx)", "report.xlsx", QByteArray("PK\x03\x04"), 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        QTemporaryDir dir;
        QWidget parent;
        parent.show();
        QStringList filters;
        QString offered;
        whenModal<QFileDialog>([&](QFileDialog *dialog) {
            filters = dialog->nameFilters();
            // As a user picks the type: the name follows it.
            auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            types->setFocus();
            for (int i = 0; i < c.downs; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            EXPECT_EQ(types->currentText(), c.filter);
            offered = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            choose(dialog, dir.filePath("report"));
        });
        const QString written
            = windows::saveReportAs(&parent, QStringLiteral("Проверка прогноза.csv"), Report);
        EXPECT_EQ(
            filters, (QStringList {"Отчёт CSV (*.csv)", "Книга Excel (*.xlsx)", "Все файлы (*)"}));
        EXPECT_EQ(offered, QString("Проверка прогноза.") + QFileInfo(c.file).suffix());
        EXPECT_EQ(written, dir.filePath(c.file));
        EXPECT_TRUE(contents(dir.filePath(c.file)).startsWith(c.starts));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {c.file});
    }
}

TEST(ReportExport, TheNextReportIsOfferedWhereTheLastOneWent)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("reports");
    QWidget parent;
    parent.show();
    whenModal<QFileDialog>(
        [&](QFileDialog *dialog) { choose(dialog, dir.filePath("reports/check.csv")); });
    ASSERT_EQ(windows::saveReportAs(&parent, QStringLiteral("Проверка прогноза.csv"), Report),
        dir.filePath("reports/check.csv"));
    QString opened;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        opened = dialog->directory().absolutePath();
        dialog->reject();
    });
    EXPECT_TRUE(
        windows::saveReportAs(&parent, QStringLiteral("Статистика номеров.csv"), Report).isEmpty());
    EXPECT_EQ(QFileInfo(opened), QFileInfo(dir.filePath("reports")));
}

} // namespace
