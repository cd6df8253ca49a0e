#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "analysis_windows.h"
#include "components/text_codec.h"
#include "ticket_windows.h"
#include "tickets/tickets.h"
#include "windows/ticket_check_window.h"
#include "windows/ticket_money_edit.h"
#include "windows/ticket_texts.h"
#include "windows/ticket_worth_window.h"
#include "windows/wheel_window.h"

namespace {

using namespace analysis_test;
using namespace lottery_test;

// Three draws of a 5 из 36 window, oldest first: № 1 drew 20 21 22 23 24,
// № 2 drew 1 5 30 31 32, № 3 drew 2 13 20 21 22.
const std::vector<std::string> kJournal = {
    "1-2-3\t4-5-6\t7-8-9\t10-11-12\t13-14-15\t1",
    "20\t21\t22\t23\t24",
    "1-2-3\t4-5-6\t7-8-9\t10-11-12\t13-14-15\t2",
    "1\t5\t30\t31\t32",
    "1-2-3\t4-5-6\t7-8-9\t10-11-12\t13-14-15\t3",
    "2\t20\t21\t22\t13",
};

// Three tickets, separated three ways, among lines that are no tickets; the
// Cyrillic word is in Windows-1251.
const QByteArray kTicketFile = "1 2 3 4 5\r\n"
                               "20;21;22;30;31\r\n"
                               "\r\n"
                               "1 2 3\r\n"
                               "1,5,30,31,32\r\n"
                               "1 2 3 4 99\r\n"
                               "1 1 2 3 4\r\n"
                               "\xe1\xe8\xeb\xe5\xf2 1 2 3 4\r\n";

enum HitColumn { Draw, Ticket, Numbers, CaughtCount, Caught };

class TicketCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        built = owner.open("15A7A64");
        built.form()->show();
        built.window->journal()->addRows(kJournal);
        path = dir.filePath("билеты.txt");
        write(path, kTicketFile);
    }

    windows::TicketCheckWindow *openCheck() const
    {
        EXPECT_TRUE(ticket_test::chooseMenuItem(*built.window, "Проверка билетов…"));
        return built.form()->findChild<windows::TicketCheckWindow *>();
    }

    /// Opens the file through the window's button and file dialog.
    static void openFile(windows::TicketCheckWindow &check, const QString &file)
    {
        whenModal<QFileDialog>([&](QFileDialog *dialog) { choose(dialog, file); });
        QTest::mouseClick(check.openButton(), Qt::LeftButton);
    }

    static QStringList hitRow(const windows::TicketCheckWindow &check, int row)
    {
        QStringList cells;
        const QAbstractItemModel *model = check.hitTable()->model();
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        return cells;
    }

    static QStringList summaryRow(const windows::TicketCheckWindow &check, int row)
    {
        QStringList cells;
        for (int column = 0; column < check.summaryTable()->columnCount(); ++column)
            cells << check.summaryTable()->item(row, column)->text();
        return cells;
    }

    QTemporaryDir dir;
    QString path;
    Owner owner;
    Built built;
};

