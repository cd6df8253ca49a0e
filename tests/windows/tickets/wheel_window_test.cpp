#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <set>

#include "analysis_windows.h"
#include "components/thi_edit.h"
#include "ticket_windows.h"
#include "tickets/tickets.h"
#include "windows/analysis_common.h"
#include "windows/ticket_money_edit.h"
#include "windows/ticket_money_wording.h"
#include "windows/ticket_texts.h"
#include "windows/ticket_worth_window.h"
#include "windows/ticket_worth_wording.h"
#include "windows/wheel_run.h"
#include "windows/wheel_window.h"
#include "windows/wheel_wording.h"

namespace {

using namespace analysis_test;
using namespace lottery_test;

struct Entered
{
    int position;
    const char *text;
    const char *shows; ///< what the result label then shows
};

/// Types the entries and waits for the window to show them.
void enter(const windows::LotteryWindow &window, const std::vector<Entered> &entries)
{
    for (const Entered &e : entries) {
        window.entry(e.position)->setText(QString::fromUtf8(e.text));
        ASSERT_TRUE(showsWithinTicks(window.result(e.position), QString::fromUtf8(e.shows)));
    }
}

windows::WheelWindow *openWheel(const windows::LotteryWindow &window)
{
    EXPECT_TRUE(ticket_test::chooseMenuItem(window, QStringLiteral("Составить билеты…")));
    return window.form()->findChild<windows::WheelWindow *>();
}

std::vector<int> range(int from, int to, const std::set<int> &without = {})
{
    std::vector<int> numbers;
    for (int n = from; n <= to; ++n)
        if (!without.contains(n))
            numbers.push_back(n);
    return numbers;
}

void chooseGuarantee(windows::WheelWindow &wheel, const QString &text)
{
    QComboBox *box = wheel.guaranteeBox();
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
}

/// The text of the message box that `act` brings up, which is then closed.
QString messageOf(const std::function<void()> &act)
{
    QString text;
    whenModal<QMessageBox>([&](QMessageBox *box) {
        text = box->text();
        box->accept();
    });
    act();
    return text;
}

/// Whether every p numbers of the pool meet some ticket in t numbers: what
/// "Гарантия проверена" promises, worked out here the plain way.
bool keepsGuarantee(
    const std::vector<int> &pool, const std::vector<tickets::Ticket> &tickets, int t, int p)
{
    std::vector<bool> chosen(pool.size(), false);
    std::fill(chosen.begin(), chosen.begin() + p, true);
    do {
        std::vector<int> drawn;
        for (std::size_t i = 0; i < pool.size(); ++i)
            if (chosen[i])
                drawn.push_back(pool[i]);
        const bool met = std::any_of(tickets.begin(), tickets.end(), [&](const auto &ticket) {
            return std::count_if(ticket.begin(), ticket.end(), [&](int n) {
                return std::find(drawn.begin(), drawn.end(), n) != drawn.end();
            }) >= t;
        });
        if (!met)
            return false;
    } while (std::prev_permutation(chosen.begin(), chosen.end()));
    return true;
}

struct PoolCase
{
    const char *window;
    std::vector<Entered> entries;
    std::vector<int> pool;
};

TEST(WheelWindow, PoolStartsWithWhatTheLotteryWindowShows)
{
    const PoolCase cases[] = {
        // Forecast windows: every number of the shown groups; nothing shown, nothing ticked.
        {"15A7A64", {}, {}},
        {"15A7A64", {{2, "17", "7-17-27"}, {5, "2", "30-20-10"}}, {7, 10, 17, 20, 27, 30}},
        {"1614B84", {{4, "1", "9-21-33-45-1"}, {1, "56", "56-48-36-24-12"}},
            {1, 9, 12, 21, 24, 33, 36, 45, 48, 56}},
        // "Мини": the one number each position shows.
        {"1651264", {{1, "1", "18"}, {5, "8", "36"}}, {18, 36}},
        // Exclusion windows: every number not excluded.
        {"15CD5BC", {}, range(1, 36)},
        {"15CD5BC", {{1, "7", "6-16-26-36"}}, range(1, 36, {6, 16, 26, 36})},
        {"15FC110", {{6, "49", "6-18-30-42"}}, range(1, 49, {6, 18, 30, 42})},
    };
    for (const PoolCase &c : cases) {
        SCOPED_TRACE(c.window);
        Owner owner;
        const Built built = owner.open(c.window);
        built.form()->show();
        enter(*built.window, c.entries);
        windows::WheelWindow *wheel = openWheel(*built.window);
        ASSERT_NE(wheel, nullptr);
        EXPECT_TRUE(wheel->isVisible());
        EXPECT_EQ(wheel->pool(), c.pool);
        EXPECT_EQ(wheel->poolSize()->text(),
            QStringLiteral("Отмечено: ") + windows::plural(c.pool.size(), "число", "числа", "чисел")
                + '.');
        for (int number = 1; number <= built.window->spec().largestNumber; ++number)
            EXPECT_EQ(wheel->numberButton(number)->isChecked(),
                std::find(c.pool.begin(), c.pool.end(), number) != c.pool.end())
                << number;
    }
}

TEST(WheelWindow, WithNothingShownItStartsFromThePoolKeysAndGuaranteeOfLastTime)
{
    {
        Owner first;
        const Built built = first.open("15A7A64");
        built.form()->show();
        windows::WheelWindow *wheel = openWheel(*built.window);
        ASSERT_NE(wheel, nullptr);
        ASSERT_TRUE(wheel->pool().empty());
        wheel->setPool(range(1, 9));
        wheel->setKeys({3});
        chooseGuarantee(*wheel, "3 если все ключевые и 3");
        wheel->close();
    }
    Owner later;
    const Built built = later.open("15A7A64");
    built.form()->show();
    windows::WheelWindow *wheel = openWheel(*built.window);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->pool(), range(1, 9));
    EXPECT_EQ(wheel->keys(), (std::vector<int> {3}));
    EXPECT_EQ(wheel->guaranteeBox()->currentText(), "3 если все ключевые и 3");
    // The exclusion window of the lottery keeps a pool of its own.
    const Built exclusion = later.open("15CD5BC");
    windows::WheelWindow *other = openWheel(*exclusion.window);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->pool(), range(1, 36));
    // What the lottery window shows comes before what was remembered.
    wheel->close();
    enter(*built.window, {{2, "17", "7-17-27"}});
    EXPECT_EQ(openWheel(*built.window)->pool(), (std::vector<int> {7, 17, 27}));
}

