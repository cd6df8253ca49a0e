#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "components/thi_up_down.h"

namespace {

using components::THIUpDown;

struct Spin
{
    Spin()
    {
        spin.setRange(1, 3);
        spin.setPosition(0); // one below the range, as every window starts
        spin.resize(20, 30);
        spin.show();
    }

    QList<int> press(const QString &arrows)
    {
        QSignalSpy spy(&spin, &THIUpDown::positionChanged);
        for (const QChar arrow : arrows)
            QTest::mouseClick(arrow == 'u' ? spin.upButton() : spin.downButton(), Qt::LeftButton);
        QList<int> positions;
        for (const QList<QVariant> &call : spy)
            positions << call.at(0).toInt();
        return positions;
    }

    THIUpDown spin;
};

TEST(THIUpDown, StepsOneAtATimeWithinItsRangeAndNeverWraps)
{
    struct Case
    {
        const char *arrows; // u = upper arrow, d = lower arrow
        QList<int> reported;
    };
    const Case cases[] = {
        {"u", {1}},
        {"d", {1}}, // from the start position both arrows come into the range at 1
        {"uuuuu", {1, 2, 3}}, // stays at 3
        {"uuudddd", {1, 2, 3, 2, 1}}, // stays at 1
        {"ududu", {1, 2, 1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arrows);
        Spin s;
        EXPECT_EQ(s.press(c.arrows), c.reported);
        EXPECT_EQ(s.spin.position(), c.reported.last());
    }
}

TEST(THIUpDown, TheProgramSettingThePositionReportsNothing)
{
    Spin s;
    QSignalSpy spy(&s.spin, &THIUpDown::positionChanged);
    s.spin.setPosition(2);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(s.press("u"), QList<int> {3});
}

TEST(THIUpDown, HoldingAnArrowRepeatsSingleSteps)
{
    THIUpDown spin;
    spin.setRange(1, 56);
    spin.resize(20, 30);
    spin.show();
    QSignalSpy spy(&spin, &THIUpDown::positionChanged);

    QTest::mousePress(spin.upButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return spy.count() >= 3; }, 5000));
    QTest::mouseRelease(spin.upButton(), Qt::LeftButton);

    for (int i = 0; i < spy.count(); ++i)
        EXPECT_EQ(spy.at(i).at(0).toInt(), i + 1);
}

// As a user sees it: the step shows the moment an arrow goes down, a held
// arrow keeps stepping, and letting go adds nothing.
TEST(THIUpDown, StepsAtThePressRepeatsWhileHeldAndNotAtTheRelease)
{
    struct Case
    {
        const char *arrow;
        QToolButton *(THIUpDown::*button)() const;
        int step;
    };
    const Case cases[]
        = {{"upper", &THIUpDown::upButton, 1}, {"lower", &THIUpDown::downButton, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arrow);
        THIUpDown spin;
        spin.setRange(1, 56);
        spin.setPosition(28);
        spin.resize(20, 30);
        spin.show();
        QToolButton *arrow = (spin.*c.button)();
        QSignalSpy spy(&spin, &THIUpDown::positionChanged);

        QTest::mousePress(arrow, Qt::LeftButton);
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(spin.position(), 28 + c.step);
        QTest::mouseRelease(arrow, Qt::LeftButton);
        EXPECT_EQ(spy.count(), 1);

        QTest::mousePress(arrow, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return spy.count() >= 4; }, 5000));
        const qsizetype held = spy.count();
        QTest::mouseRelease(arrow, Qt::LeftButton);
        EXPECT_EQ(spy.count(), held);
        EXPECT_EQ(spin.position(), 28 + c.step * static_cast<int>(held));
        QTest::qWait(250); // longer than a repeat: nothing more comes
        EXPECT_EQ(spy.count(), held);
    }
}

TEST(THIUpDown, NeverTakesTheKeyboardFocus)
{
    Spin s;
    EXPECT_EQ(s.spin.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(s.spin.upButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(s.spin.downButton()->focusPolicy(), Qt::NoFocus);
}

} // namespace
