#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "app/TClassMainForm_15A9B28.h"
#include "app/main_window.h"
#include "app/secondary_window_host.h"
#include "components/fonts.h"
#include "components/form.h"
#include "components/menu_bar.h"
#include "components/menu_style.h"
#include "components/popup_menu.h"
#include "components/window_frame.h"

namespace {

using app::TClassMainForm_15A9B28;
using components::Form;
using components::ShowMode;

struct Window
{
    const char *windowClass;
    ShowMode mode;
    QSize outer;
};

// The ten secondary windows in the order their hosts are created.
const Window kWindows[] = {
    {"TClassChildForm_15A7A64", ShowMode::Modeless, {663, 512}},
    {"TClassChildForm_15CD5BC", ShowMode::Modal, {661, 522}},
    {"TClassChildForm_15E0DE4", ShowMode::Modeless, {732, 525}},
    {"TClassChildForm_15FC110", ShowMode::Modal, {742, 529}},
    {"TClassChildForm_1614B84", ShowMode::Modeless, {755, 536}},
    {"TClassChildForm_1630494", ShowMode::Modal, {271, 246}},
    {"TClassChildForm_16351D8", ShowMode::Modeless, {371, 191}},
    {"TClassChildForm_163C2F8", ShowMode::Modal, {753, 523}},
    {"TClassChildForm_1651264", ShowMode::Modeless, {691, 506}},
    {"TClassChildForm_16B6AC8", ShowMode::Modeless, {741, 528}},
};

enum class Popup { Forecast, Exclusion, Help };

struct Route
{
    Popup popup;
    int index;
    const char *item;
    const char *windowClass;
};

const Route kRoutes[] = {
    {Popup::Forecast, 0, "5 из 36", "TClassChildForm_15A7A64"},
    {Popup::Forecast, 1, "Мини 5 из 36 ", "TClassChildForm_1651264"},
    {Popup::Forecast, 2, "6 из 45", "TClassChildForm_16B6AC8"},
    {Popup::Forecast, 3, "6 из 56", "TClassChildForm_1614B84"},
    {Popup::Exclusion, 0, "5 из 36", "TClassChildForm_15CD5BC"},
    {Popup::Exclusion, 1, "6 из 45", "TClassChildForm_15E0DE4"},
    {Popup::Exclusion, 2, "6 из 49", "TClassChildForm_15FC110"},
    {Popup::Exclusion, 3, "6 из 56", "TClassChildForm_163C2F8"},
    {Popup::Help, 0, "О Программе", "TClassChildForm_1630494"},
    {Popup::Help, 1, "Что делает программа", "TClassChildForm_16351D8"},
};

class MainFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_scheme = std::make_unique<TClassMainForm_15A9B28>();
        m_scheme->start();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main()));
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center());
    }

    void TearDown() override
    {
        for (Form *form : forms())
            form->hide();
    }

    app::MainWindow *main() const { return m_scheme->mainWindow(); }
    Form *form(const char *windowClass) const
    {
        return m_scheme->host(windowClass)->scheme()->form();
    }
    std::vector<Form *> forms() const
    {
        std::vector<Form *> all;
        for (const auto &host : m_scheme->hosts())
            all.push_back(host->scheme()->form());
        return all;
    }
    std::vector<std::string> visibleWindows() const
    {
        std::vector<std::string> shown;
        for (const Window &w : kWindows)
            if (form(w.windowClass)->isVisible())
                shown.emplace_back(w.windowClass);
        return shown;
    }
    components::PopupMenu *popup(Popup which) const
    {
        switch (which) {
        case Popup::Forecast:
            return m_scheme->forecastPopup();
        case Popup::Exclusion:
            return m_scheme->exclusionPopup();
        case Popup::Help:
            return m_scheme->helpPopup();
        }
        return nullptr;
    }

    // Clicks a bar item as a user would; returns the popup that opened, if any.
    components::PopupMenu *clickBarItem(int index) const
    {
        components::MenuBar *bar = m_scheme->menuBar();
        QTest::mouseClick(
            bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().at(index)).center());
        for (const Popup p : {Popup::Forecast, Popup::Exclusion, Popup::Help})
            if (popup(p)->isVisible())
                return popup(p);
        return nullptr;
    }

    Form *modalForm() const
    {
        for (Form *f : forms())
            if (f->isInModalLoop())
                return f;
        return nullptr;
    }

    // Chooses a popup item with the mouse, then runs `whileOpen`. A modal
    // window runs its loop inside the click: there `whileOpen` runs in that
    // loop, and the modal window is closed after it.
    void clickPopupItem(
        components::PopupMenu *menu, int index, const std::function<void()> &whileOpen = {}) const
    {
        bool ranInside = false;
        const QObject context; // no stray timer outlives the click
        QTimer::singleShot(0, &context, [&] {
            Form *modal = modalForm();
            if (!modal)
                return;
            if (whileOpen)
                whileOpen();
            ranInside = true;
            modal->close();
        });
        QTest::mouseClick(
            menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(index)).center());
        if (!ranInside && whileOpen)
            whileOpen();
    }

    std::unique_ptr<TClassMainForm_15A9B28> m_scheme;
};

