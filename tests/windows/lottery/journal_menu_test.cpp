#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QHelpEvent>
#include <QKeySequence>
#include <QToolTip>

#include "analysis_windows.h"
#include "windows/forecast_check_window.h"
#include "windows/number_statistics_window.h"

namespace {

using namespace analysis_test;
using namespace lottery_test;

// The items of the menu in order, a separator as "-".
QStringList itemTexts(const windows::LotteryWindow &window)
{
    QStringList texts;
    for (const QAction *action : window.table()->contextMenu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : shownText(action));
    return texts;
}

TEST(JournalMenu, EveryLotteryWindowOffersItsItemsInGroups)
{
    Owner owner;
    const QStringList expected = {"Копировать", "-", "Импорт тиражей…",
        "Вставить тиражи из буфера обмена", "Проверка прогноза…", "Статистика номеров…", "-",
        "Составить билеты…", "Проверка билетов…", "-", "Экспорт в CSV…", "Экспорт в Excel (XLSX)…",
        "Печать…", "Сохранить в PDF…"};
    for (const WindowCase &c : kWindows) {
        SCOPED_TRACE(std::string(c.id));
        const Built built = owner.open(c.id);
        EXPECT_EQ(itemTexts(*built.window), expected);
    }
}

TEST(JournalMenu, EachItemOpensItsWindowOwnedByTheLotteryWindow)
{
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    addDraws(*built.window, someDraws(6, 5, 36));

    QString importTitle;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        importTitle = dialog->windowTitle();
        dialog->reject();
    });
    menuItem(*built.window, "Импорт тиражей…")->trigger();
    EXPECT_EQ(importTitle, "Импорт тиражей");

    menuItem(*built.window, "Проверка прогноза…")->trigger();
    auto *check = built.form()->findChild<windows::ForecastCheckWindow *>();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
    EXPECT_TRUE(check->isWindow());
    EXPECT_EQ(check->windowTitle(), "Проверка прогноза — ЗЕНТА ЛОТО 5_36");

    menuItem(*built.window, "Статистика номеров…")->trigger();
    auto *statistics = built.form()->findChild<windows::NumberStatisticsWindow *>();
    ASSERT_NE(statistics, nullptr);
    EXPECT_TRUE(statistics->isVisible());
    EXPECT_EQ(statistics->windowTitle(), "Статистика номеров — ЗЕНТА ЛОТО 5_36");

    // A second choice brings the same windows back, checked anew.
    check->close();
    menuItem(*built.window, "Проверка прогноза…")->trigger();
    menuItem(*built.window, "Статистика номеров…")->trigger();
    EXPECT_EQ(built.form()->findChildren<windows::ForecastCheckWindow *>().size(), 1);
    EXPECT_EQ(built.form()->findChildren<windows::NumberStatisticsWindow *>().size(), 1);
    EXPECT_TRUE(check->isVisible());
}

TEST(JournalMenu, NoAnalysisWindowIsBuiltBeforeItsItemIsChosen)
{
    Owner owner;
    const Built built = owner.open("16B6AC8");
    built.form()->show();
    built.window->table()->contextMenu();
    EXPECT_EQ(built.form()->findChild<windows::ForecastCheckWindow *>(), nullptr);
    EXPECT_EQ(built.form()->findChild<windows::NumberStatisticsWindow *>(), nullptr);
}

} // namespace

namespace {

// Shift+F10 on the journal, the arrow keys and Enter reach every item.
TEST(JournalMenu, TheKeyboardAloneOpensTheStatistics)
{
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    addDraws(*built.window, someDraws(3, 5, 36));
    built.window->table()->setFocus();
    QTest::keyClick(built.window->table(), Qt::Key_F10, Qt::ShiftModifier);
    QMenu *menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return menu != nullptr;
    }));
    for (int step = 0; step < 10
         && (!menu->activeAction() || shownText(menu->activeAction()) != "Статистика номеров…");
         ++step)
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_NE(menu->activeAction(), nullptr);
    QTest::keyClick(menu, Qt::Key_Return);
    auto *statistics = built.form()->findChild<windows::NumberStatisticsWindow *>();
    ASSERT_NE(statistics, nullptr);
    EXPECT_TRUE(statistics->isVisible());
}

} // namespace

namespace {

// The underlined key of each item, as Shift+F10 and that letter reach it.
struct KeyCase
{
    const char *item;
    const char *key;
};
constexpr KeyCase kItemKeys[] = {
    {"Копировать", "К"},
    {"Импорт тиражей…", "И"},
    {"Вставить тиражи из буфера обмена", "В"},
    {"Проверка прогноза…", "П"},
    {"Статистика номеров…", "С"},
    {"Составить билеты…", "Б"},
    {"Проверка билетов…", "Т"},
    {"Экспорт в CSV…", "Э"},
    {"Экспорт в Excel (XLSX)…", "Р"},
    {"Печать…", "Ч"},
    {"Сохранить в PDF…", "Х"},
};

TEST(JournalMenu, EveryItemHasAnUnderlinedKeyOfItsOwn)
{
    Owner owner;
    for (const WindowCase &c : kWindows) {
        SCOPED_TRACE(std::string(c.id));
        const Built built = owner.open(c.id);
        QStringList keys;
        for (const QAction *action : built.window->table()->contextMenu()->actions()) {
            if (action->isSeparator())
                continue;
            SCOPED_TRACE(shownText(action).toStdString());
            const QString key = QKeySequence::mnemonic(action->text()).toString();
            EXPECT_FALSE(key.isEmpty());
            EXPECT_FALSE(keys.contains(key));
            keys << key;
        }
        QStringList expected;
        for (const KeyCase &k : kItemKeys)
            expected << QStringLiteral("Alt+%1").arg(QString::fromUtf8(k.key));
        EXPECT_EQ(keys, expected);
    }
}

QMenu *openMenuByKeyboard(const Built &built)
{
    built.window->table()->setFocus();
    QTest::keyClick(built.window->table(), Qt::Key_F10, Qt::ShiftModifier);
    QMenu *menu = nullptr;
    const bool opened = QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return menu != nullptr;
    });
    return opened ? menu : nullptr;
}

