#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "analysis_windows.h"
#include "components/text_codec.h"
#include "components/thi_button.h"
#include "components/thi_edit.h"
#include "journal/draw_journal.h"
#include "windows/draw_import_preview.h"
#include "windows/draw_import_wording.h"

namespace {

using namespace analysis_test;
using namespace lottery_test;

/// What the preview offered before it was answered.
struct Preview
{
    bool shown = false;
    QString summary;
    QList<QStringList> skipped; // line, reason, text
    QList<QStringList> conflicts; // draw number, the archive's draw, the journal's
    QList<QStringList> draws; // the first and the last few, as the table shows them
    int drawRows = 0;
    bool dateShown = false;
    bool addOffered = false;
};

/// The rows of a table's model, each as its cells' texts; of a long table
/// the first and the last `ends` rows.
QList<QStringList> tableRows(const QTableView *table, int ends = 1'000)
{
    const QAbstractItemModel *model = table->model();
    QList<QStringList> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (row == ends && model->rowCount() > 2 * ends)
            row = model->rowCount() - ends;
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells;
    }
    return rows;
}

/// Chooses "Импорт тиражей…", picks `path`, and answers the preview with
/// its add button (`confirm`) or its cancel button.
Preview import(const windows::LotteryWindow &window, const QString &path, bool confirm)
{
    Preview seen;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        whenModal<windows::DrawImportPreview>([&](windows::DrawImportPreview *preview) {
            seen.shown = true;
            seen.summary = preview->summary()->text();
            seen.skipped = tableRows(preview->skippedLines());
            seen.conflicts = tableRows(preview->conflicts());
            seen.draws = tableRows(preview->draws(), 3);
            seen.drawRows = preview->draws()->model()->rowCount();
            seen.dateShown = !preview->draws()->isColumnHidden(1);
            seen.addOffered = preview->addButton()->isEnabled();
            QTest::mouseClick(
                confirm && seen.addOffered ? preview->addButton() : preview->cancelButton(),
                Qt::LeftButton);
        });
        choose(dialog, path);
    });
    menuItem(window, "Импорт тиражей…")->trigger();
    return seen;
}