TEST_F(MainFormTest, TenWindowsBuiltHiddenInTableOrderWithTheirFrame)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_EQ(m_scheme->hosts().size(), std::size(kWindows));
    for (std::size_t i = 0; i < std::size(kWindows); ++i) {
        const Window &w = kWindows[i];
        SCOPED_TRACE(w.windowClass);
        EXPECT_EQ(m_scheme->hosts()[i].get(), m_scheme->host(w.windowClass));
        Form *f = form(w.windowClass);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(f->showMode(), w.mode);
        EXPECT_EQ(f->outerSize(), w.outer);
        EXPECT_EQ(f->size(), components::clientSizeForOuter(w.outer));
        EXPECT_EQ(f->pos(), components::centredPosition(screen, w.outer));
        EXPECT_EQ(f->owner(), main());
        EXPECT_EQ(f->windowIcon().cacheKey(), main()->windowIcon().cacheKey());
    }
    EXPECT_EQ(m_scheme->host("TClassChildForm_0000000"), nullptr);
}

TEST_F(MainFormTest, TheMenuBarHoldsThreeItemsOnOneLine)
{
    components::MenuBar *bar = m_scheme->menuBar();
    ASSERT_EQ(main()->menuBar(), bar);
    QStringList items;
    for (QAction *a : bar->actions())
        items << a->text();
    EXPECT_EQ(items, QStringList({"Прогноз номеров", "Исключение номеров", "Помощь"}));
    EXPECT_EQ(bar->height(), components::kFrameMetrics.menuBar);
    for (QAction *a : bar->actions())
        EXPECT_EQ(bar->actionGeometry(a).top(), 0) << a->text().toStdString();
}

TEST_F(MainFormTest, EachMenuHasItsFontAndOnlyTheForecastPopupHighlightsWithoutFrame)
{
    const auto look = [](QWidget *menu) {
        return qobject_cast<const components::MenuStyle *>(menu->style())->look();
    };
    // The designed families, as the program asks for them on this machine.
    EXPECT_EQ(m_scheme->menuBar()->font().family(), components::windowFont("Arial", 10).family());
    EXPECT_EQ(m_scheme->menuBar()->font().pointSize(), 10);
    EXPECT_EQ(look(m_scheme->menuBar()).text, qRgb(0, 0, 0x80));

    struct Case
    {
        Popup popup;
        bool framed;
    };
    const Case cases[] = {{Popup::Forecast, false}, {Popup::Exclusion, true}, {Popup::Help, true}};
    for (const Case &c : cases) {
        components::PopupMenu *menu = popup(c.popup);
        SCOPED_TRACE(menu->actions().at(0)->text().toStdString());
        EXPECT_EQ(menu->font().family(), components::windowFont("MS Sans Serif", 10).family());
        EXPECT_EQ(menu->font().pointSize(), 10);
        EXPECT_EQ(look(menu).text, qRgb(0, 0, 0x80));
        menu->popUp();
        menu->setActiveAction(menu->actions().at(1));
        const QRect row = menu->actionGeometry(menu->actions().at(1));
        EXPECT_EQ(menu->grab().toImage().pixel(row.topLeft()),
            c.framed ? components::kMenuPalette.highlightFrame
                     : components::kMenuPalette.highlightDeep);
        menu->hide();
    }
}

TEST_F(MainFormTest, EveryPopupEntryShowsItsOwnWindowAndNoOther)
{
    for (const Route &r : kRoutes) {
        SCOPED_TRACE(r.windowClass);
        components::PopupMenu *menu = clickBarItem(static_cast<int>(r.popup));
        ASSERT_EQ(menu, popup(r.popup));
        EXPECT_EQ(menu->pos(), QCursor::pos());
        ASSERT_EQ(menu->actions().at(r.index)->text(), QString::fromUtf8(r.item));

        std::vector<std::string> shownWhileOpen;
        clickPopupItem(menu, r.index, [&] { shownWhileOpen = visibleWindows(); });
        EXPECT_EQ(shownWhileOpen, std::vector<std::string> {r.windowClass});
        for (Form *f : forms())
            f->hide();
    }
}

