#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "components/form.h"
#include "components/journal_model.h"
#include "components/thi_button.h"
#include "components/thi_edit.h"
#include "components/thi_string_table.h"
#include "journal/journal_csv.h"
#include "lottery_windows.h"
#include "windows/journal_export.h"
#include "windows/journal_printout.h"

namespace {

using namespace lottery_test;

const QDate PrintDate(2026, 12, 22);

// Runs `answer` on the next modal dialog of kind T as soon as it is up.
template<class T> void whenModal(std::function<void(T *)> answer)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start();
}

void choose(QFileDialog *dialog, const QString &path)
{
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    field->setText(path);
    QTest::keyClick(field, Qt::Key_Return);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of a PDF file as a reader copies it out, page by page: the proof
// that its text is text and not pictures of it.
QString pdfText(const QString &path, int page = 0)
{
    QStringList arguments;
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    arguments << "-enc"
              << "UTF-8" << path << "-";
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPages(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    if (!process.waitForFinished(60000))
        return -1;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

bool havePdfTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

#define REQUIRE_PDF_TOOLS()                                                                        \
    do {                                                                                           \
        if (!havePdfTools())                                                                       \
            PDF_TOOLS_MISSING();                                                                   \
    } while (false)
#ifdef Q_OS_WIN
// The PDF reader's tools are Linux programs; the Windows build checks pages
// and files, not the extracted text.
#define PDF_TOOLS_MISSING() GTEST_SKIP() << "a Windows program cannot start Linux's pdftotext"
#else
#define PDF_TOOLS_MISSING() FAIL() << "pdftotext and pdfinfo are needed (poppler-utils)"
#endif

// A journal of `rows` rows in the five columns and the draw column of a
// 5-position window: groups with a draw number, then numbers.
journal::DrawJournal journalOf(int rows, int columns = 6)
{
    journal::DrawJournal journal;
    std::string definition;
    for (int c = 1; c <= columns; ++c) {
        if (c > 1)
            definition += "\r\n";
        definition += c == columns ? std::string("\xD2\xE8\xF0\xE0\xE6\xB9") : std::to_string(c);
    }
    journal.setColumns(definition);
    for (int r = 0; r < rows; ++r) {
        std::string row;
        for (int c = 1; c < columns; ++c) {
            row += 'r';
            row += std::to_string(r + 1);
            row += 'c';
            row += std::to_string(c);
            row += '\t';
        }
        row += std::to_string(1000 + r);
        journal.addRow(row);
    }
    return journal;
}

TEST(JournalExport, ItemsFollowTheOthersInTheContextMenuInOrder)
{
    Owner owner;
    const Built built = owner.open("15A7A64");
    QMenu *menu = built.window->table()->contextMenu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction *> actions = menu->actions();
    ASSERT_GE(actions.size(), 6);
    QStringList last;
    for (qsizetype i = actions.size() - 5; i < actions.size(); ++i)
        last << (actions[i]->isSeparator() ? QStringLiteral("|") : shownText(actions[i]));
    EXPECT_EQ(last,
        (QStringList {
            "|", "Экспорт в CSV…", "Экспорт в Excel (XLSX)…", "Печать…", "Сохранить в PDF…"}));
    EXPECT_EQ(shownText(actions.first()), "Копировать");
}

QAction *menuItem(const Built &built, const QString &text)
{
    for (QAction *action : built.window->table()->contextMenu()->actions())
        if (shownText(action) == text)
            return action;
    return nullptr;
}

TEST(JournalExport, CsvItemAsksForACsvFileAndWritesTheWholeJournal)
{
    QTemporaryDir dir;
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    built.window->journal()->addRow("1-11-21\t=2\t3\t4\t5\t15");
    built.window->journal()->addRow("7\t2\t3\t4\t5");
    built.window->table()->selectRow(1);
    const QString path = dir.filePath("draws.csv");

    QString title;
    QStringList filters;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        choose(dialog, path);
    });
    menuItem(built, "Экспорт в CSV…")->trigger();
    EXPECT_EQ(title, "Экспорт в CSV");
    EXPECT_EQ(filters, QStringList {"CSV (*.csv)"});
    // Every row, whatever is selected.
    EXPECT_EQ(contents(path).toStdString(),
        "\xEF\xBB\xBF"
        "1;2;3;4;5;Тираж№\r\n1-11-21;'=2;3;4;5;15\r\n7;2;3;4;5;\r\n");
}

TEST(JournalExport, XlsxItemAsksForAWorkbookNamedAfterTheWindow)
{
    QTemporaryDir dir;
    Owner owner;
    const Built built = owner.open("1614B84");
    built.form()->show();
    built.window->journal()->addRow("1-13-25-37-49\t2\t3\t4\t5\t6\t15");
    QString title;
    QStringList filters;
    QString offered;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        offered = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        choose(dialog, dir.filePath("draws"));
    });
    menuItem(built, "Экспорт в Excel (XLSX)…")->trigger();
    EXPECT_EQ(title, "Экспорт в Excel");
    EXPECT_EQ(filters, QStringList {"Книга Excel (*.xlsx)"});
    EXPECT_EQ(offered, built.form()->windowTitle() + ".xlsx");
    // A workbook is a ZIP archive; what it holds the journal's tests read back.
    EXPECT_TRUE(contents(dir.filePath("draws.xlsx")).startsWith("PK\x03\x04"));
}