TEST_F(TicketCheck, ReadsATicketFileListsItsBadLinesAndChecksTheLastDraw)
{
    windows::TicketCheckWindow *check = openCheck();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
    EXPECT_EQ(check->windowTitle(), "Проверка билетов — ЗЕНТА ЛОТО 5_36");
    ASSERT_EQ(check->draws().size(), 3U);
    EXPECT_EQ(check->drawBox()->currentText(), "тираж № 3: 2 13 20 21 22");

    openFile(*check, path);
    ASSERT_EQ(check->tickets(),
        (std::vector<tickets::Ticket> {{1, 2, 3, 4, 5}, {20, 21, 22, 30, 31}, {1, 5, 30, 31, 32}}));
    EXPECT_EQ(check->sourceLabel()->text(), "Билеты: 3 билета из файла «билеты.txt».");

    // Every line passed over, with its number, its reason and its text.
    const QTableWidget *skipped = check->skippedTable();
    EXPECT_TRUE(skipped->isVisible());
    const QStringList expected[] = {
        {"4", "3 числа, а в билете должно быть 5", "1 2 3"},
        {"6", "число 99 вне 1–36", "1 2 3 4 99"},
        {"7", "число 1 повторяется в билете", "1 1 2 3 4"},
        {"8", "«билет» — не число", "билет 1 2 3 4"},
    };
    ASSERT_EQ(skipped->rowCount(), 4);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(skipped->item(row, column)->text(), expected[row][column])
                << row << ' ' << column;

    // Against draw № 3, every ticket with what it caught.
    ASSERT_EQ(check->hitTable()->model()->rowCount(), 3);
    EXPECT_EQ(hitRow(*check, 0), (QStringList {"3", "1", "1 2 3 4 5", "1", "2"}));
    EXPECT_EQ(hitRow(*check, 1), (QStringList {"3", "2", "20 21 22 30 31", "3", "20 21 22"}));
    EXPECT_EQ(hitRow(*check, 2), (QStringList {"3", "3", "1 5 30 31 32", "0", ""}));

    // Per match count from 5 down to 2: tickets, draws, ticket-draw pairs.
    ASSERT_EQ(check->summaryTable()->rowCount(), 4);
    EXPECT_EQ(summaryRow(*check, 0), (QStringList {"5", "0", "0", "0"}));
    EXPECT_EQ(summaryRow(*check, 1), (QStringList {"4", "0", "0", "0"}));
    EXPECT_EQ(summaryRow(*check, 2), (QStringList {"3", "1", "1", "1"}));
    EXPECT_EQ(summaryRow(*check, 3), (QStringList {"2", "0", "0", "0"}));
    EXPECT_TRUE(check->summary()->text().contains("Суммы выигрышей здесь не указаны"));
}

TEST_F(TicketCheck, ChecksAgainstAnyDrawOrAllOfThem)
{
    windows::TicketCheckWindow *check = openCheck();
    ASSERT_NE(check, nullptr);
    openFile(*check, path);

    check->drawBox()->setCurrentIndex(check->drawBox()->findText("тираж № 2: 1 5 30 31 32"));
    EXPECT_EQ(hitRow(*check, 0), (QStringList {"2", "1", "1 2 3 4 5", "2", "1 5"}));
    EXPECT_EQ(hitRow(*check, 2), (QStringList {"2", "3", "1 5 30 31 32", "5", "1 5 30 31 32"}));

    check->drawBox()->setCurrentIndex(check->drawBox()->findText("все тиражи журнала (3)"));
    // A row per draw: how many tickets matched 5, 4, 3 and 2 numbers, and
    // what they won and cost (no sums entered here).
    const QAbstractItemModel *draws = check->hitTable()->model();
    ASSERT_EQ(draws->rowCount(), 3);
    QStringList captions;
    for (int column = 0; column < draws->columnCount(); ++column)
        captions << draws->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(captions,
        (QStringList {"Тираж №", "Угадали 5", "Угадали 4", "Угадали 3", "Угадали 2", "Выиграно",
            "Потрачено"}));
    EXPECT_EQ(hitRow(*check, 0), (QStringList {"1", "0", "0", "1", "0", "—", "—"}));
    EXPECT_EQ(hitRow(*check, 1), (QStringList {"2", "1", "0", "0", "2", "—", "—"}));
    EXPECT_EQ(hitRow(*check, 2), (QStringList {"3", "0", "0", "1", "0", "—", "—"}));
    EXPECT_EQ(summaryRow(*check, 0), (QStringList {"5", "1", "1", "1"}));
    EXPECT_EQ(summaryRow(*check, 1), (QStringList {"4", "0", "0", "0"}));
    EXPECT_EQ(summaryRow(*check, 2), (QStringList {"3", "1", "2", "2"}));
    EXPECT_EQ(summaryRow(*check, 3), (QStringList {"2", "2", "1", "2"}));
    EXPECT_TRUE(check->summary()->text().startsWith("Проверено 3 билета по 3 тиражам журнала"))
        << check->summary()->text().toStdString();
}