TEST(WheelWindow, OffersTheSensibleGuaranteesAndTheFullWheelWithItsCount)
{
    Owner owner;
    const Built built = owner.open("16B6AC8");
    built.form()->show();
    windows::WheelWindow *wheel = openWheel(*built.window);
    ASSERT_NE(wheel, nullptr);
    wheel->setPool(range(1, 8));
    QStringList items;
    for (int i = 0; i < wheel->guaranteeBox()->count(); ++i)
        items << wheel->guaranteeBox()->itemText(i);
    EXPECT_EQ(items,
        (QStringList {"2 если 2", "2 если 3", "2 если 4", "2 если 5", "2 если 6", "3 если 3",
            "3 если 4", "3 если 5", "3 если 6", "4 если 4", "4 если 5", "4 если 6", "5 если 5",
            "5 если 6", "6 если 6", "все сочетания: 28 билетов"}));

    // A pool smaller than the ticket gives nothing to choose from.
    wheel->setPool(range(1, 5));
    EXPECT_EQ(wheel->guaranteeBox()->count(), 0);
    EXPECT_EQ(wheel->poolSize()->text(), "Отмечено: 5 чисел.");
}

class WheelFlow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        built = owner.open("15A7A64");
        built.form()->show();
        enter(*built.window, {{1, "7", "1-11-21"}, {2, "17", "7-17-27"}, {5, "2", "30-20-10"}});
        wheel = openWheel(*built.window);
        ASSERT_NE(wheel, nullptr);
    }

    QString cell(int row, int column) const
    {
        return wheel->ticketTable()->model()->index(row, column).data().toString();
    }

    Owner owner;
    Built built;
    windows::WheelWindow *wheel = nullptr;
};

TEST_F(WheelFlow, MakesTicketsWhoseGuaranteeWasCheckedAndShowsThem)
{
    const std::vector<int> shown = {1, 7, 10, 11, 17, 20, 21, 27, 30};
    ASSERT_EQ(wheel->pool(), shown);
    // The user adds a number with a click and asks for "3 если 4".
    QTest::mouseClick(wheel->numberButton(36), Qt::LeftButton);
    std::vector<int> pool = shown;
    pool.push_back(36);
    ASSERT_EQ(wheel->pool(), pool);
    EXPECT_EQ(wheel->poolSize()->text(), "Отмечено: 10 чисел.");
    chooseGuarantee(*wheel, "3 если 4");
    QTest::mouseClick(wheel->makeButton(), Qt::LeftButton);

    const std::vector<tickets::Ticket> &made = wheel->tickets();
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(keepsGuarantee(pool, made, 3, 4));
    const QString summary = wheel->summary()->text();
    // C(10, 4) = 210 choices of 4 drawn numbers among the ten.
    EXPECT_TRUE(summary.contains("Гарантия проверена: перебраны все 210 сочетаний по 4 из "
                                 "отмеченных."))
        << summary.toStdString();
    const std::uint64_t bound = tickets::lowerBound(10, 5, {3, 4});
    EXPECT_TRUE(summary.contains(
        QStringLiteral("Нижняя граница для этого случая — %1").arg(windows::groupedCount(bound))))
        << summary.toStdString();
    EXPECT_TRUE(summary.startsWith(windows::plural(made.size(), "билет", "билета", "билетов")
        + " по 5 чисел из 10 отмеченных, гарантия «3 если 4»"))
        << summary.toStdString();

    // The table shows every ticket, ascending numbers of the pool.
    ASSERT_EQ(wheel->ticketTable()->model()->rowCount(), static_cast<int>(made.size()));
    ASSERT_EQ(wheel->ticketTable()->model()->columnCount(), 5);
    for (std::size_t row = 0; row < made.size(); ++row) {
        ASSERT_EQ(made[row].size(), 5U);
        EXPECT_TRUE(std::is_sorted(made[row].begin(), made[row].end()));
        for (int column = 0; column < 5; ++column) {
            EXPECT_EQ(cell(static_cast<int>(row), column),
                QString::number(made[row][static_cast<std::size_t>(column)]));
            EXPECT_NE(std::find(pool.begin(), pool.end(), made[row][column]), pool.end());
        }
    }

    // Copy gives one ticket per line, numbers apart by TABs.
    for (QPushButton *button : wheel->findChildren<QPushButton *>())
        if (button->text() == "Копировать")
            QTest::mouseClick(button, Qt::LeftButton);
    const QStringList lines
        = QGuiApplication::clipboard()->text().split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(made.size()));
    EXPECT_EQ(lines.front(),
        QStringList({cell(0, 0), cell(0, 1), cell(0, 2), cell(0, 3), cell(0, 4)}).join('\t'));

    // A change of the pool afterwards says that the tickets are out of date.
    EXPECT_FALSE(wheel->staleNote()->isVisible());
    QTest::mouseClick(wheel->numberButton(36), Qt::LeftButton);
    EXPECT_TRUE(wheel->staleNote()->isVisible());
    EXPECT_EQ(wheel->tickets(), made);
}