// A Russian keyboard types the letter itself, which a menu matches.
void pressLetter(QWidget *widget, const char *letter)
{
    QTest::sendKeyEvent(
        QTest::Click, widget, Qt::Key_unknown, QString::fromUtf8(letter), Qt::NoModifier);
}

TEST(JournalMenu, ShiftF10AndTheUnderlinedKeyOpenEachWindowAgain)
{
    Owner owner;
    const Built built = owner.open("15A7A64");
    built.form()->show();
    addDraws(*built.window, someDraws(6, 5, 36));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QString importTitle;
        whenModal<QFileDialog>([&](QFileDialog *dialog) {
            importTitle = dialog->windowTitle();
            dialog->reject();
        });
        QMenu *menu = openMenuByKeyboard(built);
        ASSERT_NE(menu, nullptr);
        pressLetter(menu, "и");
        EXPECT_TRUE(QTest::qWaitFor([&] { return importTitle == "Импорт тиражей"; }));

        const struct
        {
            const char *letter;
            const char *title;
        } windowsByKey[] = {
            {"п", "Проверка прогноза — ЗЕНТА ЛОТО 5_36"},
            {"с", "Статистика номеров — ЗЕНТА ЛОТО 5_36"},
        };
        for (const auto &w : windowsByKey) {
            SCOPED_TRACE(w.title);
            menu = openMenuByKeyboard(built);
            ASSERT_NE(menu, nullptr);
            pressLetter(menu, w.letter);
            QWidget *shown = nullptr;
            EXPECT_TRUE(QTest::qWaitFor([&] {
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (top->isVisible() && top->windowTitle() == w.title)
                        shown = top;
                return shown != nullptr;
            }));
            if (shown != nullptr)
                shown->close(); // the next round opens it again
        }
    }
    EXPECT_EQ(built.form()->findChildren<windows::ForecastCheckWindow *>().size(), 1);
    EXPECT_EQ(built.form()->findChildren<windows::NumberStatisticsWindow *>().size(), 1);
}

// What the mouse shows over the table, on empty space and on a cell.
QString tooltipAt(components::THIStringTable *table, const QPoint &at)
{
    QWidget *viewport = table->viewport();
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(JournalMenu, TheTableTellsHowTheMenuOpens)
{
    Owner owner;
    for (const WindowCase &c : kWindows) {
        SCOPED_TRACE(std::string(c.id));
        const Built built = owner.open(c.id);
        built.form()->show();
        components::THIStringTable *table = built.window->table();
        for (const QString &said : {table->toolTip(), table->accessibleDescription()}) {
            EXPECT_TRUE(said.contains("Правая кнопка мыши")) << said.toStdString();
            EXPECT_TRUE(said.contains("Shift+F10")) << said.toStdString();
            EXPECT_TRUE(said.contains("меню журнала")) << said.toStdString();
        }
        EXPECT_TRUE(table->accessibleDescription().startsWith("По две строки на тираж"));

        const QPoint empty(table->viewport()->width() / 2, table->viewport()->height() - 2);
        EXPECT_EQ(tooltipAt(table, empty), table->toolTip());
        QToolTip::hideText();
    }

    const Built built = owner.open("15A7A64");
    built.form()->show();
    addDraws(*built.window, someDraws(1, 5, 36));
    components::THIStringTable *table = built.window->table();
    const QModelIndex first = table->model()->index(0, 0);
    const QString cell = first.data().toString();
    ASSERT_FALSE(cell.isEmpty());
    EXPECT_EQ(
        tooltipAt(table, table->visualRect(first).center()), cell + "\n\n" + table->toolTip());
    QToolTip::hideText();
}

} // namespace

namespace {

// An item the guide does not name is an item its readers cannot find.
TEST(JournalMenu, TheUsersGuideTellsOfEveryItemAndItsKey)
{
    QFile file(QStringLiteral(ZL_GUIDE_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << ZL_GUIDE_FILE;
    const QString guide = QString::fromUtf8(file.readAll());
    Owner owner;
    for (const WindowCase &c : kWindows) {
        SCOPED_TRACE(std::string(c.id));
        const Built built = owner.open(c.id);
        for (const QAction *action : built.window->table()->contextMenu()->actions()) {
            if (action->isSeparator())
                continue;
            const QString item = shownText(action);
            const QString key = QKeySequence::mnemonic(action->text()).toString().mid(4);
            // One row of the guide's table of items: "| item | key | …".
            EXPECT_TRUE(guide.contains(QStringLiteral("| %1 | %2 |").arg(item, key)))
                << item.toStdString() << " with the key " << key.toStdString();
        }
    }
}

} // namespace