/// Types `text` into a sum's edit box and leaves it with Enter.
void typeSum(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QTest::keyClick(edit, Qt::Key_Return);
}

TEST_F(TicketCheck, ShowsWhatTheTicketsWonAgainstWhatTheyCostPerDrawAndOverAll)
{
    windows::TicketCheckWindow *check = openCheck();
    ASSERT_NE(check, nullptr);
    openFile(*check, path);
    const QString noSums = check->summary()->text();
    EXPECT_TRUE(noSums.contains("Суммы выигрышей здесь не указаны")) << noSums.toStdString();

    windows::TicketMoneyEdit *money = check->money();
    typeSum(money->priceEdit(), "100");
    typeSum(money->prizeEdit(2), "50");
    typeSum(money->prizeEdit(3), "500");
    typeSum(money->prizeEdit(5), "1 000 000");
    // Draw № 3: tickets caught 1, 3 and 0 numbers.
    EXPECT_TRUE(check->summary()->text().endsWith(
        "За тираж выиграно 500 ₽, потрачено 300 ₽: в "
        "плюсе 200 ₽."))
        << check->summary()->text().toStdString();

    check->drawBox()->setCurrentIndex(check->drawBox()->findText("все тиражи журнала (3)"));
    EXPECT_EQ(hitRow(*check, 0), (QStringList {"1", "0", "0", "1", "0", "500 ₽", "300 ₽"}));
    EXPECT_EQ(hitRow(*check, 1),
        (QStringList {"2", "1", "0", "0", "2", "1\u00a0000\u00a0100 ₽", "300 ₽"}));
    EXPECT_EQ(hitRow(*check, 2), (QStringList {"3", "0", "0", "1", "0", "500 ₽", "300 ₽"}));
    EXPECT_TRUE(check->summary()->text().endsWith(
        "За 3 тиража выиграно 1\u00a0001\u00a0100 ₽, "
        "потрачено 900 ₽: в плюсе 1\u00a0000\u00a0200 ₽."))
        << check->summary()->text().toStdString();

    // Another price works the sums out again without checking anew.
    typeSum(money->priceEdit(), "1000000");
    EXPECT_EQ(hitRow(*check, 0)[6], "3\u00a0000\u00a0000 ₽");
    EXPECT_TRUE(check->summary()->text().endsWith("в минусе 7\u00a0998\u00a0900 ₽."))
        << check->summary()->text().toStdString();
}

TEST_F(TicketCheck, SumsTypedInTheWheelWindowReachTheOpenCheckAtOnce)
{
    windows::TicketCheckWindow *check = openCheck();
    ASSERT_NE(check, nullptr);
    openFile(*check, path);
    ASSERT_TRUE(ticket_test::chooseMenuItem(*built.window, "Составить билеты…"));
    auto *wheel = built.form()->findChild<windows::WheelWindow *>();
    ASSERT_NE(wheel, nullptr);
    typeSum(wheel->money()->priceEdit(), "100");
    typeSum(wheel->money()->prizeEdit(3), "500");
    EXPECT_EQ(check->money()->priceEdit()->text(), "100");
    EXPECT_EQ(check->money()->prizeEdit(3)->text(), "500");
    EXPECT_TRUE(check->summary()->text().endsWith(
        "За тираж выиграно 500 ₽, потрачено 300 ₽: в "
        "плюсе 200 ₽."))
        << check->summary()->text().toStdString();
}

