#include <gtest/gtest.h>

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <vector>

#include "app/TClassMainForm_15A9B28.h"
#include "app/main_window.h"
#include "components/menu_bar.h"
#include "components/popup_menu.h"

namespace {

// What a screen reader hears of a menu: each item by its text, as an item of a menu.
std::vector<std::string> readItems(QWidget *menu)
{
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(menu);
    std::vector<std::string> items;
    for (int i = 0; i < reader->childCount(); ++i) {
        QAccessibleInterface *item = reader->child(i);
        EXPECT_EQ(item->role(), QAccessible::MenuItem);
        EXPECT_FALSE(item->state().disabled);
        items.push_back(item->text(QAccessible::Name).toStdString());
    }
    return items;
}

TEST(MenuAccessibility, EveryMenuItemIsAnnouncedByItsText)
{
    app::TClassMainForm_15A9B28 scheme;
    scheme.start();

    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(scheme.menuBar());
    EXPECT_EQ(bar->role(), QAccessible::MenuBar);

    struct Case
    {
        const char *menu;
        QWidget *widget;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"menu bar", scheme.menuBar(), {"Прогноз номеров", "Исключение номеров", "Помощь"}},
        {"forecast", scheme.forecastPopup(), {"5 из 36", "Мини 5 из 36 ", "6 из 45", "6 из 56"}},
        {"exclusion", scheme.exclusionPopup(), {"5 из 36", "6 из 45", "6 из 49", "6 из 56"}},
        {"help", scheme.helpPopup(), {"О Программе", "Что делает программа"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.menu);
        EXPECT_EQ(readItems(c.widget), c.items);
    }
    for (QWidget *popup : {static_cast<QWidget *>(scheme.forecastPopup()),
             static_cast<QWidget *>(scheme.exclusionPopup()),
             static_cast<QWidget *>(scheme.helpPopup())})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(popup)->role(), QAccessible::PopupMenu);
}

} // namespace