// Types a text into a box of the window, replacing what it held.
void retype(QLineEdit *box, const QString &text)
{
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

/// The reference: the window's own boxes and "Добавить" for each draw.
void enterAndAdd(const Built &built, const QStringList &numbers, const QString &draw)
{
    for (int position = 1; position <= numbers.size(); ++position)
        retype(built.window->entry(position), numbers[position - 1]);
    retype(built.window->drawBox(), draw);
    ASSERT_TRUE(settled(*built.window));
    QTest::mouseClick(built.window->addButton(), Qt::LeftButton);
}

constexpr const char *kArchive5 = "Тираж;Дата;Ч1;Ч2;Ч3;Ч4;Ч5\r\n"
                                  "1003;21.12.2026;07;2;36;14;9\r\n"
                                  "1002;20.12.2026;1;2;3;4\r\n" // four numbers
                                  "1001;19.12.2026;5;37;1;2;3\r\n" // 37 is beyond 36
                                  "\r\n"
                                  "1000;18.12.2026;8;8;1;2;3\r\n" // 8 twice
                                  "999;17.12.2026;x;1;2;3;4\r\n" // not a number
                                  "998;16.12.2026;31;32;33;34;35\r\n";

TEST(DrawImport, ThePreviewListsEverySkippedLineAndCancelChangesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("archive.csv");
    write(path, kArchive5);
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    enterAndAdd(built, {"7", "", "", "", ""}, "15");
    const journal::DrawJournal kept = built.window->journal()->journal();

    const Preview preview = import(*built.window, path, false);
    ASSERT_TRUE(preview.shown);
    EXPECT_TRUE(preview.summary.contains("Прочитано тиражей: 2, с № 998 по № 1003"))
        << preview.summary.toStdString();
    ASSERT_EQ(preview.skipped.size(), 4);
    struct Skipped
    {
        const char *line;
        const char *mention; // the reason names what is wrong
        const char *text;
    };
    const Skipped expected[]
        = {{"3", "4", "1002;20.12.2026;1;2;3;4"}, {"4", "37", "1001;19.12.2026;5;37;1;2;3"},
            {"6", "8", "1000;18.12.2026;8;8;1;2;3"}, {"7", "x", "999;17.12.2026;x;1;2;3;4"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(preview.skipped[i][0], expected[i].line);
        EXPECT_TRUE(preview.skipped[i][1].contains(expected[i].mention))
            << preview.skipped[i][1].toStdString();
        EXPECT_EQ(preview.skipped[i][2], expected[i].text);
    }
    EXPECT_EQ(built.window->journal()->journal(), kept);
    // The draws read, oldest first, as the journal would get them.
    EXPECT_EQ(preview.drawRows, 2);
    EXPECT_TRUE(preview.dateShown);
    EXPECT_EQ(preview.draws,
        (QList<QStringList> {{"998", "16.12.2026", "31", "32", "33", "34", "35", "новый"},
            {"1003", "21.12.2026", "07", "2", "36", "14", "9", "новый"}}));
    EXPECT_TRUE(preview.conflicts.isEmpty());
    EXPECT_TRUE(preview.addOffered);
}

struct ImportCase
{
    const char *window;
    QByteArray archive; // newest first
    std::vector<std::pair<QStringList, QString>> entered; // oldest first, as typed
};

class DrawImportAddsWhatAddGives : public ::testing::TestWithParam<ImportCase>
{
};

TEST_P(DrawImportAddsWhatAddGives, ForTheSameEntries)
{
    const ImportCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("archive.txt");
    write(path, c.archive);

    Owner owner;
    const Built typed = owner.open(c.window);
    typed.form()->show();
    for (const auto &[numbers, draw] : c.entered)
        enterAndAdd(typed, numbers, draw);

    const Built imported = owner.open(c.window);
    imported.form()->show();
    const Preview preview = import(*imported.window, path, true);
    ASSERT_TRUE(preview.shown);
    EXPECT_TRUE(preview.skipped.isEmpty());
    EXPECT_EQ(imported.window->journal()->journal(), typed.window->journal()->journal());
    EXPECT_EQ(
        imported.window->table()->model()->rowCount(), static_cast<int>(2 * c.entered.size()));
}

INSTANTIATE_TEST_SUITE_P(Windows, DrawImportAddsWhatAddGives,
    ::testing::Values(
        // Semicolons, a date and a header; leading zeros are kept as written.
        ImportCase {"15A7A64",
            "Тираж;Дата;Номера\r\n12;02.01.2026;07;8;36;1;20\r\n"
            "11;01.01.2026;1;2;3;4;5\r\n",
            {{{"1", "2", "3", "4", "5"}, "11"}, {{"07", "8", "36", "1", "20"}, "12"}}},
        // The cyclic shift window, blanks and TABs, Windows-1251 header.
        ImportCase {"1651264", "\xD2\xE8\xF0\xE0\xE6 \xB9\n3\t36 35 1 2 18\n2\t9 8 7 6 5\n",
            {{{"9", "8", "7", "6", "5"}, "2"}, {{"36", "35", "1", "2", "18"}, "3"}}},
        // A six-position exclusion window, commas, UTF-8 with a BOM.
        ImportCase {"15E0DE4",
            "\xEF\xBB\xBF"
            "2,45,44,43,42,41,40\n1,1,2,3,4,5,6\n",
            {{{"1", "2", "3", "4", "5", "6"}, "1"}, {{"45", "44", "43", "42", "41", "40"}, "2"}}}),
    [](const ::testing::TestParamInfo<ImportCase> &info) {
        return std::string("Window_") + info.param.window;
    });

TEST(DrawImport, ConfirmingAppendsAfterTheRowsAlreadyThere)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("archive.csv");
    write(path, kArchive5);
    Owner owner;
    const Built typed = owner.open("15A7A64");
    const Built imported = owner.open("15A7A64");
    for (const Built *built : {&typed, &imported}) {
        built->form()->show();
        enterAndAdd(*built, {"7", "", "", "", ""}, "15");
    }
    enterAndAdd(typed, {"31", "32", "33", "34", "35"}, "998");
    enterAndAdd(typed, {"07", "2", "36", "14", "9"}, "1003");

    ASSERT_TRUE(import(*imported.window, path, true).shown);
    EXPECT_EQ(imported.window->journal()->journal(), typed.window->journal()->journal());
    // The table learnt of the rows that joined its journal.
    EXPECT_EQ(imported.window->table()->verticalHeader()->count(),
        static_cast<int>(typed.window->journal()->journal().rowCount()));
}

// A player imports the site's whole history every week: the draws already
// in the journal stay as they are, only the new ones join it.
TEST(DrawImport, ImportingTheSameArchiveAgainAddsNothingAndTheFileStaysByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("archive.csv");
    write(path, kArchive5);
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    enterAndAdd(built, {"7", "", "", "", ""}, "15");

    const Preview first = import(*built.window, path, true);
    ASSERT_TRUE(first.shown);
    EXPECT_TRUE(first.summary.contains("Новых тиражей: 2.")) << first.summary.toStdString();
    const std::string once = journal::journalFileText(built.window->journal()->journal());
    ASSERT_EQ(built.window->journal()->journal().rowCount(), 6U);

    const Preview again = import(*built.window, path, true);
    ASSERT_TRUE(again.shown);
    EXPECT_FALSE(again.addOffered);
    EXPECT_TRUE(again.summary.contains("Новых тиражей нет: в журнал ничего не будет добавлено."))
        << again.summary.toStdString();
    EXPECT_TRUE(again.summary.contains("Уже в журнале: 2")) << again.summary.toStdString();
    EXPECT_EQ(again.draws[0].last(), "уже в журнале");
    EXPECT_EQ(journal::journalFileText(built.window->journal()->journal()), once);
}

TEST(DrawImport, ALaterArchiveAddsItsNewDrawsAndListsThoseAtOddsWithTheJournal)
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.csv");
    const QString later = dir.filePath("later.csv");
    write(first, kArchive5);
    write(later,
        "1004;22.12.2026;1;2;3;4;5\r\n"
        "1003;21.12.2026;07;2;36;14;8\r\n" // the journal has 9 where this has 8
        "998;16.12.2026;35;34;33;32;31\r\n"); // the journal's draw, in another order
    Owner owner;
    const Built typed = owner.open("15A7A64");
    typed.form()->show();
    enterAndAdd(typed, {"31", "32", "33", "34", "35"}, "998");
    enterAndAdd(typed, {"07", "2", "36", "14", "9"}, "1003");
    enterAndAdd(typed, {"1", "2", "3", "4", "5"}, "1004");

    const Built imported = owner.open("15A7A64");
    imported.form()->show();
    ASSERT_TRUE(import(*imported.window, first, true).shown);
    const Preview preview = import(*imported.window, later, true);
    ASSERT_TRUE(preview.shown);
    EXPECT_TRUE(preview.addOffered);
    for (const char *said : {"Новых тиражей: 1.", "Уже в журнале: 1", "Расходятся с журналом: 1"})
        EXPECT_TRUE(preview.summary.contains(QString::fromUtf8(said)))
            << said << "\n"
            << preview.summary.toStdString();
    EXPECT_EQ(preview.conflicts,
        (QList<QStringList> {{"1003", "строка 2: 07 2 36 14 8", "строки 3–4: 7 2 36 14 9"}}));
    QStringList status;
    for (const QStringList &row : preview.draws)
        status << row.last();
    EXPECT_EQ(status, (QStringList {"уже в журнале", "расходится с журналом", "новый"}));
    EXPECT_EQ(imported.window->journal()->journal(), typed.window->journal()->journal());
}