// The windows not yet opened are styled when they first show: every control
// of a window is polished by the time it is on screen.
TEST_F(MainFormTest, AWindowShowsWithEveryControlStyled)
{
    for (const Window &w : kWindows) {
        SCOPED_TRACE(w.windowClass);
        Form *f = form(w.windowClass);
        if (w.mode == ShowMode::Modal)
            QTimer::singleShot(0, f, [f] { f->close(); });
        m_scheme->host(w.windowClass)->showRequest();
        const QList<QWidget *> controls = f->findChildren<QWidget *>();
        ASSERT_FALSE(controls.isEmpty());
        for (const QWidget *control : controls)
            EXPECT_TRUE(control->testAttribute(Qt::WA_WState_Polished))
                << control->metaObject()->className() << " " << control->objectName().toStdString();
        f->hide();
    }
}

TEST_F(MainFormTest, IndicesOutsideARoutersRangeDoNothing)
{
    for (const Popup p : {Popup::Forecast, Popup::Exclusion, Popup::Help})
        for (const int index : {-1, 4, 2, 100}) {
            if (p != Popup::Help && index == 2)
                continue; // in range for the lottery popups
            SCOPED_TRACE(index);
            emit popup(p)->itemChosen(index);
            EXPECT_TRUE(visibleWindows().empty());
        }
    for (const int index : {-1, 3}) {
        emit m_scheme->menuBar()->itemChosen(index);
        for (const Popup p : {Popup::Forecast, Popup::Exclusion, Popup::Help})
            EXPECT_FALSE(popup(p)->isVisible());
    }
}

TEST_F(MainFormTest, TheKeyboardOpensABarItemAtTheMousePosition)
{
    const QPoint mouse = QGuiApplication::primaryScreen()->geometry().center() + QPoint(17, -9);
    QCursor::setPos(mouse);
    QTest::keyClick(main(), Qt::Key_F10);
    QTest::keyClick(m_scheme->menuBar(), Qt::Key_Right);
    QTest::keyClick(m_scheme->menuBar(), Qt::Key_Return);
    ASSERT_TRUE(m_scheme->exclusionPopup()->isVisible());
    EXPECT_EQ(m_scheme->exclusionPopup()->pos(), mouse);

    QTest::keyClick(m_scheme->exclusionPopup(), Qt::Key_Escape);
    EXPECT_FALSE(m_scheme->exclusionPopup()->isVisible());
    EXPECT_TRUE(visibleWindows().empty());
}

TEST_F(MainFormTest, AModalExclusionWindowDisablesTheOthersUntilItCloses)
{
    Form *forecast645 = form("TClassChildForm_16B6AC8");
    clickPopupItem(clickBarItem(0), 2);
    ASSERT_TRUE(forecast645->isVisible());

    bool mainEnabled = true;
    bool forecastEnabled = true;
    clickPopupItem(clickBarItem(1), 2, [&] { // "6 из 49", modal
        mainEnabled = main()->isEnabled();
        forecastEnabled = forecast645->isEnabled();
    });
    EXPECT_FALSE(mainEnabled);
    EXPECT_FALSE(forecastEnabled);
    EXPECT_FALSE(form("TClassChildForm_15FC110")->isVisible());
    EXPECT_TRUE(main()->isEnabled());
    EXPECT_TRUE(forecast645->isEnabled());
    EXPECT_TRUE(QTest::qWaitForWindowActive(main()));
}

// The main window is disabled under a modal window, yet the window manager
// still offers its close button and Alt+F4.
TEST_F(MainFormTest, AModalWindowKeepsTheMainWindowFromClosing)
{
    struct Route
    {
        const char *name;
        std::function<void(QWidget *)> close;
    };
    const Route routes[] = {
        {"window manager",
            [](QWidget *w) {
                QCloseEvent request;
                QApplication::sendEvent(w->windowHandle(), &request);
            }},
        {"program", [](QWidget *w) { w->close(); }},
    };
    for (const Route &route : routes) {
        SCOPED_TRACE(route.name);
        bool mainShown = false;
        bool gateOpen = false;
        bool modalStillOpen = false;
        clickPopupItem(clickBarItem(2), 0, [&] { // "О Программе", modal
            route.close(main());
            mainShown = main()->isVisible();
            gateOpen = m_scheme->eventGate().isOpen();
            modalStillOpen = form("TClassChildForm_1630494")->isInModalLoop();
        });
        EXPECT_TRUE(mainShown);
        EXPECT_TRUE(gateOpen);
        EXPECT_TRUE(modalStillOpen);
        EXPECT_TRUE(main()->isVisible());
    }
    // With the modal window closed, the same request ends the program.
    routes[0].close(main());
    EXPECT_FALSE(main()->isVisible());
    EXPECT_FALSE(m_scheme->eventGate().isOpen());
}