TEST_F(TicketCheck, SavesItsReportAsCsvOrAsAWorkbook)
{
    windows::TicketCheckWindow *check = openCheck();
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->saveButton()->isEnabled());
    openFile(*check, path);
    typeSum(check->money()->priceEdit(), "100");
    typeSum(check->money()->prizeEdit(5), "1 000 000");
    check->drawBox()->setCurrentIndex(check->drawBox()->findText("все тиражи журнала (3)"));
    ASSERT_TRUE(check->saveButton()->isEnabled());

    struct Case
    {
        const char *file;
        QByteArray starts;
    };
    const Case cases[] = {{"отчёт.csv", "\xEF\xBB\xBF"}, {"отчёт.xlsx", "PK\x03\x04"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString report = dir.filePath(QString::fromUtf8(c.file));
        QString title;
        whenModal<QFileDialog>([&](QFileDialog *dialog) {
            title = dialog->windowTitle();
            choose(dialog, report);
        });
        QTest::mouseClick(check->saveButton(), Qt::LeftButton);
        EXPECT_EQ(title, "Сохранить отчёт");
        EXPECT_TRUE(contents(report).startsWith(c.starts));
    }
    const QString csv = QString::fromUtf8(contents(dir.filePath("отчёт.csv")));
    EXPECT_TRUE(csv.contains("Угадано чисел;Билетов;В тиражах;Совпадений билет — тираж\r\n"
                             "5;1;1;1\r\n"))
        << csv.toStdString();
    EXPECT_TRUE(csv.contains("Тираж №;Угадали 5;Угадали 4;Угадали 3;Угадали 2;Выиграно, руб.;"
                             "Потрачено, руб.\r\n"
                             "1;0;0;1;0;0,00;300,00\r\n"
                             "2;1;0;0;2;1000000,00;300,00\r\n"
                             "3;0;0;1;0;0,00;300,00\r\n"))
        << csv.toStdString();
}

TEST_F(TicketCheck, AChangedJournalIsSaidAndReadAgainOnRefresh)
{
    windows::TicketCheckWindow *check = openCheck();
    ASSERT_NE(check, nullptr);
    openFile(*check, path);
    EXPECT_FALSE(check->staleNote()->isVisible());
    built.window->journal()->addRows(
        std::vector<std::string> {"1-2-3\t4-5-6\t7-8-9\t10-11-12\t13-14-15\t4", "1\t2\t3\t4\t5"});
    EXPECT_TRUE(check->staleNote()->isVisible());
    EXPECT_EQ(check->draws().size(), 3U);

    QPushButton *again = nullptr;
    for (QPushButton *button : check->findChildren<QPushButton *>())
        if (button->text() == "Обновить")
            again = button;
    ASSERT_NE(again, nullptr);
    QTest::mouseClick(again, Qt::LeftButton);
    EXPECT_FALSE(check->staleNote()->isVisible());
    ASSERT_EQ(check->draws().size(), 4U);
    EXPECT_EQ(check->drawBox()->currentText(), "тираж № 4: 1 2 3 4 5");
    EXPECT_EQ(hitRow(*check, 0), (QStringList {"4", "1", "1 2 3 4 5", "5", "1 2 3 4 5"}));
}

TEST_F(TicketCheck, TakesTheTicketsOfTheWheelWindow)
{
    ASSERT_TRUE(ticket_test::chooseMenuItem(*built.window, "Составить билеты…"));
    auto *wheel = built.form()->findChild<windows::WheelWindow *>();
    ASSERT_NE(wheel, nullptr);
    wheel->setPool({1, 2, 5, 20, 21, 22, 30});
    wheel->guaranteeBox()->setCurrentIndex(wheel->guaranteeBox()->findText("3 если 3"));
    ASSERT_TRUE(wheel->makeTickets());
    ASSERT_TRUE(wheel->checkButton()->isEnabled());
    QTest::mouseClick(wheel->checkButton(), Qt::LeftButton);

    auto *check = built.form()->findChild<windows::TicketCheckWindow *>();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
    EXPECT_EQ(check->tickets(), wheel->tickets());
    EXPECT_EQ(check->sourceLabel()->text(),
        "Билеты: " + windows::plural(wheel->tickets().size(), "билет", "билета", "билетов")
            + ", составленные в окне «Составить билеты».");
    // The pool holds 20 21 22 of draw № 3, so "3 если 3" promises a ticket with all three.
    ASSERT_EQ(check->hitTable()->model()->rowCount(), static_cast<int>(wheel->tickets().size()));
    int best = 0;
    for (int row = 0; row < check->hitTable()->model()->rowCount(); ++row)
        best = std::max(best, hitRow(*check, row)[CaughtCount].toInt());
    EXPECT_GE(best, 3);
    EXPECT_FALSE(check->skippedTable()->isVisible());
}