// Each reason names what is wrong in the file's own letters; a long field
// or line is cut with "…" so that nothing freezes.
TEST(DrawImport, ThePreviewWordsEachReasonWithTheFieldAtFault)
{
    const QByteArray letters(300, 'x');
    const QByteArray digits(300, '7');
    struct Case
    {
        const char *name;
        QByteArray line;
        QString reason;
        QString text;
    };
    const Case cases[] = {
        {"Windows1251Letters", "2;1;\xC4\xE2\xE0;3;4;5", "«Два» — не число", "2;1;Два;3;4;5"},
        {"LongField", "2;1;" + letters + ";3;4;5", "«" + QString(40, 'x') + "…» — не число",
            "2;1;" + QString(196, 'x') + "…"},
        {"LongNumber", "2;1;" + digits + ";3;4;5", "число " + QString(40, '7') + "… вне 1–36",
            "2;1;" + QString(196, '7') + "…"},
        {"RepeatedDrawNumber", "01;6;7;8;9;10", "тираж 01 уже есть в строке 1", "01;6;7;8;9;10"},
        {"DrawNumber", "№2;1;2;3;4;5", "номер тиража «№2» — не число", "№2;1;2;3;4;5"},
        {"WrongCount", "2;1;2;3;4", "чисел 4, а нужно 5", "2;1;2;3;4"},
        {"Repeated", "2;1;2;3;4;4", "число 4 повторяется", "2;1;2;3;4;4"},
    };
    QTemporaryDir dir;
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromUtf8(c.name) + ".txt");
        QByteArray line = c.line;
        if (QByteArray(c.name) == "DrawNumber")
            line = components::toWin1251(QString::fromUtf8(c.line)).c_str();
        write(path, "1;1;2;3;4;5\r\n" + line + "\r\n");
        const Preview preview = import(*built.window, path, false);
        ASSERT_TRUE(preview.shown);
        ASSERT_EQ(preview.skipped.size(), 1);
        EXPECT_EQ(preview.skipped[0][1], c.reason);
        EXPECT_EQ(preview.skipped[0][2], c.text);
    }
}