TEST_F(WheelFlow, TicketsOfAnEarlierChoiceAreNotActedOnUntilTheChoiceIsBack)
{
    const QStringList outputs = {"Сохранить…", "Копировать", "Экспорт в CSV…",
        "Экспорт в Excel (XLSX)…", "Печать…", "Сохранить в PDF…", "Проверить по журналу"};
    auto enabledOutputs = [&] {
        QStringList enabled;
        for (QPushButton *button : wheel->findChildren<QPushButton *>())
            if (outputs.contains(button->text()) && button->isEnabled())
                enabled << button->text();
        return enabled.size();
    };
    struct Change
    {
        const char *what;
        std::function<void()> change;
        std::function<void()> back;
    };
    const Change changes[] = {
        {"a number ticked", [&] { QTest::mouseClick(wheel->numberButton(36), Qt::LeftButton); },
            [&] { QTest::mouseClick(wheel->numberButton(36), Qt::LeftButton); }},
        {"all numbers ticked", [&] { wheel->setPool(range(1, 36)); },
            [&] { wheel->setPool(range(1, 7)); }},
        {"another guarantee", [&] { chooseGuarantee(*wheel, "3 если 3"); },
            [&] { chooseGuarantee(*wheel, "2 если 2"); }},
    };
    wheel->setPool(range(1, 7));
    chooseGuarantee(*wheel, "2 если 2");
    ASSERT_TRUE(wheel->makeTickets());
    ASSERT_EQ(enabledOutputs(), outputs.size());
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_TRUE(wheel->staleNote()->isVisible());
        EXPECT_EQ(enabledOutputs(), 0);
        // Neither a click nor Enter on a disabled button reaches the tickets.
        QGuiApplication::clipboard()->setText("нетронуто");
        for (QPushButton *button : wheel->findChildren<QPushButton *>())
            if (button->text() == "Копировать")
                QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "нетронуто");
        c.back();
        EXPECT_FALSE(wheel->staleNote()->isVisible());
        EXPECT_EQ(enabledOutputs(), outputs.size());
    }
}

TEST_F(WheelFlow, ThePoolIsClearedOrTakenFromTheWindowAgainAtAClick)
{
    auto button = [&](const QString &text) -> QPushButton * {
        for (QPushButton *candidate : wheel->findChildren<QPushButton *>())
            if (candidate->text() == text)
                return candidate;
        return nullptr;
    };
    ASSERT_NE(button("Снять все"), nullptr);
    QTest::mouseClick(button("Снять все"), Qt::LeftButton);
    EXPECT_TRUE(wheel->pool().empty());
    EXPECT_EQ(wheel->poolSize()->text(), "Отмечено: 0 чисел.");
    EXPECT_EQ(wheel->guaranteeBox()->count(), 0);

    // The lottery window shows another group at position 5; "Как в окне" takes it.
    enter(*built.window, {{5, "3", "5-15-25"}});
    QTest::mouseClick(button("Как в окне"), Qt::LeftButton);
    EXPECT_EQ(wheel->pool(), (std::vector<int> {1, 5, 7, 11, 15, 17, 21, 25, 27}));
}

TEST_F(WheelFlow, TheSamePoolAndGuaranteeGiveTheSameTickets)
{
    wheel->setPool(range(1, 11));
    chooseGuarantee(*wheel, "2 если 2");
    ASSERT_TRUE(wheel->makeTickets());
    const std::vector<tickets::Ticket> first = wheel->tickets();
    // Another pool in between, then the first one again.
    wheel->setPool(range(1, 7));
    ASSERT_TRUE(wheel->makeTickets());
    wheel->setPool(range(1, 11));
    chooseGuarantee(*wheel, "2 если 2");
    ASSERT_TRUE(wheel->makeTickets());
    EXPECT_EQ(wheel->tickets(), first);
}

TEST_F(WheelFlow, TheFullWheelIsEveryTicketOfThePool)
{
    wheel->setPool({1, 2, 3, 4, 5, 6, 7});
    chooseGuarantee(*wheel, "все сочетания: 21 билет");
    ASSERT_TRUE(wheel->makeTickets());
    ASSERT_EQ(wheel->tickets().size(), 21U);
    EXPECT_EQ(wheel->tickets().front(), (tickets::Ticket {1, 2, 3, 4, 5}));
    EXPECT_EQ(wheel->tickets().back(), (tickets::Ticket {3, 4, 5, 6, 7}));
    const QString summary = wheel->summary()->text();
    EXPECT_TRUE(summary.startsWith("Все сочетания 7 чисел по 5: 21 билет."))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains("Гарантия проверена: перебраны все 21 сочетание по 5"))
        << summary.toStdString();
}

