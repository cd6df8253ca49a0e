/*
 * Drives the item-list parser, the popup menu and the menu bar with synthetic mouse and key
 * events. Both widgets are built from one string of items and report a choice as a zero-based
 * index through itemChosen, which a QSignalSpy records. Appearance is checked by grabbing a widget
 * into an image and comparing single pixels with kMenuPalette. Each fixture keeps a main window
 * and owns its menu through a unique_ptr. The window has to be on screen before events are sent.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "components/fonts.h"
#include "components/menu_bar.h"
#include "components/menu_items.h"
#include "components/menu_style.h"
#include "components/popup_menu.h"
#include "components/system_colours.h"

namespace {

using components::kMenuPalette;
using components::MenuBar;
using components::MenuLook;
using components::PopupMenu;

// The two looks differ only in the frame flag, so a different edge pixel between them can come
// only from the frame.
constexpr MenuLook kFramed {qRgb(0, 0, 0x80), true};
constexpr MenuLook kFrameless {qRgb(0, 0, 0x80), false};

// Used both to create the popup and to compute the expected row sizes, so the two have to keep
// using the same font.
QFont popupFont()
{
    return components::windowFont("MS Sans Serif", 10);
}

TEST(MenuItems, OneItemPerNonEmptyLineKeptExactly)
{
    struct Case
    {
        // A view is enough because each text is a string literal, which outlives the table.
        QStringView text;
        QStringList items;
    };
    const Case cases[] = {
        {u"Прогноз номеров\r\nИсключение номеров\r\nПомощь\r\n\r\n",
            {"Прогноз номеров", "Исключение номеров", "Помощь"}},
        {u"5 из 36\r\nМини 5 из 36 \r\n6 из 45\r\n6 из 56",
            {"5 из 36", "Мини 5 из 36 ", "6 из 45", "6 из 56"}},
        {u"\r\n\r\nfirst\r\n\r\n\r\nsecond", {"first", "second"}},
        {u" \r\n", {" "}}, // a blank is not an empty line
        {u"one\ntwo\rthree", {"one\ntwo\rthree"}}, // only CR LF separates
        {u"", {}},
        {u"\r\n\r\n", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toString().toStdString());
        EXPECT_EQ(components::menuItems(c.text), c.items);
    }
}

// create() returns null when the text yields no items, so a caller has to check the result before
// using it.
TEST(MenuItems, AnItemListWithoutItemsBuildsNoMenu)
{
    QMainWindow window;
    EXPECT_EQ(MenuBar::create(u"\r\n\r\n", kFramed, popupFont(), &window), nullptr);
    EXPECT_EQ(PopupMenu::create(u"", kFramed, popupFont(), &window), nullptr);
    // The empty line between a and b adds no action, so positions stay consecutive: a is 0 and b
    // is 1.
    const auto bar = MenuBar::create(u"a\r\n\r\nb\r\n", kFramed, popupFont(), &window);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 2);
}

class PopupMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_owner.resize(200, 50);
        m_owner.show();
        // A fatal failure in SetUp skips the test body but still runs TearDown, which is why
        // TearDown tests m_popup for null.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_owner));
        m_popup = PopupMenu::create(
            u"5 из 36\r\nМини 5 из 36 \r\n6 из 45\r\n6 из 56", kFramed, popupFont(), &m_owner);
        ASSERT_NE(m_popup, nullptr);
    }

    void TearDown() override
    {
        if (m_popup)
            m_popup->hide();
    }

    // Opens the popup at a point well inside the screen.
    void open()
    {
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center());
        m_popup->popUp();
        // popUp() returns while the menu is still open, so the test can go on to send events to it
        // once it is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_popup.get()));
    }

    // Valid for 0 to 3 with the items from SetUp; at() does not accept an index out of range.
    QAction *item(int index) const { return m_popup->actions().at(index); }

    QMainWindow m_owner;
    // Declared after m_owner and therefore destroyed first, while the window it was created for
    // still exists.
    std::unique_ptr<PopupMenu> m_popup;
};

TEST_F(PopupMenuTest, OpensAtTheMouseCursor)
{
    // Shifted from the centre so that the position differs from the one open() uses. On a 1920 by
    // 1080 screen at the origin the centre is (959, 539) and the popup's top-left corner is
    // expected at (919, 509).
    const QPoint cursor = QGuiApplication::primaryScreen()->geometry().center() - QPoint(40, 30);
    QCursor::setPos(cursor);
    m_popup->popUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_popup.get()));
    EXPECT_EQ(m_popup->pos(), cursor);
}

TEST_F(PopupMenuTest, ReportsTheIndexOfTheChosenItem)
{
    QSignalSpy chosen(m_popup.get(), &PopupMenu::itemChosen);
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        // Choosing an item closes the popup, so each round opens it again.
        open();
        QTest::mouseClick(
            m_popup.get(), Qt::LeftButton, {}, m_popup->actionGeometry(item(index)).center());
        // Must be fatal, because takeFirst() needs an entry. Taking it also empties the spy, so
        // the next round counts from zero.
        ASSERT_EQ(chosen.size(), 1);
        EXPECT_EQ(chosen.takeFirst().at(0).toInt(), index);
        EXPECT_FALSE(m_popup->isVisible());
    }

    open();
    // The first Down highlights item 0 and the second item 1, so Return reports 1.
    QTest::keyClick(m_popup.get(), Qt::Key_Down);
    QTest::keyClick(m_popup.get(), Qt::Key_Down);
    QTest::keyClick(m_popup.get(), Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 1);
}

TEST_F(PopupMenuTest, OnlyTheLeftButtonChoosesAnItem)
{
    QSignalSpy chosen(m_popup.get(), &PopupMenu::itemChosen);
    // A click with either of these buttons must neither report an index nor close the popup.
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        open();
        const QPoint second = m_popup->actionGeometry(item(1)).center();
        QTest::mouseClick(m_popup.get(), button, {}, second);
        EXPECT_EQ(chosen.size(), 0);
        EXPECT_TRUE(m_popup->isVisible());
        // The popup still answers the left button afterwards.
        QTest::mouseClick(m_popup.get(), Qt::LeftButton, {}, second);
        ASSERT_EQ(chosen.size(), 1);
        EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 1);
        EXPECT_FALSE(m_popup->isVisible());
    }
}

TEST_F(PopupMenuTest, DismissingReportsNothing)
{
    QSignalSpy chosen(m_popup.get(), &PopupMenu::itemChosen);
    open();
    QTest::keyClick(m_popup.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_popup->isVisible());

    open();
    // The point is relative to the popup, so negative coordinates lie above and to the left of its
    // corner.
    QTest::mouseClick(m_popup.get(), Qt::LeftButton, {}, QPoint(-20, -20)); // outside
    EXPECT_FALSE(m_popup->isVisible());
    // One check at the end covers both ways of dismissing, since the spy has been recording since
    // before the first open().
    EXPECT_EQ(chosen.size(), 0);
}

TEST_F(PopupMenuTest, RowsAreMeasuredInThePopupFont)
{
    const QFontMetrics metrics(popupFont());
    // A row is the font height plus 4, and its width is the text advance plus the row height plus
    // 15. With a font height of 13 and a text 80 wide, that gives a row 17 high and 112 wide.
    const int height = metrics.height() + 4;
    int widest = 0;
    for (QAction *action : m_popup->actions()) {
        SCOPED_TRACE(action->text().toStdString());
        EXPECT_EQ(m_popup->actionGeometry(action).height(), height);
        widest = std::max(widest, metrics.horizontalAdvance(action->text()) + height + 15);
    }
    // Every row is as wide as the widest item, whose trailing blank counts.
    EXPECT_EQ(item(1)->text(), QStringLiteral("Мини 5 из 36 "));
    EXPECT_EQ(m_popup->actionGeometry(item(0)).width(), widest);
    // Makes sure the trailing blank really adds width in this font; otherwise the width check
    // could not tell whether it was counted.
    EXPECT_GT(metrics.horizontalAdvance(item(1)->text()),
        metrics.horizontalAdvance(QStringLiteral("Мини 5 из 36")));
}

// The colours of a row, read from the popup as it is painted.
struct RowPixels
{
    QRgb outerEdge; // top-left pixel of the row
    QRgb gutterLeft; // one pixel in, clear of a frame
    QRgb gutterRight;
    QRgb body; // right of the gutter, clear of the text
};

// Widget coordinates are used directly as image coordinates, which holds at a device pixel ratio
// of 1. grab() paints the current state, so any highlight has to be set before the call.
RowPixels rowPixels(PopupMenu &popup, QAction *action)
{
    const QImage image = popup.grab().toImage();
    const QRect row = popup.actionGeometry(action);
    // The gutter is 4 pixels wider than the row is high: a row 17 high has a gutter of 21, whose
    // last column is left + 20.
    const int gutter = row.height() + 4;
    const int y = row.center().y();
    return {image.pixel(row.topLeft()), image.pixel(row.left() + 1, y),
        image.pixel(row.left() + gutter - 1, y), image.pixel(row.right() - 2, y)};
}

TEST_F(PopupMenuTest, RowAtRestHasTheTintedGutter)
{
    open();
    // The popup opens with its top-left corner at the cursor, so the third row is well away from
    // the mouse and stays unhighlighted.
    const RowPixels rest = rowPixels(*m_popup, item(2));
    const QColor left(rest.gutterLeft);
    const QColor right(rest.gutterRight);
    // The gradient runs from the light blue at the left to the deep blue at the
    // right, a few units a pixel.
    EXPECT_NEAR(left.red(), qRed(kMenuPalette.gutterLeft), 10);
    EXPECT_NEAR(left.blue(), qBlue(kMenuPalette.gutterLeft), 10);
    EXPECT_NEAR(right.red(), qRed(kMenuPalette.gutterRight), 10);
    EXPECT_NEAR(right.green(), qGreen(kMenuPalette.gutterRight), 10);
    EXPECT_EQ(rest.body, kMenuPalette.row);
}

TEST_F(PopupMenuTest, HighlightedRowIsFlatWithOrWithoutAFrame)
{
    struct Case
    {
        MenuLook look;
        QRgb edge;
    };
    // With a frame the corner pixel has the frame colour; without one the highlight fill reaches
    // the corner.
    const Case cases[]
        = {{kFramed, kMenuPalette.highlightFrame}, {kFrameless, kMenuPalette.highlightDeep}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.look.frameAroundHighlight);
        // The assignment destroys the previous popup, and item() then refers to the new one, which
        // has only items 0 and 1.
        m_popup = PopupMenu::create(u"5 из 36\r\n6 из 45", c.look, popupFont(), &m_owner);
        open();
        // Highlights the row without depending on where the mouse is.
        m_popup->setActiveAction(item(1));
        const RowPixels lit = rowPixels(*m_popup, item(1));
        EXPECT_EQ(lit.outerEdge, c.edge);
        // This sample is one pixel in from the edge, so the frame may be only one pixel wide, and
        // the fill has to replace the gutter gradient completely.
        EXPECT_EQ(lit.gutterLeft, kMenuPalette.highlightDeep);
        EXPECT_EQ(lit.gutterRight, kMenuPalette.highlightDeep);
        EXPECT_EQ(lit.body, kMenuPalette.highlightDeep);
        EXPECT_EQ(rowPixels(*m_popup, item(0)).body, kMenuPalette.row); // the other row rests
        m_popup->hide();
    }
}

class MenuBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_bar = MenuBar::create(u"Прогноз номеров\r\nИсключение номеров\r\nПомощь\r\n\r\n", kFramed,
            components::windowFont("Arial", 10), &m_window);
        ASSERT_NE(m_bar, nullptr);
        m_bar->setFixedHeight(19);
        m_window.setMenuBar(m_bar.get());
        m_window.resize(359, 28);
        m_window.show();
        // Waits for activation and not just exposure, because the keyboard tests depend on the
        // window having focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    void TearDown() override
    {
        // The window would delete the bar it holds; the test owns it.
        m_window.setMenuBar(nullptr);
    }

    QAction *item(int index) const { return m_bar->actions().at(index); }
    // In the bar's own coordinates, as QTest expects for events sent to the bar.
    QPoint centreOf(int index) const { return m_bar->actionGeometry(item(index)).center(); }

    QMainWindow m_window;
    std::unique_ptr<MenuBar> m_bar;
};

TEST_F(MenuBarTest, ThreeItemsChosenWithTheMouse)
{
    ASSERT_EQ(m_bar->actions().size(), 3);
    QSignalSpy chosen(m_bar.get(), &MenuBar::itemChosen);
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        QTest::mouseClick(m_bar.get(), Qt::LeftButton, {}, centreOf(index));
        ASSERT_EQ(chosen.size(), 1);
        EXPECT_EQ(chosen.takeFirst().at(0).toInt(), index);
    }
}

// F10 or Alt starts keyboard mode at item 0, and the arrows wrap: Left from item 0 reaches item 2.
// Escape or a second F10 ends the mode, so the Return that follows chooses nothing.
TEST_F(MenuBarTest, ItemsChosenFromTheKeyboard)
{
    struct Case
    {
        const char *name;
        std::vector<Qt::Key> keys;
        int chosen; // -1: nothing
    };
    const Case cases[] = {
        {"F10 Enter", {Qt::Key_F10, Qt::Key_Return}, 0},
        {"F10 Right Right Enter", {Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return}, 2},
        {"F10 Left Enter", {Qt::Key_F10, Qt::Key_Left, Qt::Key_Return}, 2},
        {"Alt Right Enter", {Qt::Key_Alt, Qt::Key_Right, Qt::Key_Return}, 1},
        {"F10 Esc Enter", {Qt::Key_F10, Qt::Key_Escape, Qt::Key_Return}, -1},
        {"F10 F10 Enter", {Qt::Key_F10, Qt::Key_F10, Qt::Key_Return}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new spy for each case, so a choice from an earlier case is not counted.
        QSignalSpy chosen(m_bar.get(), &MenuBar::itemChosen);
        for (const Qt::Key key : c.keys) {
            // Looked up again for every key because focus moves during the sequence: F10 starts at
            // the window, and the keys after it have to go to whatever holds focus by then.
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &m_window;
            QTest::keyClick(target, key);
        }
        if (c.chosen < 0) {
            EXPECT_EQ(chosen.size(), 0);
        } else {
            ASSERT_EQ(chosen.size(), 1);
            EXPECT_EQ(chosen.at(0).at(0).toInt(), c.chosen);
        }
        // Also a precondition for the next case, whose first key has to start keyboard mode
        // afresh.
        EXPECT_FALSE(m_bar->hasFocus()); // keyboard mode is over
    }
}

// Pixels of the second bar item: just inside its top and bottom edge, and its corner.
struct BarItemPixels
{
    QColor top;
    QColor bottom;
    QRgb corner;
};

BarItemPixels barItemPixels(MenuBar &bar, QAction *action)
{
    const QImage image = bar.grab().toImage();
    const QRect r = bar.actionGeometry(action);
    // The top and bottom samples sit one pixel inside the item to miss the frame, while the corner
    // sample is meant to hit it.
    const int x = r.left() + 3;
    return {image.pixelColor(x, r.top() + 1), image.pixelColor(x, r.bottom() - 1),
        image.pixel(r.topLeft())};
}

void sendMouseMove(QWidget *widget, QPoint at, Qt::MouseButtons buttons = Qt::NoButton)
{
    // A move has no button that caused it, so that argument is NoButton and held buttons go in the
    // next one. sendEvent() delivers before returning, so a grab straight afterwards shows the
    // result.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, buttons, {});
    QApplication::sendEvent(widget, &move);
}

TEST_F(MenuBarTest, ItemAtRestUnderTheMouseAndPressed)
{
    const QColor light(kMenuPalette.highlightLight);
    const QColor deep(kMenuPalette.highlightDeep);

    // Has to be sampled before the first mouse move, which changes the item's look.
    const BarItemPixels rest = barItemPixels(*m_bar, item(1));
    EXPECT_EQ(rest.top, components::systemColour(components::SystemColour::ButtonFace));
    // Equal colours at both ends mean that an item at rest is flat, without a gradient.
    EXPECT_EQ(rest.bottom, rest.top);

    sendMouseMove(m_bar.get(), centreOf(1));
    const BarItemPixels hover = barItemPixels(*m_bar, item(1));
    EXPECT_EQ(hover.corner, kMenuPalette.highlightFrame);
    EXPECT_NEAR(hover.top.green(), light.green(), 4); // light at the top
    EXPECT_NEAR(hover.bottom.green(), deep.green(), 4); // deep at the bottom

    // Pressed without a release, so that the grab catches the item while the button is down.
    QTest::mousePress(m_bar.get(), Qt::LeftButton, {}, centreOf(1));
    const BarItemPixels pressed = barItemPixels(*m_bar, item(1));
    EXPECT_EQ(pressed.corner, kMenuPalette.highlightFrame);
    EXPECT_NEAR(pressed.top.green(), deep.green(), 4); // the other way round
    EXPECT_NEAR(pressed.bottom.green(), light.green(), 4);
    QTest::mouseRelease(m_bar.get(), Qt::LeftButton, {}, centreOf(1));
}

TEST_F(MenuBarTest, ItemChosenFromTheKeyboardLooksPressed)
{
    QTest::keyClick(&m_window, Qt::Key_F10);
    // Sent straight to the bar, which F10 has put into keyboard mode; Right moves from item 0 to
    // item 1.
    QTest::keyClick(m_bar.get(), Qt::Key_Right);
    const BarItemPixels chosen = barItemPixels(*m_bar, item(1));
    EXPECT_EQ(chosen.corner, kMenuPalette.highlightFrame);
    // The deep colour at the top marks the pressed gradient; under a hovering mouse the light
    // colour is there.
    EXPECT_NEAR(chosen.top.green(), QColor(kMenuPalette.highlightDeep).green(), 4);
    QTest::keyClick(m_bar.get(), Qt::Key_Escape);
}

} // namespace