// A million draws show in the preview's table at once, the first at the
// top, the last one scroll away.
TEST(DrawImport, ThePreviewTableHoldsAMillionDraws)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("million.txt");
    {
        QByteArray bytes = "Тираж Ч1 Ч2 Ч3 Ч4 Ч5\n";
        for (int d = 1'000'000; d >= 1; --d)
            bytes += QByteArray::number(d) + " 1 2 3 4 5\n";
        write(path, bytes);
    }
    Owner owner;
    const Built built = owner.open("15CD5BC");
    built.form()->show();
    bool firstInView = false;
    bool lastInView = false;
    QStringList first;
    QStringList last;
    int rows = 0;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        whenModal<windows::DrawImportPreview>([&](windows::DrawImportPreview *preview) {
            QTableView *table = preview->draws();
            const QAbstractItemModel *model = table->model();
            rows = model->rowCount();
            const auto rowText = [&](int row) {
                QStringList cells;
                for (int column = 0; column < model->columnCount(); ++column)
                    if (!table->isColumnHidden(column))
                        cells << model->index(row, column).data().toString();
                return cells;
            };
            first = rowText(0);
            last = rowText(rows - 1);
            firstInView = table->indexAt(QPoint(1, 1)).row() == 0;
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
            QApplication::processEvents();
            lastInView = table->viewport()->rect().intersects(
                table->visualRect(model->index(rows - 1, 0)));

            preview->reject();
        });
        choose(dialog, path);
    });
    menuItem(*built.window, "Импорт тиражей…")->trigger();
    EXPECT_EQ(rows, 1'000'000);
    EXPECT_EQ(first, (QStringList {"1", "1", "2", "3", "4", "5", "новый"}));
    EXPECT_EQ(last, (QStringList {"1000000", "1", "2", "3", "4", "5", "новый"}));
    EXPECT_TRUE(firstInView);
    EXPECT_TRUE(lastInView);
}

