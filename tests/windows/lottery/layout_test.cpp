#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <vector>

#include "components/fonts.h"
#include "components/system_colours.h"
#include "components/thi_edit.h"
#include "components/window_frame.h"
#include "lottery_windows.h"

namespace {

using namespace lottery_test;

TEST(LotteryWindowLayout, EachWindowHasItsCaptionOuterSizeAndShowMode)
{
    struct Case
    {
        const char *id;
        const char *caption;
        QSize outer;
        components::ShowMode mode;
    };
    using enum components::ShowMode;
    const Case cases[] = {
        {"15A7A64", "ЗЕНТА ЛОТО 5_36", {663, 512}, Modeless},
        {"1651264", "Мини ЗЕНТА ЛОТО 5_36", {691, 506}, Modeless},
        {"16B6AC8", "ЗЕНТА ЛОТО 6_45", {741, 528}, Modeless},
        {"1614B84", "ЗЕНТА ЛОТО 6_56", {755, 536}, Modeless},
        {"15CD5BC", "ЗЕНТА ЛОТО 5_36 исключение номеров", {661, 522}, Modal},
        {"15E0DE4", "ЗЕНТА ЛОТО 6_45 исключение номеров", {732, 525}, Modeless},
        {"15FC110", "ЗЕНТА ЛОТО 6_49 исключение номеров", {742, 529}, Modal},
        {"163C2F8", "ЗЕНТА ЛОТО 6_56 исключение номеров", {753, 523}, Modal},
    };
    Owner owner;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const Built built = owner.open(c.id);
        EXPECT_EQ(built.form()->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(built.form()->outerSize(), c.outer);
        EXPECT_EQ(built.form()->size(), components::clientSizeForOuter(c.outer));
        EXPECT_EQ(built.form()->showMode(), c.mode);
        EXPECT_FALSE(built.form()->isVisible());
        EXPECT_EQ(built.form()->owner(), &owner.main);
    }
}

TEST(LotteryWindowLayout, ControlsStandWhereTheTablesPutThem)
{
    struct Case
    {
        const char *id;
        const char *control;
        QRect geometry; // labels: only the anchor counts
    };
    const Case cases[] = {
        {"15A7A64", "entry1", {70, 80, 35, 20}},
        {"15A7A64", "spin1", {105, 75, 20, 30}},
        {"15A7A64", "drawBox", {115, 20, 50, 30}},
        {"15A7A64", "add", {55, 365, 80, 20}},
        {"15A7A64", "open", {55, 390, 80, 20}},
        {"15A7A64", "save", {55, 415, 80, 20}},
        {"15A7A64", "journal", {145, 355, 485, 95}},
        {"15A7A64", "result1", {80, 305, 0, 0}},
        {"15A7A64", "lowerGroup4", {450, 195, 0, 0}},
        {"15CD5BC", "entry1", {150, 75, 30, 20}},
        {"15CD5BC", "drawBox", {65, 15, 50, 30}},
        {"15CD5BC", "drawLabel", {10, 20, 0, 0}},
        {"15CD5BC", "drawColumnLabel", {85, 75, 0, 0}},
        {"15CD5BC", "journal", {145, 355, 485, 100}},
        {"1614B84", "entry1", {65, 95, 40, 20}},
        {"1614B84", "entry2", {165, 95, 45, 20}},
        {"1614B84", "entry6", {665, 100, 45, 20}},
        {"1614B84", "spin6", {710, 95, 20, 30}},
        {"1614B84", "add", {55, 375, 80, 20}},
        {"1614B84", "prompt", {295, 20, 0, 0}},
        {"1614B84", "groupsHeading", {335, 130, 0, 0}},
        {"1614B84", "journal", {145, 355, 585, 110}},
        {"16B6AC8", "entry6", {660, 90, 35, 20}},
        {"16B6AC8", "resultsHeading", {335, 240, 0, 0}},
        {"163C2F8", "upperGroup5", {550, 155, 0, 0}},
        {"163C2F8", "lowerGroup6", {655, 200, 0, 0}},
        {"163C2F8", "lowerDigit1", {115, 270, 0, 0}},
        {"1651264", "lookup3_36", {315, 175, 0, 0}},
        {"1651264", "result5", {580, 305, 0, 0}},
    };
    Owner owner;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.control);
        const Built built = owner.open(c.id);
        built.form()->show(); // as the window shows them
        const auto *widget = built.form()->findChild<QWidget *>(c.control);
        ASSERT_NE(widget, nullptr);
        if (c.geometry.isEmpty())
            EXPECT_EQ(widget->pos(), c.geometry.topLeft());
        else
            EXPECT_EQ(widget->geometry(), c.geometry);
    }
}