// A journal long enough to take a while: its export shows its progress, and
// "Отмена" leaves the old file as it was.
TEST(JournalExport, LongExportsCanBeCancelledAndKeepTheOldFile)
{
    struct Case
    {
        const char *item;
        const char *file;
        int rows;
    };
    const Case cases[] = {{"Экспорт в CSV…", "draws.csv", 3'000'000},
        {"Экспорт в Excel (XLSX)…", "draws.xlsx", 200'000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        QTemporaryDir dir;
        const QString path = dir.filePath(c.file);
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        Owner owner;
        const Built built = owner.open("15A7A64");
        built.form()->show();
        std::string rows;
        for (int r = 0; r < c.rows; ++r)
            rows += "1-11-21\t\xC0\xE1\xE2; \xE3\xE4\xE5\t7\r\n"; // quoted, and Cyrillic in UTF-8
        built.window->journal()->addRows(journal::journalFromFileText("1\t2\t3\r\n" + rows));
        rows = {};
        bool sawProgress = false;
        whenModal<QFileDialog>([&](QFileDialog *dialog) {
            // Replacing the old file is confirmed first.
            whenModal<QMessageBox>([&](QMessageBox *box) {
                whenModal<QProgressDialog>([&](QProgressDialog *progress) {
                    sawProgress = true;
                    QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
                });
                box->button(QMessageBox::Yes)->click();
            });
            choose(dialog, path);
        });
        menuItem(built, c.item)->trigger();
        EXPECT_TRUE(sawProgress);
        EXPECT_EQ(contents(path), "old");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList {c.file});
    }
}

TEST(JournalExport, CsvNameWithoutExtensionGetsOneAndCancelWritesNothing)
{
    QTemporaryDir dir;
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    whenModal<QFileDialog>([&](QFileDialog *dialog) { choose(dialog, dir.filePath("draws")); });
    menuItem(built, "Экспорт в CSV…")->trigger();
    EXPECT_TRUE(QFile::exists(dir.filePath("draws.csv")));

    whenModal<QFileDialog>([&](QFileDialog *dialog) { dialog->reject(); });
    menuItem(built, "Экспорт в CSV…")->trigger();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"draws.csv"});
}

TEST(JournalExport, EveryExportOpensWhereTheLastOneWent)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("exports");
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    whenModal<QFileDialog>(
        [&](QFileDialog *dialog) { choose(dialog, dir.filePath("exports/draws.csv")); });
    menuItem(built, "Экспорт в CSV…")->trigger();
    ASSERT_TRUE(QFile::exists(dir.filePath("exports/draws.csv")));

    // Another kind of export, in another window, as in a later run.
    const Built other = owner.open("16B6AC8");
    QString opened;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        opened = dialog->directory().absolutePath();
        dialog->reject();
    });
    menuItem(other, "Сохранить в PDF…")->trigger();
    EXPECT_EQ(QFileInfo(opened), QFileInfo(dir.filePath("exports")));
}

TEST(JournalExport, CsvThatCannotBeWrittenIsReportedInAMessage)
{
    QTemporaryDir dir;
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    const QString path = dir.filePath("missing/draws.csv");
    QString message;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        whenModal<QMessageBox>([&](QMessageBox *box) {
            message = box->text();
            box->accept();
        });
        choose(dialog, path);
    });
    menuItem(built, "Экспорт в CSV…")->trigger();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Не удалось сохранить таблицу в файл")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(path));
}