// A large archive shows its progress; cancelling it adds nothing and shows no preview.
TEST(DrawImport, CancellingTheProgressLeavesTheJournalAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.txt");
    {
        QByteArray bytes;
        for (int d = 1; d <= 1'000'000; ++d)
            bytes += QByteArray::number(d) + " 1 2 3 4 5\n";
        write(path, bytes);
    }
    Owner owner;
    const Built built = owner.open("15CD5BC");
    built.form()->show();
    const journal::DrawJournal kept = built.window->journal()->journal();

    bool progressShown = false;
    bool previewShown = false;
    QPointer<QTimer> previewWatch;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        whenModal<QProgressDialog>([&](QProgressDialog *progress) {
            progressShown = true;
            previewWatch
                = whenModal<windows::DrawImportPreview>([&](windows::DrawImportPreview *preview) {
                      previewShown = true;
                      preview->reject();
                  });
            QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
        });
        choose(dialog, path);
    });
    menuItem(*built.window, "Импорт тиражей…")->trigger();
    delete previewWatch;
    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(previewShown);
    EXPECT_EQ(built.window->journal()->journal(), kept);
}

} // namespace

namespace {

struct RefusedCase
{
    const char *name;
    QByteArray archive;
    const char *mention; // what the message must say
};

class DrawImportRefuses : public ::testing::TestWithParam<RefusedCase>
{
};

// A file that holds no draws for this window gets a message saying what to
// do; no preview opens and the journal stays as it was.
TEST_P(DrawImportRefuses, WithAMessageAndChangesNothing)
{
    const RefusedCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("archive.txt");
    write(path, c.archive);
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    enterAndAdd(built, {"7", "", "", "", ""}, "15");
    const journal::DrawJournal kept = built.window->journal()->journal();

    QString message;
    bool previewShown = false;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        whenModal<QDialog>([&](QDialog *shown) {
            if (auto *box = qobject_cast<QMessageBox *>(shown)) {
                message = box->text();
                box->accept();
            } else {
                previewShown = true;
                shown->reject();
            }
        });
        choose(dialog, path);
    });
    menuItem(*built.window, "Импорт тиражей…")->trigger();
    EXPECT_FALSE(previewShown);
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.mention))) << message.toStdString();
    EXPECT_EQ(built.window->journal()->journal(), kept);
}

// The bytes of a literal that holds NULs, without the closing one.
template<std::size_t N> QByteArray literalBytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

constexpr char16_t kRussianUtf16[] = u"Тираж;Дата\r\n1;1;2;3;4;5\r\n";

/// A header, then `count` draws, oldest first.
QByteArray manyDraws(int count)
{
    QByteArray bytes = "Тираж;Ч1;Ч2;Ч3;Ч4;Ч5\n";
    for (int draw = 1; draw <= count; ++draw)
        bytes += QByteArray::number(draw) + ";1;2;3;4;5\n";
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Archives, DrawImportRefuses,
    ::testing::Values(RefusedCase {"Empty", "", "пуст"},
        RefusedCase {"OnlyBlankLines", "\r\n  \r\n\t\n", "пуст"},
        RefusedCase {"Binary", literalBytes("1;2;3\0\0\0\x01\x02\xFF\xFE"), "двоичные"},
        RefusedCase {"SpreadsheetBook", literalBytes("PK\x03\x04\x14\0\0\0"), "Excel"},
        RefusedCase {
            "NoUsableLine", "Тираж;Числа\r\n5;1;2;3\r\n6;40;41;42;43;44\r\n", "ни одной строки"},
        // A 6 из 45 archive in a 5 из 36 window: the message names the window to use.
        RefusedCase {"AnotherWindowsArchive", "2,45,44,43,42,41,40\n1,1,2,3,4,5,6\n",
            "окно лотереи с 6 номерами"},
        RefusedCase {
            "MoreDrawsThanAnArchiveHolds", manyDraws(1'000'001), "не больше 1\u00A0000\u00A0000"},
        // Russian text in UTF-16 without a byte order mark.
        RefusedCase {"Utf16",
            QByteArray(reinterpret_cast<const char *>(kRussianUtf16), sizeof kRussianUtf16 - 2),
            "Сохраните его как текст в UTF-8 или Windows-1251"}),
    [](const ::testing::TestParamInfo<RefusedCase> &info) { return info.param.name; });

