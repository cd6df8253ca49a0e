#include <gtest/gtest.h>

#include <QFileDialog>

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
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

TEST(JournalMenu, EveryLotteryWindowOffersItsItemsInGroups)
{
    Owner owner;
    const QStringList expected = {"Копировать", "-", "Импорт тиражей…", "Проверка прогноза…",
        "Статистика номеров…", "-", "Составить &билеты…", "Проверка биле&тов…", "-",
        "Экспорт в CSV…", "Печать…", "Сохранить в PDF…"};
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
         && (!menu->activeAction() || menu->activeAction()->text() != "Статистика номеров…");
         ++step)
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_NE(menu->activeAction(), nullptr);
    QTest::keyClick(menu, Qt::Key_Return);
    auto *statistics = built.form()->findChild<windows::NumberStatisticsWindow *>();
    ASSERT_NE(statistics, nullptr);
    EXPECT_TRUE(statistics->isVisible());
}

} // namespace