TEST_F(WheelFlow, OpeningAgainRaisesTheSameWindowAndEscClosesIt)
{
    wheel->setPool({1, 2});
    EXPECT_EQ(openWheel(*built.window), wheel);
    EXPECT_EQ(built.form()->findChildren<windows::WheelWindow *>().size(), 1);
    // Opened again, it takes what the window shows now.
    EXPECT_EQ(wheel->pool(), (std::vector<int> {1, 7, 10, 11, 17, 20, 21, 27, 30}));
    wheel->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == wheel; }, 2000));
    QTest::keyClick(wheel->focusWidget() ? wheel->focusWidget() : wheel, Qt::Key_Escape);
    EXPECT_FALSE(wheel->isVisible());
}

TEST(WheelWindow, CancelledSearchLeavesTheTicketsShownAsTheyWere)
{
    Owner owner;
    const Built built = owner.open("163C2F8");
    built.form()->show();
    windows::WheelWindow *wheel = openWheel(*built.window);
    ASSERT_NE(wheel, nullptr);
    const std::vector<int> all = wheel->pool();
    wheel->setPool({1, 2, 3, 4, 5, 6, 7});
    chooseGuarantee(*wheel, "2 если 2");
    ASSERT_TRUE(wheel->makeTickets());
    const std::vector<tickets::Ticket> before = wheel->tickets();
    const QString summary = wheel->summary()->text();

    // All 56 numbers and "4 если 4": long enough for the progress dialog.
    wheel->setPool(all);
    chooseGuarantee(*wheel, "4 если 4");
    bool progressShown = false;
    whenModal<QProgressDialog>([&](QProgressDialog *progress) {
        progressShown = true;
        EXPECT_EQ(progress->findChild<QPushButton *>()->text(), "Отмена");
        QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
    });
    EXPECT_FALSE(wheel->makeTickets());
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(wheel->tickets(), before);
    EXPECT_EQ(wheel->summary()->text(), summary);
}

TEST(WheelWindow, OneProgressRunsFromSearchToCheckAndNamesItsPhase)
{
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    windows::WheelWindow *wheel = openWheel(*built.window);
    ASSERT_NE(wheel, nullptr);
    wheel->setPool(range(1, 11));
    chooseGuarantee(*wheel, "2 если 2");

    // Every few milliseconds: which progress dialog is up, its value and its text.
    int dialogsShown = 0;
    bool wasShown = false;
    std::vector<int> values;
    QStringList labels;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (progress && !wasShown)
            ++dialogsShown;
        wasShown = progress != nullptr;
        if (!progress)
            return;
        values.push_back(progress->value());
        if (!labels.contains(progress->labelText()))
            labels << progress->labelText();
    });
    watch.start(5);
    ASSERT_TRUE(wheel->makeTickets());
    watch.stop();

    EXPECT_EQ(dialogsShown, 1);
    ASSERT_FALSE(values.empty());
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    ASSERT_FALSE(labels.isEmpty());
    for (const QString &label : labels)
        EXPECT_TRUE(label.startsWith("Подбор билетов: ") || label.startsWith("Проверка гарантии"))
            << label.toStdString();
}

TEST(WheelWindow, SaysWhenItsTimeLimitStoppedTheSearchEarly)
{
    const windows::WheelRequest request {range(1, 24), 6, {3, 3}, false, {}};
    const windows::WheelRun hurried = windows::runWheel(nullptr, request, 0.05);
    ASSERT_EQ(hurried.outcome, windows::WheelRun::Outcome::Made);
    EXPECT_TRUE(hurried.made.stoppedEarly);
    EXPECT_TRUE(keepsGuarantee(request.pool, hurried.made.tickets, 3, 3));
    const QStringList lines = windows::madeWheelText(hurried.made).split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[3],
        "Подбор остановлен по времени (30 с), раньше, чем задумано: этот компьютер считает "
        "медленно, и на другом билетов может выйти меньше. Гарантия этих билетов проверена.");

    const windows::WheelRun unhurried
        = windows::runWheel(nullptr, {range(1, 7), 5, {4, 4}, false, {}});
    ASSERT_EQ(unhurried.outcome, windows::WheelRun::Outcome::Made);
    EXPECT_FALSE(unhurried.made.stoppedEarly);
    EXPECT_EQ(windows::madeWheelText(unhurried.made).split('\n').size(), 3);
}