// Every reason for refusing an archive is said in Russian with its figures
// and what to do, also those the menu's way to a file cannot reach.
TEST(DrawImport, EveryRefusalIsWordedWithItsFiguresAndWhatToDo)
{
    using analysis::ArchiveFault;
    struct Case
    {
        ArchiveFault fault;
        std::uint64_t count;
        std::uint64_t limit;
        QStringList said;
    };
    const Case cases[] = {
        {ArchiveFault::Folder, 0, 0, {"«/data/тиражи» — папка", "Выберите файл"}},
        {ArchiveFault::NotAFile, 0, 0, {"канал или устройство"}},
        {ArchiveFault::CannotOpen, 0, 0, {"Не удалось открыть файл «/data/тиражи»: Нет доступа"}},
        {ArchiveFault::CannotRead, 0, 0, {"Не удалось прочитать файл «/data/тиражи»: Нет доступа"}},
        {ArchiveFault::TooManyBytes, 0, analysis::kMaxArchiveBytes, {"больше 256 МБ", "Разделите"}},
        {ArchiveFault::TooManyDraws, 1'200'000, analysis::kMaxArchiveDraws,
            {"В архиве 1\u00A0200\u00A0000 тиражей", "не больше 1\u00A0000\u00A0000"}},
        {ArchiveFault::TooManyDraws, 0, analysis::kMaxArchiveDraws,
            {"В архиве больше 1\u00A0000\u00A0000 тиражей"}},
        {ArchiveFault::Utf16, 0, 0, {"UTF-16", "UTF-8 или Windows-1251"}},
        {ArchiveFault::Workbook, 0, 0, {"книга Excel", "CSV"}},
        {ArchiveFault::Binary, 0, 0, {"двоичные данные"}},
        {ArchiveFault::Empty, 0, 0, {"Файл пуст"}},
        {ArchiveFault::NoDrawLine, 0, 0, {"ни одной строки с тиражом", "затем 6 чисел от 1 до 45"}},
        {ArchiveFault::OtherLottery, 5, 6,
            {"по 5 чисел, а в этом окне номеров 6", "окно лотереи с 5 номерами"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        analysis::ArchiveReading reading;
        reading.positions = 6;
        reading.largestNumber = 45;
        reading.problem
            = analysis::ArchiveProblem {c.fault, c.count, c.limit, QStringLiteral("Нет доступа")};
        const QString text = windows::archiveProblemText(reading, QStringLiteral("/data/тиражи"));
        for (const QString &said : c.said)
            EXPECT_TRUE(text.contains(said)) << text.toStdString();
    }
}

// A journal loaded from another window's file cannot take this window's
// draws: the import says so before asking for a file.
TEST(DrawImport, AJournalOfAnotherWindowIsRefusedBeforeTheFileDialog)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("journal.txt");
    Owner owner;
    const Built six = owner.open("15E0DE4");
    addDraws(*six.window, someDraws(2, 6, 45));
    ASSERT_FALSE(six.window->journal()->save(path));
    const Built built = owner.open("15A7A64");
    built.form()->show();
    ASSERT_FALSE(built.window->journal()->load(path));
    const journal::DrawJournal kept = built.window->journal()->journal();

    QString message;
    bool fileDialogShown = false;
    whenModal<QDialog>([&](QDialog *shown) {
        if (auto *box = qobject_cast<QMessageBox *>(shown)) {
            message = box->text();
            box->accept();
        } else {
            fileDialogShown = true;
            shown->reject();
        }
    });
    menuItem(*built.window, "Импорт тиражей…")->trigger();
    EXPECT_FALSE(fileDialogShown);
    EXPECT_TRUE(message.contains("с 6 номерами")) << message.toStdString();
    EXPECT_EQ(built.window->journal()->journal(), kept);
}

} // namespace
