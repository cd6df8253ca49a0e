#include <gtest/gtest.h>

#include <QToolButton>

#include "components/thi_edit.h"
#include "components/thi_up_down.h"
#include "forecast/lottery_catalogue.h"
#include "lottery_windows.h"

namespace {

using namespace lottery_test;

QString group(const Built &built, int position, bool odd)
{
    const forecast::ParityPairRule &pair
        = built.window->spec().pairs[static_cast<std::size_t>(position - 1)];
    return QString::fromLatin1(odd ? pair.oddCase : pair.evenCase);
}

QStringList results(const Built &built)
{
    QStringList texts;
    for (int position = 1; position <= built.window->positions(); ++position)
        texts << built.window->result(position)->text();
    return texts;
}

TEST(NumberEntry, ResultsShowLabelUntilTheFirstTickThenNothing)
{
    QWidget main;
    components::EventGate gate; // closed while the program is being built
    const Built built = windowCase("15A7A64").build(&main, gate);
    built.form()->show();
    QTest::qWait(5 * components::RefreshTimer::kIntervalMs);
    const auto *result = built.window->result(1);
    EXPECT_EQ(result->text(), "Label");
    EXPECT_EQ(result->size(), result->sizeForText("Label"));

    gate.open();
    ASSERT_TRUE(settled(*built.window));
    EXPECT_EQ(results(built), QStringList(5, QString()));
    EXPECT_EQ(result->size(), QSize(1, 1));
}

// Typing in one position of a parity window shows its odd-case group, and
// clearing the box its even-case group; a spin step writes 1, odd again. Every
// other position stays empty.
TEST(NumberEntry, TypingAndSpinningChangeOnlyThatPositionInEveryParityWindow)
{
    Owner owner;
    for (const WindowCase &c : kWindows) {
        if (c.id == "1651264")
            continue;
        const int positions
            = forecast::findByWindowClass("TClassChildForm_" + std::string(c.id))->positions;
        for (int position = 1; position <= positions; ++position) {
            SCOPED_TRACE(std::string(c.id) + " position " + std::to_string(position));
            const Built built = owner.open(c.id);
            components::THILabel *result = built.window->result(position);
            QTest::keyClicks(built.window->entry(position), "7");
            ASSERT_TRUE(showsWithinTicks(result, group(built, position, true)));
            QTest::keyClick(built.window->entry(position), Qt::Key_Backspace);
            ASSERT_TRUE(showsWithinTicks(result, group(built, position, false)));
            ASSERT_TRUE(settled(*built.window));

            QStringList expected(positions, QString());
            expected[position - 1] = group(built, position, false); // never back to empty
            EXPECT_EQ(results(built), expected);

            QTest::mouseClick(built.window->spin(position)->upButton(), Qt::LeftButton);
            EXPECT_EQ(built.window->entry(position)->text(), "1");
            ASSERT_TRUE(showsWithinTicks(result, group(built, position, true)));
            expected[position - 1] = group(built, position, true);
            EXPECT_EQ(results(built), expected);
        }
    }
}

TEST(NumberEntry, EntriesSelectByTheParityOfTheirLeadingNumber)
{
    struct Case
    {
        const char *typed;
        const char *shown; // in position 1 of "ЗЕНТА ЛОТО 5_36"
    };
    const Case cases[] = {
        {"07", "1-11-21"}, {"+7", "1-11-21"}, {"-7", "1-11-21"}, {"17x", "1-11-21"},
        {"99", "1-11-21"}, // beyond M, parity still counts
        {"12abc", "26-6-16"}, {" 7", "26-6-16"}, {"abc", "26-6-16"},
        {"4294967297", "1-11-21"}, // 2^32 + 1 wraps to 1
    };
    Owner owner;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const Built built = owner.open("15A7A64");
        QTest::keyClicks(built.window->entry(1), c.typed);
        EXPECT_TRUE(showsWithinTicks(built.window->result(1), c.shown));
        EXPECT_EQ(built.window->entry(1)->text(), c.typed); // accepted as typed
    }
}