TEST(JournalExport, PdfItemWritesPagesWhoseTextCanBeCopied)
{
    REQUIRE_PDF_TOOLS();
    QTemporaryDir dir;
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    built.window->journal()->addRow("1-11-21\t2-12-22\t3-13-23\t4-14-24\t5-15-25\t15");
    built.window->journal()->addRow("7\t12\t17\t22\t27");
    const QString path = dir.filePath("draws.pdf");

    QString title;
    QStringList filters;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        choose(dialog, path);
    });
    menuItem(built, "Сохранить в PDF…")->trigger();
    EXPECT_EQ(title, "Сохранить в PDF");
    EXPECT_EQ(filters, QStringList {"PDF (*.pdf)"});
    EXPECT_EQ(pdfPages(path), 1);
    const QString text = pdfText(path);
    for (const QString &expected :
        {built.form()->windowTitle(), QDate::currentDate().toString("dd.MM.yyyy"),
            QStringLiteral("Тираж№"), QStringLiteral("1-11-21"), QStringLiteral("5-15-25"),
            QStringLiteral("27"), QStringLiteral("стр. 1 из 1")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in\n"
                                             << text.toStdString();
}

TEST(JournalExport, EveryPageRepeatsTheHeadingAndCaptionsAndCountsThePages)
{
    REQUIRE_PDF_TOOLS();
    QTemporaryDir dir;
    const QString path = dir.filePath("long.pdf");
    const journal::DrawJournal probe = journalOf(1);
    QPdfWriter writer(dir.filePath("probe.pdf"));
    windows::JournalPrintout layout(probe, "x", PrintDate);
    windows::JournalPrintout::useA4Portrait(writer);
    layout.layOut(writer);
    const int perPage = layout.rowsPerPage();
    ASSERT_GT(perPage, 20);
    // Two full pages and one row on the third.
    const journal::DrawJournal journal = journalOf(2 * perPage + 1);
    ASSERT_EQ(windows::saveJournalPdf(journal, "ЗЕНТА ЛОТО 5_36", PrintDate, path), std::nullopt);
    ASSERT_EQ(pdfPages(path), 3);

    struct PageCase
    {
        int page;
        int firstRow;
        int lastRow;
    };
    const PageCase pages[]
        = {{1, 1, perPage}, {2, perPage + 1, 2 * perPage}, {3, 2 * perPage + 1, 2 * perPage + 1}};
    for (const PageCase &c : pages) {
        SCOPED_TRACE(c.page);
        const QString text = pdfText(path, c.page);
        EXPECT_TRUE(text.contains("ЗЕНТА ЛОТО 5_36"));
        EXPECT_TRUE(text.contains("22.12.2026"));
        EXPECT_TRUE(text.contains("Тираж№"));
        EXPECT_TRUE(text.contains(QStringLiteral("стр. %1 из 3").arg(c.page)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("r%1c1").arg(c.firstRow)));
        EXPECT_TRUE(text.contains(QStringLiteral("r%1c5").arg(c.lastRow)));
        EXPECT_FALSE(text.contains(QStringLiteral("r%1c1 ").arg(c.lastRow + 1)));
        EXPECT_FALSE(text.contains(QStringLiteral("r%1c1\n").arg(c.lastRow + 1)));
    }
}

TEST(JournalExport, WideJournalsShrinkThenGoOnStripsOfWholeColumns)
{
    struct WidthCase
    {
        int columns;
        bool shrunk;
        int strips;
    };
    // Six columns of 80 pixels fit an A4 page; ten are drawn smaller; forty
    // would be unreadably small and are cut into strips.
    const WidthCase cases[] = {{6, false, 1}, {10, true, 1}, {40, true, 4}, {200, true, 17}};
    QTemporaryDir dir;
    for (const WidthCase &c : cases) {
        SCOPED_TRACE(c.columns);
        const journal::DrawJournal journal = journalOf(3, c.columns);
        QPdfWriter writer(dir.filePath("wide.pdf"));
        windows::JournalPrintout printout(journal, "x", PrintDate);
        windows::JournalPrintout::useA4Portrait(writer);
        printout.layOut(writer);
        EXPECT_EQ(printout.scale() < 1, c.shrunk);
        EXPECT_GE(printout.scale(), windows::JournalPrintout::MinScale);
        EXPECT_EQ(printout.stripCount(), c.strips);
        EXPECT_EQ(printout.pageCount(), c.strips);
    }
}

TEST(JournalExport, StripsOfAWideJournalHoldEveryColumnOnce)
{
    REQUIRE_PDF_TOOLS();
    QTemporaryDir dir;
    const QString path = dir.filePath("wide.pdf");
    const journal::DrawJournal journal = journalOf(2, 40);
    ASSERT_EQ(windows::saveJournalPdf(journal, "wide", PrintDate, path), std::nullopt);
    // Too wide for a portrait page: landscape, in strips of 18 columns.
    ASSERT_EQ(pdfPages(path), 3);
    QString all;
    for (int page = 1; page <= 3; ++page)
        all += pdfText(path, page);
    for (int c = 1; c < 40; ++c)
        EXPECT_EQ(all.count(QStringLiteral("r2c%1 ").arg(c))
                + all.count(QStringLiteral("r2c%1\n").arg(c)),
            1)
            << c;
    EXPECT_TRUE(pdfText(path, 3).contains("стр. 3 из 3"));
    EXPECT_TRUE(pdfText(path, 2).contains("столбцы 19–36 из 40")) << pdfText(path, 2).toStdString();
}

TEST(JournalExport, EmptyJournalsPrintTheirHeadingOnOnePage)
{
    REQUIRE_PDF_TOOLS();
    QTemporaryDir dir;
    struct EmptyCase
    {
        const char *name;
        std::string fileText;
    };
    const EmptyCase cases[]
        = {{"no rows", "1\t2\r\n"}, {"no columns", "\r\n\r\n"}, {"nothing", ""}};
    for (const EmptyCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".pdf");
        ASSERT_EQ(windows::saveJournalPdf(
                      journal::journalFromFileText(c.fileText), "empty", PrintDate, path),
            std::nullopt);
        EXPECT_EQ(pdfPages(path), 1);
        EXPECT_TRUE(pdfText(path).contains("стр. 1 из 1"));
    }
}