TEST(LotteryWindowLayout, FontsAndColoursFollowTheRoles)
{
    struct Case
    {
        const char *id;
        const char *control;
        const char *family;
        int pointSize;
        bool bold;
        QColor text;
    };
    const QColor navy(0, 0, 128);
    const QColor red(255, 0, 0);
    const QColor black(0, 0, 0);
    const Case cases[] = {
        {"15A7A64", "entry1", "MS Sans Serif", 10, true, black},
        {"16B6AC8", "entry5", "MS Sans Serif", 10, true, black},
        {"16B6AC8", "entry6", "MS Sans Serif", 8, true, black}, // the smaller sixth box
        {"15E0DE4", "entry6", "MS Sans Serif", 8, true, black},
        {"15A7A64", "drawBox", "MS Sans Serif", 14, true, black},
        {"15A7A64", "result1", "MS Sans Serif", 10, true, black},
        {"15A7A64", "upperGroup1", "MS Sans Serif", 8, false, navy},
        {"15A7A64", "lowerGroup1", "MS Sans Serif", 8, false, red},
        {"15CD5BC", "upperGroup1", "MS Sans Serif", 8, false, navy},
        {"15CD5BC", "lowerGroup1", "MS Sans Serif", 8, false, red},
        {"1614B84", "upperGroup6", "MS Sans Serif", 8, false, navy},
        {"1614B84", "lowerGroup6", "MS Sans Serif", 8, false, red},
        {"1651264", "lookup1_35", "MS Sans Serif", 12, false, red},
        {"15A7A64", "prompt", "MS Sans Serif", 8, false, black},
        {"15A7A64", "upperDigit3", "MS Sans Serif", 8, false, black},
        {"15A7A64", "add", "Arial", 8, false, black},
        {"15A7A64", "journal", "Arial", 8, false, black},
    };
    Owner owner;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.control);
        const Built built = owner.open(c.id);
        built.form()->show(); // as the window shows them
        const auto *widget = built.form()->findChild<QWidget *>(c.control);
        ASSERT_NE(widget, nullptr);
        // The designed family, as the program asks for it on this machine.
        EXPECT_EQ(widget->font().family(), components::windowFont(c.family, c.pointSize).family());
        EXPECT_EQ(widget->font().pointSize(), c.pointSize);
        EXPECT_EQ(widget->font().bold(), c.bold);
        if (qobject_cast<const components::THILabel *>(widget)) {
            EXPECT_EQ(widget->palette().color(QPalette::WindowText), c.text);
        } else if (qobject_cast<const QLineEdit *>(widget)
            || qobject_cast<const QAbstractItemView *>(widget)) {
            // Entry boxes and the journal lie on the window's colour.
            EXPECT_EQ(widget->palette().color(QPalette::Base),
                components::systemColour(components::SystemColour::ScrollBar));
            EXPECT_EQ(widget->palette().color(QPalette::Text), c.text);
        }
    }
}

TEST(LotteryWindowLayout, GroupRowsShowOddNumbersAboveInNavyAndEvenBelowInRed)
{
    struct Case
    {
        const char *id;
        int position;
        const char *upper;
        const char *lower;
    };
    const Case cases[] = {
        {"15A7A64", 1, "1-11-21", "26-6-16"},
        {"16B6AC8", 4, "9-21-33-3", "40-28-16-4"},
        {"1614B84", 6, "7-19-31-43-3", "54-42-30-18-8"},
        // Exclusion windows pick the other way round, but stand the same way.
        {"15CD5BC", 1, "1-11-21-31", "6-16-26-36"},
        {"15E0DE4", 1, "1-13-25-37-43", "12-24-36"},
        {"15FC110", 6, "7-19-31-43", "6-18-30-42"},
        {"163C2F8", 6, "7-19-31-43", "6-18-30-42-54"},
    };
    Owner owner;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.id) + " position " + std::to_string(c.position));
        const Built built = owner.open(c.id);
        const QString digit = QString::number(c.position);
        const auto *upper = built.form()->findChild<components::THILabel *>("upperGroup" + digit);
        const auto *lower = built.form()->findChild<components::THILabel *>("lowerGroup" + digit);
        ASSERT_TRUE(upper && lower);
        EXPECT_EQ(upper->text(), c.upper);
        EXPECT_EQ(lower->text(), c.lower);
    }
}