struct BadFile
{
    const char *name;
    QByteArray bytes;
    const char *says;
    const char *details = nullptr; ///< behind the box's details button, if checked
};

TEST_F(TicketCheck, RefusesAFileThatHoldsNoTicketsAndKeepsTheTicketsItHas)
{
    const BadFile cases[] = {
        {"двоичный.bin", QByteArray("\x00\x01\x02\xff\xfe\x00\x10 1 2 3 4 5\n", 17),
            "Файл «двоичный.bin» не похож на текст с билетами: в нём двоичные данные или "
            "незнакомая кодировка. Выберите текстовый файл в UTF-8 или Windows-1251: один билет "
            "в строке, числа через запятую, точку с запятой, табуляцию или пробел."},
        {"строки.txt", QByteArray(10'000'000, '\n'),
            "Файл «строки.txt» слишком велик для файла билетов: в нём может быть не больше "
            "100\u00a0000 строк и 16 МБ. Разделите билеты на несколько файлов и проверьте их по "
            "очереди."},
        {"большой.txt", QByteArray(qsizetype {17} * 1024 * 1024, '1'),
            "Файл «большой.txt» слишком велик для файла билетов: в нём может быть не больше "
            "100\u00a0000 строк и 16 МБ. Разделите билеты на несколько файлов и проверьте их по "
            "очереди."},
        {"пусто.txt", "1 2 3\r\n40 41 42 43 44\r\n",
            "В файле «пусто.txt» нет ни одного билета из 5 разных чисел от 1 до 36. Запишите по "
            "одному билету в строке, числа через запятую, точку с запятой, табуляцию или пробел; "
            "почему строки не подошли — в подробностях.",
            "Строка 1: 3 числа, а в билете должно быть 5: 1 2 3\n"
            "Строка 2: число 40 вне 1–36: 40 41 42 43 44\n"},
        // Nothing passed over: the message sends nobody to details there are not.
        {"ноль.txt", "",
            "В файле «ноль.txt» нет ни одной строки с числами: он пуст или в нём только пустые "
            "строки. Запишите по одному билету из 5 разных чисел от 1 до 36 в строке, числа через "
            "запятую, точку с запятой, табуляцию или пробел.",
            ""},
        {"пустые строки.txt", "\r\n \r\n\n",
            "В файле «пустые строки.txt» нет ни одной строки с числами: он пуст или в нём только "
            "пустые строки. Запишите по одному билету из 5 разных чисел от 1 до 36 в строке, "
            "числа через запятую, точку с запятой, табуляцию или пробел.",
            ""},
    };
    windows::TicketCheckWindow *check = openCheck();
    ASSERT_NE(check, nullptr);
    openFile(*check, path);
    const std::vector<tickets::Ticket> kept = check->tickets();
    const QString source = check->sourceLabel()->text();
    ASSERT_EQ(kept.size(), 3U);
    for (const BadFile &c : cases) {
        SCOPED_TRACE(c.name);
        const QString bad = dir.filePath(QString::fromUtf8(c.name));
        write(bad, c.bytes);
        QString message;
        QString details;
        whenModal<QMessageBox>([&](QMessageBox *box) {
            message = box->text();
            details = box->detailedText();
            box->accept();
        });
        openFile(*check, bad);
        EXPECT_EQ(message, QString::fromUtf8(c.says));
        EXPECT_EQ(check->tickets(), kept);
        EXPECT_EQ(check->sourceLabel()->text(), source);
        if (c.details) {
            EXPECT_EQ(details, QString::fromUtf8(c.details));
        }
    }
}