TEST(NumberEntry, TheMiniWindowShowsTheShiftedNumberOrNothing)
{
    struct Case
    {
        int position;
        const char *typed;
        const char *shown;
    };
    const Case cases[] = {
        {1, "1", "18"},
        {1, "5x", "22"},
        {1, "20", "1"},
        {1, "36", "17"},
        {1, "0", ""},
        {1, "37", ""},
        {1, "abc", ""},
        {1, "-1", ""},
        {5, "8", "36"},
        {5, "9", "1"},
        {3, "1", "24"},
    };
    Owner owner;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " " + c.typed);
        const Built built = owner.open("1651264");
        QTest::keyClicks(built.window->entry(c.position), c.typed);
        ASSERT_TRUE(settled(*built.window));
        QStringList expected(5, QString());
        expected[c.position - 1] = c.shown;
        EXPECT_EQ(results(built), expected);
    }
}

TEST(NumberEntry, SpinningInTheMiniWindowShowsTheShiftedNumber)
{
    Owner owner;
    const Built built = owner.open("1651264");
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(built.window->spin(4)->upButton(), Qt::LeftButton);
    EXPECT_EQ(built.window->entry(4)->text(), "3");
    ASSERT_TRUE(settled(*built.window));
    EXPECT_EQ(results(built), (QStringList {"", "", "", "29", ""}));
}

TEST(NumberEntry, CyrillicTextIsAcceptedAndCountsAsNoNumber)
{
    Owner owner;
    const Built built = owner.open("15CD5BC");
    type(built.window->entry(2), QStringLiteral("7ж"));
    EXPECT_EQ(built.window->entry(2)->text(), QStringLiteral("7ж"));
    EXPECT_TRUE(showsWithinTicks(built.window->result(2), "2-12-22-32"));
}

TEST(NumberEntry, TheSpinWritesItsOwnPositionIntoTheBox)
{
    Owner owner;
    const Built built = owner.open("15A7A64");
    components::THIUpDown *spin = built.window->spin(2);
    components::THIEdit *entry = built.window->entry(2);
    auto press = [&](QToolButton *arrow, int times) {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(arrow, Qt::LeftButton);
    };

    press(spin->upButton(), 2);
    EXPECT_EQ(entry->text(), "2");
    EXPECT_TRUE(showsWithinTicks(built.window->result(2), "22-2-12"));

    // Typing never moves the spin control: the next step goes on from 2.
    entry->selectAll();
    QTest::keyClicks(entry, "20");
    press(spin->upButton(), 1);
    EXPECT_EQ(entry->text(), "3");
    EXPECT_TRUE(showsWithinTicks(built.window->result(2), "7-17-27"));

    press(spin->upButton(), 40);
    EXPECT_EQ(entry->text(), "36");
    press(spin->downButton(), 40);
    EXPECT_EQ(entry->text(), "1");
    EXPECT_EQ(built.window->result(1)->text(), "");
}

TEST(NumberEntry, ASpinStepKeepsTheCaretWhereItWas)
{
    Owner owner;
    const Built built = owner.open("16B6AC8");
    components::THIEdit *entry = built.window->entry(6);
    QTest::keyClicks(entry, "1234");
    entry->setCursorPosition(1);
    QTest::mouseClick(built.window->spin(6)->upButton(), Qt::LeftButton);
    EXPECT_EQ(entry->text(), "1");
    EXPECT_EQ(entry->cursorPosition(), 1);
}

TEST(NumberEntry, TheDrawNumberNeverReachesAResult)
{
    Owner owner;
    const Built built = owner.open("15A7A64");
    QTest::keyClicks(built.window->drawBox(), "7");
    ASSERT_TRUE(settled(*built.window));
    EXPECT_EQ(results(built), QStringList(5, QString()));
}

TEST(NumberEntry, AHiddenWindowKeepsRefreshingAndKeepsItsState)
{
    Owner owner;
    const Built built = owner.open("15E0DE4");
    built.form()->show();
    QTest::keyClicks(built.window->entry(3), "3");
    built.form()->close(); // only hides it
    ASSERT_FALSE(built.form()->isVisible());

    built.window->entry(4)->setText("10");
    EXPECT_TRUE(showsWithinTicks(built.window->result(4), "9-21-33"));
    built.form()->show();
    EXPECT_EQ(built.window->entry(3)->text(), "3");
    EXPECT_EQ(built.window->result(3)->text(), "10-22-34-44");
}

} // namespace