TEST(JournalExport, StoppedPdfLeavesNoFileAndTheOldOneAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("draws.pdf");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const journal::DrawJournal journal = journalOf(500);
    int seen = 0;
    bool stopped = false;
    const auto error = windows::saveJournalPdf(
        journal, "x", PrintDate, path,
        [&](int done, int) {
            seen = done;
            return done < 2;
        },
        &stopped);
    EXPECT_EQ(error, std::nullopt);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"draws.pdf"});
}

TEST(JournalExport, FailedPdfGivesTheJournalSavesReasonAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString old = dir.filePath("old.pdf");
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    struct Case
    {
        const char *what;
        QString target;
        QString reason;
    };
    std::vector<Case> cases = {
        {"a folder in the way", dir.filePath("folder"), "на этом месте находится папка"},
        {"no such folder", dir.filePath("missing/j.pdf"), "нет папки, в которой он должен лежать"},
        {"a path through a file", dir.filePath("old.pdf/j.pdf"),
            "в пути к нему стоит файл, а не папка"},
    };
#ifdef Q_OS_UNIX
    cases.push_back({"a full disk", QStringLiteral("/dev/full"), "на диске нет места"});
#endif
    const journal::DrawJournal journal = journalOf(3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto error = windows::saveJournalPdf(journal, "x", PrintDate, c.target);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->message,
            QStringLiteral("Не удалось сохранить PDF в файл «%1»: %2.").arg(c.target, c.reason));
        EXPECT_EQ(contents(old), "old");
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        (QStringList {"folder", "old.pdf"}));
    EXPECT_TRUE(QDir(dir.filePath("folder")).isEmpty());
}

TEST(JournalExport, CancelInTheProgressWindowLeavesNoHalfFile)
{
    QTemporaryDir dir;
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    // Long enough for the progress window to come up.
    for (int r = 0; r < 40000; ++r)
        built.window->journal()->addRow("1-11-21\t2-12-22\t3-13-23\t4-14-24\t5-15-25\t15");
    const QString path = dir.filePath("long.pdf");
    bool sawProgress = false;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        whenModal<QProgressDialog>([&](QProgressDialog *progress) {
            sawProgress = true;
            QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
        });
        choose(dialog, path);
    });
    menuItem(built, "Сохранить в PDF…")->trigger();
    EXPECT_TRUE(sawProgress);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList {});
}