TEST_F(MainFormTest, TheModelessExclusionWindowLeavesTheMainWindowUsable)
{
    clickPopupItem(clickBarItem(1), 1); // "6 из 45"
    ASSERT_TRUE(form("TClassChildForm_15E0DE4")->isVisible());
    EXPECT_TRUE(main()->isEnabled());
    // The main window still answers: another modeless window opens beside it.
    clickPopupItem(clickBarItem(2), 1);
    EXPECT_EQ(visibleWindows(),
        (std::vector<std::string> {"TClassChildForm_15E0DE4", "TClassChildForm_16351D8"}));
}

TEST_F(MainFormTest, ClosingHidesAndChoosingAgainShowsTheSameWindow)
{
    Form *window = form("TClassChildForm_15A7A64");
    clickPopupItem(clickBarItem(0), 0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto *entry = window->findChild<QLineEdit *>();
    ASSERT_NE(entry, nullptr);
    QTest::keyClicks(entry, "7");
    const qsizetype topLevels = QApplication::topLevelWidgets().size();

    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    clickPopupItem(clickBarItem(0), 0);
    clickPopupItem(clickBarItem(0), 0); // already open: shown again, no copy
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(form("TClassChildForm_15A7A64"), window);
    EXPECT_EQ(window->findChild<QLineEdit *>()->text(), "7");
    EXPECT_EQ(QApplication::topLevelWidgets().size(), topLevels);
}

TEST_F(MainFormTest, NothingReactsAfterTheMainWindowHasClosed)
{
    main()->close();
    EXPECT_FALSE(m_scheme->eventGate().isOpen());
    emit m_scheme->menuBar()->itemChosen(0);
    EXPECT_FALSE(m_scheme->forecastPopup()->isVisible());
    emit m_scheme->forecastPopup()->itemChosen(0);
    EXPECT_TRUE(visibleWindows().empty());
}

TEST(MainFormLifetime, NothingReactsBeforeStart)
{
    TClassMainForm_15A9B28 scheme;
    emit scheme.menuBar()->itemChosen(0);
    emit scheme.helpPopup()->itemChosen(1);
    EXPECT_FALSE(scheme.forecastPopup()->isVisible());
    EXPECT_FALSE(scheme.host("TClassChildForm_16351D8")->scheme()->form()->isVisible());
}

TEST(MainFormLifetime, ClosingTheMainWindowHidesEveryWindowAndEndsTheLoop)
{
    TClassMainForm_15A9B28 scheme;
    scheme.start();
    std::vector<Form *> open;
    for (const char *windowClass :
        {"TClassChildForm_15A7A64", "TClassChildForm_16351D8", "TClassChildForm_15E0DE4"}) {
        scheme.host(windowClass)->showRequest();
        open.push_back(scheme.host(windowClass)->scheme()->form());
    }
    QTimer::singleShot(0, scheme.mainWindow(), [&] { scheme.mainWindow()->close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(scheme.mainWindow()->isVisible());
    for (Form *f : open)
        EXPECT_FALSE(f->isVisible()) << f->windowTitle().toStdString();
    EXPECT_FALSE(scheme.eventGate().isOpen());
}

TEST(MainFormLifetime, ShutdownTakesMenusThenHostsInReverseThenTheMainWindow)
{
    std::vector<std::string> destroyed;
    {
        TClassMainForm_15A9B28 scheme;
        auto record = [&destroyed](QObject *object, std::string name) {
            QObject::connect(object, &QObject::destroyed,
                [&destroyed, name = std::move(name)] { destroyed.push_back(name); });
        };
        record(scheme.mainWindow(), "main window");
        record(scheme.menuBar(), "menu bar");
        record(scheme.forecastPopup(), "forecast popup");
        record(scheme.exclusionPopup(), "exclusion popup");
        record(scheme.helpPopup(), "help popup");
        for (const Window &w : kWindows)
            record(scheme.host(w.windowClass)->scheme()->form(), w.windowClass);
    }
    const std::vector<std::string> expected = {"help popup", "exclusion popup", "forecast popup",
        "menu bar", "TClassChildForm_16B6AC8", "TClassChildForm_1651264", "TClassChildForm_163C2F8",
        "TClassChildForm_16351D8", "TClassChildForm_1630494", "TClassChildForm_1614B84",
        "TClassChildForm_15FC110", "TClassChildForm_15E0DE4", "TClassChildForm_15CD5BC",
        "TClassChildForm_15A7A64", "main window"};
    EXPECT_EQ(destroyed, expected);
}

} // namespace