// The label a person sees at a point: the one created last lies on top.
QString topLabelAt(const QWidget *form, QPoint at)
{
    const QObjectList &children = form->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (const auto *label = qobject_cast<const components::THILabel *>(*it))
            if (label->geometry().contains(at))
                return label->text();
    return {};
}

TEST(LotteryWindowLayout, TheMiniStacksShowTheirLastCreatedNumbers)
{
    Owner owner;
    const Built built = owner.open("1651264");
    built.form()->show();
    const QPoint stacks[] = {{85, 175}, {190, 175}, {315, 175}, {450, 175}, {575, 175}};
    const char *shown[] = {"16", "20", "23", "26", "28"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(topLabelAt(built.form(), stacks[i] + QPoint(2, 2)), shown[i]);
    }
}

// Every control of every window lies inside the client area, and no two
// overlap, except the labels of one lookup stack; also with the result labels
// showing their longer group.
TEST(LotteryWindowLayout, NothingIsCutOffAndNothingOverlaps)
{
    Owner owner;
    for (const WindowCase &c : kWindows)
        for (const char *entered : {"7", "2"}) {
            SCOPED_TRACE(std::string(c.id) + " showing the groups of " + entered);
            const Built built = owner.open(c.id);
            for (int position = 1; position <= built.window->positions(); ++position)
                built.window->entry(position)->setText(entered);
            ASSERT_TRUE(settled(*built.window));
            const QRect client = built.form()->rect();
            std::vector<const QWidget *> controls;
            for (const QObject *child : built.form()->children())
                if (const auto *widget = qobject_cast<const QWidget *>(child))
                    if (!widget->isWindow() && !widget->objectName().startsWith("lookup"))
                        controls.push_back(widget);
            // One label stands for each lookup stack: the one on top.
            for (int position = 1; position <= built.window->positions(); ++position) {
                const auto stack = built.form()->findChildren<const QWidget *>(
                    QRegularExpression(QStringLiteral("^lookup%1_").arg(position)));
                if (!stack.isEmpty())
                    controls.push_back(stack.last());
            }

            for (std::size_t i = 0; i < controls.size(); ++i) {
                EXPECT_TRUE(client.contains(controls[i]->geometry()))
                    << controls[i]->objectName().toStdString();
                for (std::size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                        << controls[i]->objectName().toStdString() << " and "
                        << controls[j]->objectName().toStdString();
            }
        }
}

QStringList tabWalk(QWidget *form, const char *first, Qt::KeyboardModifiers modifiers, int steps)
{
    form->show();
    QApplication::setActiveWindow(form);
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    form->findChild<QWidget *>(first)->setFocus(Qt::TabFocusReason);
    QStringList walked {QApplication::focusWidget()->objectName()};
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        walked << QApplication::focusWidget()->objectName();
    }
    form->hide();
    return walked;
}

TEST(LotteryWindowLayout, TabAndShiftTabWalkTheFocusOrderOfEachFamily)
{
    struct Case
    {
        const char *id;
        QStringList order;
    };
    const Case cases[] = {
        {"15A7A64",
            {"entry1", "add", "entry2", "entry3", "entry4", "entry5", "drawBox", "save", "open",
                "journal"}},
        {"1651264",
            {"entry1", "add", "journal", "entry2", "open", "save", "entry3", "entry4", "entry5",
                "drawBox"}},
        {"16B6AC8",
            {"entry1", "entry2", "entry3", "entry4", "entry5", "drawBox", "save", "open", "journal",
                "add", "entry6"}},
    };
    Owner owner;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const Built built = owner.open(c.id);
        const auto steps = static_cast<int>(c.order.size());

        QStringList forward = c.order;
        forward << c.order.first(); // from the last back to the first
        EXPECT_EQ(tabWalk(built.form(), "entry1", Qt::NoModifier, steps), forward);

        QStringList backward {c.order.first()};
        for (auto it = c.order.crbegin(); it != c.order.crend(); ++it)
            backward << *it;
        EXPECT_EQ(tabWalk(built.form(), "entry1", Qt::ShiftModifier, steps), backward);
    }
}

} // namespace