TEST(JournalExport, PrintWithoutAPrinterShowsThePreviewWhosePrintButtonSavesAPdf)
{
    REQUIRE_PDF_TOOLS();
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    QTemporaryDir dir;
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    built.window->journal()->addRow("1-11-21\t2-12-22\t3-13-23\t4-14-24\t5-15-25\t15");
    const QString path = dir.filePath("printed.pdf");
    int previewPages = -1;
    QString printText;
    QString pdfDialogTitle;
    bool closedBySaving = false;
    whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *preview) {
        previewPages = preview->findChild<QPrintPreviewWidget *>()->pageCount();
        QAction *print = nullptr;
        for (QAction *action : preview->findChildren<QAction *>())
            if (action->text() == "Сохранить в PDF…")
                print = action;
        ASSERT_NE(print, nullptr);
        printText = print->text();
        whenModal<QFileDialog>([&](QFileDialog *dialog) {
            pdfDialogTitle = dialog->windowTitle();
            choose(dialog, path);
        });
        print->trigger();
        closedBySaving = !preview->isVisible();
        if (!closedBySaving)
            preview->reject();
    });
    menuItem(built, "Печать…")->trigger();
    EXPECT_EQ(previewPages, 1);
    EXPECT_EQ(printText, "Сохранить в PDF…");
    EXPECT_EQ(pdfDialogTitle, "Сохранить в PDF");
    EXPECT_TRUE(closedBySaving);
    EXPECT_EQ(pdfPages(path), 1);
    EXPECT_TRUE(pdfText(path).contains("5-15-25"));
}

// "6 из 56" shows groups of up to five two-digit numbers, wider than the
// journal's 80-pixel columns: the printed and the previewed pages hold each
// of them whole.
TEST(JournalExport, GroupsOfSixFromFiftySixPrintWhole)
{
    REQUIRE_PDF_TOOLS();
    QTemporaryDir dir;
    Owner owner;
    const Built built = owner.open("1614B84");
    built.form()->show();
    for (int press = 0; press < 3; ++press) {
        for (int position = 1; position <= 6; ++position) {
            built.window->entry(position)->clear();
            type(built.window->entry(position), QString::number(position * 7 + press));
        }
        ASSERT_TRUE(settled(*built.window));
        QTest::mouseClick(built.window->addButton(), Qt::LeftButton);
    }
    const journal::DrawJournal &journal = built.window->journal()->journal();
    ASSERT_EQ(journal.rowCount(), 6U);
    QStringList groups;
    for (std::size_t row = 0; row < journal.rowCount(); row += 2)
        for (std::size_t c = 0; c < 6; ++c)
            groups << QString::fromLatin1(journal.cell(row, c));
    ASSERT_TRUE(std::any_of(groups.begin(), groups.end(), [](const QString &g) {
        return g.size() >= 13;
    })) << groups.join(' ').toStdString();

    const QString saved = dir.filePath("saved.pdf");
    whenModal<QFileDialog>([&](QFileDialog *dialog) { choose(dialog, saved); });
    menuItem(built, "Сохранить в PDF…")->trigger();

    const QString previewed = dir.filePath("previewed.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(previewed);
    whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *preview) {
        preview->findChild<QPrintPreviewWidget *>()->print();
        preview->accept();
    });
    windows::previewJournal(*built.window, printer);

    for (const QString &path : {saved, previewed}) {
        SCOPED_TRACE(path.toStdString());
        const QString text = pdfText(path);
        // Each group found whole, as a word of its own.
        const QStringList words = text.split(QRegularExpression("\\s+"));
        for (const QString &group : groups)
            EXPECT_TRUE(words.contains(group)) << group.toStdString() << " in\n"
                                               << text.toStdString();
        EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
    }
}

TEST(JournalExport, PreviewShowsThePagesAndPrintsThemToTheFilePrinter)
{
    REQUIRE_PDF_TOOLS();
    QTemporaryDir dir;
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    built.window->journal()->addRow("1-11-21\t2-12-22\t3-13-23\t4-14-24\t5-15-25\t15");
    const QString path = dir.filePath("printed.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);

    int previewPages = -1;
    QString previewTitle;
    whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *preview) {
        previewTitle = preview->windowTitle();
        auto *pages = preview->findChild<QPrintPreviewWidget *>();
        previewPages = pages->pageCount();
        // What the preview's print button does once a printer is chosen.
        pages->print();
        preview->accept();
    });
    windows::previewJournal(*built.window, printer);
    EXPECT_TRUE(previewTitle.contains(built.form()->windowTitle()));
    EXPECT_EQ(previewPages, 1);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(pdfPages(path), 1);
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains("3-13-23")) << text.toStdString();
    EXPECT_TRUE(text.contains("стр. 1 из 1"));
}

} // namespace