TEST_F(WheelFlow, SavesExportsAndPrintsTheTicketsAsTheJournalDoes)
{
    wheel->setPool({1, 2, 3, 4, 5, 6});
    chooseGuarantee(*wheel, "все сочетания: 6 билетов");
    ASSERT_TRUE(wheel->makeTickets());
    QTemporaryDir dir;
    struct Output
    {
        const char *button;
        const char *dialogTitle;
        const char *file;
        QByteArray starts;
    };
    const Output outputs[] = {
        // One ticket per line: what "Проверка билетов…" reads back.
        {"Сохранить…", "Сохранить билеты", "билеты.txt",
            "1 2 3 4 5\r\n1 2 3 4 6\r\n1 2 3 5 6\r\n1 2 4 5 6\r\n1 3 4 5 6\r\n2 3 4 5 6\r\n"},
        {"Экспорт в CSV…", "Экспорт в CSV", "билеты.csv",
            "\xEF\xBB\xBF\xD0\x91\xD0\xB8\xD0\xBB\xD0\xB5\xD1\x82;1;2;3;4;5\r\n1;1;2;3;4;5\r\n"},
        {"Экспорт в Excel (XLSX)…", "Экспорт в Excel", "билеты.xlsx", "PK\x03\x04"},
        {"Сохранить в PDF…", "Сохранить в PDF", "билеты.pdf", "%PDF"},
    };
    for (const Output &output : outputs) {
        SCOPED_TRACE(output.button);
        const QString path = dir.filePath(QString::fromUtf8(output.file));
        QString title;
        whenModal<QFileDialog>([&](QFileDialog *dialog) {
            title = dialog->windowTitle();
            choose(dialog, path);
        });
        QPushButton *button = nullptr;
        for (QPushButton *candidate : wheel->findChildren<QPushButton *>())
            if (candidate->text() == QString::fromUtf8(output.button))
                button = candidate;
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(title, QString::fromUtf8(output.dialogTitle));
        EXPECT_TRUE(contents(path).startsWith(output.starts))
            << contents(path).left(80).toStdString();
    }

    if (!QPrinterInfo::availablePrinters().isEmpty())
        return; // the preview of a real printer is the journal's own
    // Without a printer the preview still shows the tickets, and its print
    // button saves them as a PDF.
    int previewPages = -1;
    QString pdfDialogTitle;
    bool closedBySaving = false;
    const QString printed = dir.filePath("напечатано.pdf");
    whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *preview) {
        previewPages = preview->findChild<QPrintPreviewWidget *>()->pageCount();
        QAction *print = nullptr;
        for (QAction *action : preview->findChildren<QAction *>())
            if (action->text() == "Сохранить в PDF…")
                print = action;
        ASSERT_NE(print, nullptr);
        whenModal<QFileDialog>([&](QFileDialog *dialog) {
            pdfDialogTitle = dialog->windowTitle();
            // Nested in the preview, Enter in the name field does not reach
            // the dialog under Wine: the path is taken as chosen.
            dialog->selectFile(printed);
            static_cast<QDialog *>(dialog)->accept();
        });
        print->trigger();
        closedBySaving = !preview->isVisible();
        if (!closedBySaving)
            preview->reject();
    });
    for (QPushButton *button : wheel->findChildren<QPushButton *>())
        if (button->text() == "Печать…")
            QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(previewPages, 1);
    EXPECT_EQ(pdfDialogTitle, "Сохранить в PDF");
    EXPECT_TRUE(closedBySaving);
    EXPECT_TRUE(contents(printed).startsWith("%PDF"));
}

struct RefusalCase
{
    const char *window;
    std::vector<int> pool;
    const char *guarantee; ///< nullptr: whatever is offered first
    const char *says;
};

TEST(WheelWindow, RefusesWhatCannotBeMadeWithAMessageAndChangesNothing)
{
    const RefusalCase cases[] = {
        {"15A7A64", {1, 2, 3}, nullptr,
            "Отмечено 3 числа, а в билете 5 чисел. Отметьте не меньше 5 чисел — тогда из них "
            "можно составить билеты."},
        {"15FC110", range(1, 49), "все сочетания: 13\u00a0983\u00a0816 билетов",
            "Все сочетания 49 чисел по 6 — это 13\u00a0983\u00a0816 билетов, больше, чем можно "
            "разумно "
            "показать и сыграть (не больше 100\u00a0000). Снимите отметку с части чисел или "
            "выберите "
            "гарантию «t если p»: она даёт намного меньше билетов."},
        {"15A7A64", range(1, 36), "5 если 5",
            "Гарантия «5 если 5» для 36 чисел требует слишком много билетов (не меньше "
            "376\u00a0992 билетов) или слишком долгого подбора. Снимите отметку с части чисел "
            "или выберите гарантию слабее: с меньшим t или большим p."},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.window);
        Owner owner;
        const Built built = owner.open(c.window);
        built.form()->show();
        windows::WheelWindow *wheel = openWheel(*built.window);
        ASSERT_NE(wheel, nullptr);
        // Tickets made before stay as they are.
        wheel->setPool(range(1, 7));
        chooseGuarantee(*wheel, "2 если 2");
        ASSERT_TRUE(wheel->makeTickets());
        const std::vector<tickets::Ticket> before = wheel->tickets();
        const QString summary = wheel->summary()->text();

        wheel->setPool(c.pool);
        if (c.guarantee)
            chooseGuarantee(*wheel, QString::fromUtf8(c.guarantee));
        EXPECT_EQ(messageOf([&] { QTest::mouseClick(wheel->makeButton(), Qt::LeftButton); }),
            QString::fromUtf8(c.says));
        EXPECT_EQ(wheel->tickets(), before);
        EXPECT_EQ(wheel->summary()->text(), summary);
        EXPECT_EQ(wheel->ticketTable()->model()->rowCount(), static_cast<int>(before.size()));
    }
}

