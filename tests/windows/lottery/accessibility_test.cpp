#include <gtest/gtest.h>

#include <QAccessible>
#include <QToolButton>

#include <string>
#include <vector>

#include "components/thi_button.h"
#include "components/thi_edit.h"
#include "components/thi_string_table.h"
#include "components/thi_up_down.h"
#include "lottery_windows.h"

namespace {

using lottery_test::Owner;

QAccessibleInterface *readerView(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

std::string nameOf(QObject *object)
{
    return readerView(object)->text(QAccessible::Name).toStdString();
}

std::string descriptionOf(QObject *object)
{
    return readerView(object)->text(QAccessible::Description).toStdString();
}

TEST(Accessibility, EveryControlOfEveryLotteryWindowHasANameAndADescription)
{
    Owner owner;
    for (const lottery_test::WindowCase &c : lottery_test::kWindows) {
        SCOPED_TRACE(std::string(c.id));
        const lottery_test::Built built = owner.open(c.id);
        windows::LotteryWindow &window = *built.window;
        built.form()->show();

        for (int position = 1; position <= window.positions(); ++position) {
            SCOPED_TRACE(position);
            const std::string place = "Позиция " + std::to_string(position);
            QAccessibleInterface *entry = readerView(window.entry(position));
            EXPECT_EQ(entry->role(), QAccessible::EditableText);
            EXPECT_EQ(entry->text(QAccessible::Name).toStdString(), place);
            EXPECT_FALSE(entry->text(QAccessible::Description).isEmpty());

            components::THIUpDown *spin = window.spin(position);
            QAccessibleInterface *counter = readerView(spin);
            EXPECT_EQ(counter->role(), QAccessible::SpinBox);
            EXPECT_EQ(counter->text(QAccessible::Name).toStdString(), place);
            EXPECT_FALSE(counter->text(QAccessible::Description).isEmpty());
            ASSERT_NE(counter->valueInterface(), nullptr);
            EXPECT_EQ(counter->valueInterface()->minimumValue().toInt(), spin->minimum());
            EXPECT_EQ(counter->valueInterface()->maximumValue().toInt(), spin->maximum());
            EXPECT_EQ(nameOf(spin->upButton()), "Больше");
            EXPECT_EQ(nameOf(spin->downButton()), "Меньше");

            // Named by the row it stands in, then what it shows.
            const std::string result = nameOf(window.result(position));
            EXPECT_EQ(result.substr(result.size() - 7), ": Label") << result;
            EXPECT_NE(result.find(", позиция " + std::to_string(position)), std::string::npos)
                << result;
            EXPECT_FALSE(descriptionOf(window.result(position)).empty());
        }

        EXPECT_EQ(nameOf(window.drawBox()), "Номер тиража");
        EXPECT_FALSE(descriptionOf(window.drawBox()).empty());
        EXPECT_EQ(nameOf(window.addButton()), "Добавить");
        EXPECT_EQ(nameOf(window.openButton()), "Открыть");
        EXPECT_EQ(nameOf(window.saveButton()), "Сохранить");
        for (QWidget *button : {window.addButton(), window.openButton(), window.saveButton()})
            EXPECT_FALSE(descriptionOf(button).empty()) << nameOf(button);

        QAccessibleInterface *journal = readerView(window.table());
        EXPECT_EQ(journal->role(), QAccessible::Table);
        EXPECT_EQ(journal->text(QAccessible::Name).toStdString(), "Журнал тиражей");
        EXPECT_FALSE(journal->text(QAccessible::Description).isEmpty());
    }
}

TEST(Accessibility, AResultIsReadWithTheTextItShowsNow)
{
    Owner owner;
    // The "Мини" window, where a number outside 1..36 shows nothing.
    const lottery_test::Built built = owner.open("1651264");
    windows::LotteryWindow &window = *built.window;
    built.form()->show();

    lottery_test::type(window.entry(1), QStringLiteral("7"));
    ASSERT_TRUE(lottery_test::settled(window));
    const QString shown = window.result(1)->text();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(nameOf(window.result(1)), "Основной прогноз, позиция 1: " + shown.toStdString());

    window.entry(1)->clear();
    lottery_test::type(window.entry(1), QStringLiteral("0"));
    ASSERT_TRUE(lottery_test::showsWithinTicks(window.result(1), QString()));
    EXPECT_EQ(nameOf(window.result(1)), "Основной прогноз, позиция 1");
}

TEST(Accessibility, AReaderStepsASpinControlAndReadsItsValue)
{
    Owner owner;
    const lottery_test::Built built = owner.open("15CD5BC");
    windows::LotteryWindow &window = *built.window;
    built.form()->show();
    components::THIUpDown *spin = window.spin(2);
    QAccessibleInterface *counter = readerView(spin);
    QAccessibleActionInterface *actions = counter->actionInterface();
    ASSERT_NE(actions, nullptr);

    struct Step
    {
        QString action;
        int value; ///< the position and the entry box after it
    };
    const Step steps[] = {
        {QAccessibleActionInterface::increaseAction(), 1}, // from the start below the range
        {QAccessibleActionInterface::increaseAction(), 2},
        {QAccessibleActionInterface::decreaseAction(), 1},
        {QAccessibleActionInterface::decreaseAction(), 1}, // held at the lower end
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.action.toStdString());
        actions->doAction(step.action);
        EXPECT_EQ(counter->valueInterface()->currentValue().toInt(), step.value);
        EXPECT_EQ(window.entry(2)->text(), QString::number(step.value));
    }

    // Setting the value straight is a step too, kept within the range.
    counter->valueInterface()->setCurrentValue(500);
    EXPECT_EQ(spin->position(), spin->maximum());
    EXPECT_EQ(window.entry(2)->text(), QString::number(spin->maximum()));
}

TEST(Accessibility, TheJournalIsReadAsATableWithItsColumnCaptions)
{
    Owner owner;
    const lottery_test::Built built = owner.open("15A7A64");
    windows::LotteryWindow &window = *built.window;
    built.form()->show();
    lottery_test::type(window.entry(1), QStringLiteral("7"));
    lottery_test::type(window.drawBox(), QStringLiteral("12"));
    ASSERT_TRUE(lottery_test::showsWithinTicks(window.result(1), QStringLiteral("1-11-21")));
    window.addRows();

    QAccessibleTableInterface *table = readerView(window.table())->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->columnCount(), 6);
    const char *captions[] = {"1", "2", "3", "4", "5", "Тираж№"};
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(table->columnDescription(column).toStdString(), captions[column]);
    EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name).toStdString(), "1-11-21");
    EXPECT_EQ(table->cellAt(0, 5)->text(QAccessible::Name).toStdString(), "12");
    EXPECT_EQ(table->cellAt(1, 0)->text(QAccessible::Name).toStdString(), "7");
}

} // namespace