// A long line is shown cut short, never in the middle of a character,
// which showed the whole line as letters of another encoding.
TEST_F(TicketCheck, ALongSkippedLineIsCutBetweenCharacters)
{
    QString words = QStringLiteral("x");
    for (int i = 0; i < 60; ++i)
        words += QStringLiteral("билет");
    struct Case
    {
        const char *name;
        QByteArray line;
        QString shown;
    };
    const Case cases[] = {
        // 1 + 2·k bytes: the 200th byte ends half a letter.
        {"UTF-8", words.toUtf8(), words.left(100)},
        {"Windows-1251", components::toWin1251(words).c_str(), words.left(200)},
    };
    windows::TicketCheckWindow *check = openCheck();
    ASSERT_NE(check, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write(path, "1 2 3 4 5\r\n" + c.line + "\r\n");
        openFile(*check, path);
        ASSERT_EQ(check->skippedTable()->rowCount(), 1);
        EXPECT_EQ(check->skippedTable()->item(0, 2)->text(), c.shown);
    }
}

/// Drags these files onto the window and lets them go, as a file manager does.
void dropFiles(QWidget *target, const QStringList &paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

TEST_F(TicketCheck, ATicketFileDroppedOnTheWindowIsReadAsOpenReadsIt)
{
    windows::TicketCheckWindow *check = openCheck();
    ASSERT_NE(check, nullptr);
    dropFiles(check->hitTable()->viewport(), {path});
    ASSERT_TRUE(QTest::qWaitFor([&] { return check->tickets().size() == 3; }, 2000));
    EXPECT_EQ(check->sourceLabel()->text(), "Билеты: 3 билета из файла «билеты.txt».");
    EXPECT_EQ(check->skippedTable()->rowCount(), 4);
    EXPECT_EQ(check->hitTable()->model()->rowCount(), 3);

    const QString other = dir.filePath("другие.txt");
    write(other, "1 2 3 4 5\r\n");
    const QString empty = dir.filePath("ноль.txt");
    write(empty, "");
    QDir(dir.path()).mkdir("папка");
    struct Case
    {
        const char *what;
        QStringList files;
        const char *says; ///< the start of the message
    };
    const Case cases[] = {
        {"two files", {path, other}, "Перетащите в окно один файл, а не несколько сразу"},
        {"a folder", {dir.filePath("папка")}, "«"},
        {"no tickets", {empty}, "В файле «ноль.txt» нет ни одной строки с числами"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString message;
        whenModal<QMessageBox>([&](QMessageBox *box) {
            message = box->text();
            box->accept();
        });
        dropFiles(check, c.files);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !message.isEmpty(); }, 2000));
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.says))) << message.toStdString();
        EXPECT_EQ(check->tickets().size(), 3U);
        EXPECT_EQ(check->sourceLabel()->text(), "Билеты: 3 билета из файла «билеты.txt».");
    }
}

TEST_F(TicketCheck, TheTicketFileDialogOpensWhereTheLastFileWasChosenAndTheWindowKeepsItsPlace)
{
    QTemporaryDir other;
    const QString elsewhere = QDir(other.path()).filePath("билеты.txt");
    write(elsewhere, kTicketFile);
    {
        Owner first;
        const Built shown = first.open("15A7A64");
        shown.form()->show();
        ASSERT_TRUE(ticket_test::chooseMenuItem(*shown.window, "Проверка билетов…"));
        auto *check = shown.form()->findChild<windows::TicketCheckWindow *>();
        ASSERT_NE(check, nullptr);
        openFile(*check, elsewhere);
        ASSERT_EQ(check->tickets().size(), 3U);
        check->resize(700, 500);
        check->close();
    }
    // Another run of the windows: a new check window, the same places.
    windows::TicketCheckWindow *check = openCheck();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->size(), QSize(700, 500));
    QString folder;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        folder = dialog->directory().absolutePath();
        dialog->reject();
    });
    QTest::mouseClick(check->openButton(), Qt::LeftButton);
    EXPECT_EQ(QFileInfo(folder).canonicalFilePath(), QFileInfo(other.path()).canonicalFilePath());
}