TEST(WheelWindow, WordsEveryReasonAWheelIsRefused)
{
    struct Case
    {
        tickets::WheelProblem problem;
        int pool;
        int ticket;
        tickets::Guarantee guarantee;
        bool everyTicket;
        const char *text;
    };
    const Case cases[] = {
        {tickets::WheelProblem::PoolSmallerThanTicket, 1, 6, {2, 2}, false,
            "Отмечено 1 число, а в билете 6 чисел. Отметьте не меньше 6 чисел — тогда из них "
            "можно составить билеты."},
        {tickets::WheelProblem::GuaranteeOutOfRange, 8, 6, {4, 7}, false,
            "Гарантию «4 если 7» нельзя дать для 8 чисел и билета из 6: в ней должно быть "
            "2 ≤ t ≤ p ≤ 6, и p не больше числа отмеченных. Выберите гарантию из списка или "
            "отметьте больше чисел."},
        {tickets::WheelProblem::TooManyTickets, 30, 5, {5, 5}, true,
            "Все сочетания 30 чисел по 5 — это 142\u00a0506 билетов, больше, чем можно разумно "
            "показать и сыграть (не больше 100\u00a0000). Снимите отметку с части чисел или "
            "выберите "
            "гарантию «t если p»: она даёт намного меньше билетов."},
        {tickets::WheelProblem::TooManyTickets, 36, 5, {5, 5}, false,
            "Гарантия «5 если 5» для 36 чисел требует слишком много билетов (не меньше "
            "376\u00a0992 билетов) или слишком долгого подбора. Снимите отметку с части чисел "
            "или выберите гарантию слабее: с меньшим t или большим p."},
        {tickets::WheelProblem::Cancelled, 10, 5, {3, 3}, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(
            windows::wheelProblemText(c.problem, c.pool, c.ticket, c.guarantee, c.everyTicket),
            QString::fromUtf8(c.text));
    }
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

/// C(n, k) as a double, for the odds worked out here the plain way.
double choose(int n, int k)
{
    double c = 1.0;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return c;
}

TEST_F(WheelFlow, ShowsTheCostAndTheExpectedReturnAtThePricesEntered)
{
    wheel->setPool(range(1, 7));
    chooseGuarantee(*wheel, "2 если 2");
    ASSERT_TRUE(wheel->makeTickets());
    const std::size_t n = wheel->tickets().size();
    EXPECT_EQ(wheel->cost()->text(),
        "Цена билета не указана: введите её, и здесь будет стоимость билетов.");

    windows::TicketMoneyEdit *money = wheel->money();
    typeSum(money->priceEdit(), "80");
    EXPECT_EQ(wheel->cost()->text(),
        "Стоимость: " + windows::plural(n, "билет", "билета", "билетов") + " по 80 ₽ — "
            + windows::rublesText(static_cast<tickets::Kopecks>(n) * 8000) + ".");
    typeSum(money->prizeEdit(2), "80");
    typeSum(money->prizeEdit(3), "1 000,50");
    // 5 из 36: a ticket matches m numbers in C(5,m)·C(31,5−m) of C(36,5) draws.
    const double expected = static_cast<double>(n)
        * (8000.0 * choose(5, 2) * choose(31, 3) + 100050.0 * choose(5, 3) * choose(31, 2))
        / choose(36, 5);
    const QString cost = wheel->cost()->text();
    EXPECT_TRUE(cost.contains("В среднем за тираж они вернут " + windows::rublesText(expected)))
        << cost.toStdString();

    // A sum that is none is told, and the one before stays.
    struct Bad
    {
        const char *typed;
        const char *says;
    };
    const Bad bad[] = {
        {"дёшево",
            "Цена билета «дёшево» — не сумма в рублях. Введите число, например 150 или "
            "99,50; прежняя сумма оставлена."},
        {"-5", "Цена билета не может быть меньше нуля («-5»); прежняя сумма оставлена."},
        {"1000000001",
            "Цена билета «1000000001» больше 1 000 000 000 ₽: такой "
            "суммы "
            "не "
            "бывает; "
            "прежняя сумма оставлена."},
    };
    for (const Bad &b : bad) {
        SCOPED_TRACE(b.typed);
        EXPECT_EQ(messageOf([&] { typeSum(money->priceEdit(), QString::fromUtf8(b.typed)); }),
            QString::fromUtf8(b.says));
        EXPECT_EQ(money->priceEdit()->text(), "80");
        EXPECT_EQ(wheel->cost()->text(), cost);
    }

    // Remembered for the lottery, not for another one.
    Owner later;
    const Built again = later.open("15CD5BC");
    again.form()->show();
    windows::WheelWindow *next = openWheel(*again.window);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->money()->priceEdit()->text(), "80");
    EXPECT_EQ(next->money()->prizeEdit(3)->text(), "1 000,50");
    const Built other = later.open("16B6AC8");
    windows::WheelWindow *elsewhere = openWheel(*other.window);
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_EQ(elsewhere->money()->priceEdit()->text(), "");
}

TEST_F(WheelFlow, ShowsTheExactOddsBesideRandomTicketsAndTheWinTable)
{
    wheel->setPool(range(1, 7));
    chooseGuarantee(*wheel, "2 если 2");
    ASSERT_TRUE(wheel->makeTickets());
    const std::vector<tickets::Ticket> &made = wheel->tickets();
    const auto n = static_cast<double>(made.size());
    ASSERT_TRUE(wheel->worthButton()->isEnabled());
    QTest::mouseClick(wheel->worthButton(), Qt::LeftButton);
    auto *worth = wheel->findChild<windows::TicketWorthWindow *>();
    ASSERT_NE(worth, nullptr);
    ASSERT_TRUE(worth->isVisible());
    EXPECT_EQ(worth->summary()->text(),
        "Шансы сосчитаны точно: по всем 376\u00a0992 тиражей лотереи.\n"
        "В среднем выигрышных билетов столько же, сколько у любых "
            + QString::number(made.size())
            + " разных билетов; колесо меняет только то, как выигрыши распределяются по "
              "тиражам.");

    // Every draw of 5 из 36, the plain way: the best match of the tickets in it.
    std::vector<double> atLeast(6, 0.0);
    std::vector<int> drawn(5);
    for (int a = 1; a <= 36; ++a)
        for (int b = a + 1; b <= 36; ++b)
            for (int c = b + 1; c <= 36; ++c)
                for (int d = c + 1; d <= 36; ++d)
                    for (int e = d + 1; e <= 36; ++e) {
                        const std::uint64_t mask
                            = (1ULL << a) | (1ULL << b) | (1ULL << c) | (1ULL << d) | (1ULL << e);
                        int best = 0;
                        for (const tickets::Ticket &ticket : made) {
                            int m = 0;
                            for (const int number : ticket)
                                m += (mask >> number) & 1U;
                            best = std::max(best, m);
                        }
                        for (int m = 2; m <= best; ++m)
                            atLeast[m] += 1.0;
                    }
    const double all = choose(36, 5);
    const QTableWidget *odds = worth->oddsTable();
    ASSERT_EQ(odds->rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        const int m = 5 - row;
        SCOPED_TRACE(m);
        EXPECT_EQ(odds->item(row, 0)->text(), QString::number(m));
        EXPECT_EQ(odds->item(row, 1)->text(), windows::chanceText(atLeast[m] / all));
        // n random different tickets: none of them matches m or more with
        // the chance C(T − A, n) / C(T, n), A the tickets that do.
        double hitting = 0.0;
        for (int k = m; k <= 5; ++k)
            hitting += choose(5, k) * choose(31, 5 - k);
        double none = 1.0;
        for (int i = 0; i < static_cast<int>(n); ++i)
            none *= (all - hitting - i) / (all - i);
        EXPECT_EQ(odds->item(row, 2)->text(), windows::chanceText(1.0 - none));
        EXPECT_EQ(odds->item(row, 3)->text(),
            windows::figureText(n * choose(5, m) * choose(31, 5 - m) / all));
    }

    // The win table: a row per count of the pool's numbers drawn, the
    // guarantee's row marked; there the best ticket holds both numbers.
    const QTableWidget *table = worth->winTable();
    ASSERT_EQ(table->rowCount(), 6);
    EXPECT_EQ(table->item(2, 0)->text(), "2 из отмеченных — гарантия");
    EXPECT_TRUE(table->item(2, 0)->font().bold());
    EXPECT_EQ(table->item(2, 2)->text(), "2 / 2 / 2");
    EXPECT_FALSE(table->item(4, 0)->font().bold());
    EXPECT_EQ(table->item(0, 0)->text(), "0 из отмеченных");
    // Seven numbers of 36: C(7,4)·C(29,1) of C(36,5) draws hold 4 of them.
    EXPECT_EQ(table->item(4, 1)->text(), windows::chanceText(choose(7, 4) * 29 / all));
}

TEST_F(WheelFlow, KeyNumbersAreInEveryTicketAndTheirGuaranteeIsChecked)
{
    wheel->setPool(range(1, 9));
    QTest::mouseClick(wheel->keyModeButton(), Qt::LeftButton);
    QTest::mouseClick(wheel->numberButton(1), Qt::LeftButton);
    QTest::mouseClick(wheel->numberButton(2), Qt::LeftButton);
    QTest::mouseClick(wheel->keyModeButton(), Qt::LeftButton);
    EXPECT_EQ(wheel->keys(), (std::vector<int> {1, 2}));
    EXPECT_EQ(wheel->pool(), range(1, 9));
    EXPECT_EQ(wheel->numberButton(1)->accessibleName(), "Число 1, в каждом билете");
    QStringList offered;
    for (int i = 0; i < wheel->guaranteeBox()->count(); ++i)
        offered << wheel->guaranteeBox()->itemText(i);
    EXPECT_EQ(offered,
        (QStringList {"3 если все ключевые и 1", "3 если все ключевые и 2",
            "3 если все ключевые и 3", "4 если все ключевые и 2", "4 если все ключевые и 3",
            "5 если все ключевые и 3", "все сочетания: 35 билетов"}));
    chooseGuarantee(*wheel, "4 если все ключевые и 2");
    ASSERT_TRUE(wheel->makeTickets());
    const std::vector<tickets::Ticket> &made = wheel->tickets();
    for (const tickets::Ticket &ticket : made)
        EXPECT_TRUE(ticket[0] == 1 && ticket[1] == 2);
    // Every two of 3..9 drawn with both keys: some ticket holds 4 of the drawn.
    for (int a = 3; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b)
            EXPECT_TRUE(std::any_of(made.begin(), made.end(),
                [&](const tickets::Ticket &ticket) {
                    return std::count(ticket.begin(), ticket.end(), a)
                        + std::count(ticket.begin(), ticket.end(), b)
                        == 2;
                }))
                << a << ' ' << b;
    const QString summary = wheel->summary()->text();
    EXPECT_TRUE(summary.contains("в каждом — 2 ключевых числа (1 2). Гарантия: если выпадут все "
                                 "ключевые числа и 2 из остальных отмеченных, хотя бы в одном "
                                 "билете будет не меньше 4 угаданных."))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains("перебраны все 21 сочетание по 2 из остальных отмеченных вместе "
                                 "с ключевыми"))
        << summary.toStdString();

    // The win table has the draws where not all key numbers fall, too.
    QTest::mouseClick(wheel->worthButton(), Qt::LeftButton);
    auto *worth = wheel->findChild<windows::TicketWorthWindow *>();
    ASSERT_NE(worth, nullptr);
    QStringList rows;
    for (int row = 0; row < worth->winTable()->rowCount(); ++row)
        rows << worth->winTable()->item(row, 0)->text();
    EXPECT_TRUE(rows.contains("0 из 2 ключевых и 3 из остальных")) << rows.join('|').toStdString();
    EXPECT_TRUE(rows.contains("все 2 ключевых и 2 из остальных — гарантия"))
        << rows.join('|').toStdString();

    // A plain click unticks a key number, and it is a key no more.
    QTest::mouseClick(wheel->numberButton(2), Qt::LeftButton);
    EXPECT_EQ(wheel->keys(), (std::vector<int> {1}));
    EXPECT_TRUE(wheel->staleNote()->isVisible());
}