TEST(TicketCheckWorth, TicketsOfAFileGetTheirOddsSimulatedWhereCountingIsPastTheLimit)
{
    struct Case
    {
        const char *what;
        int tickets;
        const char *method; ///< how the summary starts
    };
    // Tickets of 6 from all 45 numbers, each ticket numbers i, i+1, … mod 45 spread out.
    const Case cases[] = {
        {"a few tickets", 12, "Шансы сосчитаны точно: по всем 8\u00a0145\u00a0060 тиражей"},
        {"the whole lottery, many tickets", 1500, "Шансы оценены по "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Owner owner;
        const Built built = owner.open("16B6AC8");
        built.form()->show();
        ASSERT_TRUE(ticket_test::chooseMenuItem(*built.window, "Проверка билетов…"));
        auto *check = built.form()->findChild<windows::TicketCheckWindow *>();
        ASSERT_NE(check, nullptr);
        EXPECT_FALSE(check->worthButton()->isEnabled());
        std::vector<tickets::Ticket> many;
        for (int t = 0; t < c.tickets; ++t) {
            tickets::Ticket ticket;
            for (int i = 0; i < 6; ++i)
                ticket.push_back((t * 7 + i * (1 + t % 7)) % 45 + 1);
            std::sort(ticket.begin(), ticket.end());
            if (std::adjacent_find(ticket.begin(), ticket.end()) == ticket.end())
                many.push_back(ticket);
        }
        check->setTickets(many, "для проверки");
        ASSERT_TRUE(check->worthButton()->isEnabled());
        QTest::mouseClick(check->worthButton(), Qt::LeftButton);
        auto *worth = check->findChild<windows::TicketWorthWindow *>();
        ASSERT_NE(worth, nullptr);
        EXPECT_TRUE(worth->summary()->text().startsWith(QString::fromUtf8(c.method)))
            << worth->summary()->text().toStdString();
        // A simulated chance comes with its 95 % interval.
        const bool simulated = QByteArray(c.method).startsWith("Шансы оценены");
        EXPECT_EQ(worth->oddsTable()->item(3, 1)->text().contains(", от "), simulated)
            << worth->oddsTable()->item(3, 1)->text().toStdString();
    }
}

TEST(TicketCheckWords, WordEveryReasonALineIsPassedOver)
{
    struct Case
    {
        tickets::SkippedTicketLine line;
        const char *text;
    };
    const Case cases[] = {
        {{3, tickets::TicketLineProblem::WrongCount, "", 7}, "7 чисел, а в билете должно быть 6"},
        {{3, tickets::TicketLineProblem::WrongCount, "", 1}, "1 число, а в билете должно быть 6"},
        {{3, tickets::TicketLineProblem::OutOfRange, "0", 0}, "число 0 вне 1–45"},
        {{3, tickets::TicketLineProblem::Repeated, "17", 0}, "число 17 повторяется в билете"},
        {{3, tickets::TicketLineProblem::NotANumber, "\xd1\x85", 0}, "«х» — не число"},
        {{3, tickets::TicketLineProblem::NotANumber, "\xf5", 0}, "«х» — не число"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(windows::ticketLineText(c.line, 6, 45), QString::fromUtf8(c.text)) << c.text;
}

TEST_F(TicketCheck, AJournalWithoutDrawsSaysHowToGetThem)
{
    Owner other;
    const Built empty = other.open("15CD5BC");
    empty.form()->show();
    ASSERT_TRUE(ticket_test::chooseMenuItem(*empty.window, "Проверка билетов…"));
    auto *check = empty.form()->findChild<windows::TicketCheckWindow *>();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->draws().empty());
    EXPECT_EQ(check->drawBox()->count(), 0);
    EXPECT_TRUE(check->summary()->text().startsWith("В журнале нет тиражей"));
    EXPECT_EQ(check->hitTable()->model()->rowCount(), 0);
}

} // namespace