// Every column of the figures is shown whole: stretched to the window where
// they all fit, and reached by scrolling where the window is narrower.
TEST(WheelWindow, TheWorthWindowShowsEveryColumnWhole)
{
    Owner owner;
    const Built built = owner.open("16B6AC8");
    built.form()->show();
    windows::WheelWindow *wheel = openWheel(*built.window);
    ASSERT_NE(wheel, nullptr);
    wheel->setPool(range(1, 8));
    chooseGuarantee(*wheel, "все сочетания: 28 билетов");
    ASSERT_TRUE(wheel->makeTickets());
    QTest::mouseClick(wheel->worthButton(), Qt::LeftButton);
    auto *worth = wheel->findChild<windows::TicketWorthWindow *>();
    ASSERT_NE(worth, nullptr);
    for (const int width : {480, 1600}) {
        SCOPED_TRACE(width);
        worth->resize(width, worth->height());
        QCoreApplication::processEvents();
        for (const QTableWidget *table : {worth->oddsTable(), worth->winTable()}) {
            SCOPED_TRACE(table->objectName().toStdString());
            const QHeaderView &header = *table->horizontalHeader();
            int shown = 0;
            for (int column = 0; column < table->columnCount(); ++column) {
                const int needed = std::max(header.sectionSizeHint(column),
                    static_cast<const QAbstractItemView *>(table)->sizeHintForColumn(column));
                EXPECT_GE(header.sectionSize(column), needed) << column;
                shown += header.sectionSize(column);
            }
            if (width == 1600)
                EXPECT_EQ(shown, table->viewport()->width());
            else
                EXPECT_GT(table->horizontalScrollBar()->maximum(), 0);
        }
    }
}

TEST_F(WheelFlow, KeyNumbersThatLeaveNoRoomAreRefusedWithAMessage)
{
    struct Case
    {
        std::vector<int> pool;
        std::vector<int> keys;
        const char *says;
    };
    const Case cases[] = {
        {range(1, 9), {1, 2, 3, 4, 5},
            "Ключевых чисел отмечено 5, а в билете 5 чисел: ключевых может быть не больше 4, "
            "иначе в билете не останется места для остальных. Снимите отметку «в каждом "
            "билете» с части чисел."},
        {range(1, 4), {1, 2, 3},
            "Кроме 3 ключевых отмечено 1 число, а в билете после ключевых остаётся 2 места. "
            "Отметьте ещё чисел или сделайте часть ключевых обычными."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says);
        wheel->setPool(c.pool);
        wheel->setKeys(c.keys);
        EXPECT_EQ(messageOf([&] { QTest::mouseClick(wheel->makeButton(), Qt::LeftButton); }),
            QString::fromUtf8(c.says));
        EXPECT_TRUE(wheel->tickets().empty());
    }
}

TEST(WheelWindow, SpeaksOfTheLowerBoundAsABoundNotAsAnExcess)
{
    struct Case
    {
        const char *what;
        windows::MadeWheel made;
        const char *bound; ///< the summary's second line
    };
    auto tickets = [](std::size_t count) {
        return std::vector<tickets::Ticket>(count, tickets::Ticket {1, 2, 3, 4, 5, 6});
    };
    const std::vector<int> ten = range(1, 10);
    const Case cases[] = {
        // C(10,6,5): the proven optimum is 50 tickets, the bound 44.
        {"above the bound", {{ten, 6, {5, 5}, false, {}}, tickets(50), 252, 44},
            "Нижняя граница для этого случая — 44: меньше билетов с этой гарантией не бывает. "
            "Составлено на 6 билетов больше границы; граница доказана, но достижима не всегда, "
            "поэтому меньшего набора может и не быть."},
        {"one above", {{ten, 6, {3, 3}, false, {}}, tickets(8), 120, 7},
            "Нижняя граница для этого случая — 7: меньше билетов с этой гарантией не бывает. "
            "Составлено на 1 билет больше границы; граница доказана, но достижима не всегда, "
            "поэтому меньшего набора может и не быть."},
        {"at the bound", {{range(1, 7), 5, {4, 4}, false, {}}, tickets(9), 35, 9},
            "Нижняя граница для этого случая — 9: меньше билетов не бывает."},
        {"every ticket", {{range(1, 7), 5, {5, 5}, true, {}}, tickets(21), 21, 21},
            "Меньше билетов здесь не бывает: каждый билет — своё сочетание."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList lines = windows::madeWheelText(c.made).split('\n');
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[1], QString::fromUtf8(c.bound));
        EXPECT_FALSE(lines[1].contains('%'));
    }
}

TEST(WheelWindow, CountsReadAsRussian)
{
    struct Case
    {
        std::uint64_t count;
        const char *text;
    };
    const Case cases[] = {{1, "1 билет"}, {2, "2 билета"}, {5, "5 билетов"}, {11, "11 билетов"},
        {12, "12 билетов"}, {21, "21 билет"}, {22, "22 билета"}, {111, "111 билетов"},
        {1365, "1\u00a0365 билетов"}, {13983816, "13\u00a0983\u00a0816 билетов"}};
    for (const Case &c : cases)
        EXPECT_EQ(windows::plural(c.count, "билет", "билета", "билетов"), QString::fromUtf8(c.text))
            << c.count;
}

} // namespace
