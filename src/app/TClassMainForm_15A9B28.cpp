#include "app/TClassMainForm_15A9B28.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringView>

#include <array>
#include <span>

#include "app/journal_safety.h"
#include "app/main_window.h"
#include "app/secondary_window_host.h"
#include "components/fonts.h"
#include "components/form.h"
#include "components/menu_bar.h"
#include "components/popup_menu.h"
#include "components/router.h"
#include "components/window_frame.h"
#include "windows/hiChildForm_15A7A64.h"
#include "windows/hiChildForm_15CD5BC.h"
#include "windows/hiChildForm_15E0DE4.h"
#include "windows/hiChildForm_15FC110.h"
#include "windows/hiChildForm_1614B84.h"
#include "windows/hiChildForm_1630494.h"
#include "windows/hiChildForm_16351D8.h"
#include "windows/hiChildForm_163C2F8.h"
#include "windows/hiChildForm_1651264.h"
#include "windows/hiChildForm_16B6AC8.h"
#include "windows/lottery_window_scheme.h"

namespace app {
namespace {

template<class Scheme>
std::unique_ptr<windows::WindowScheme> build(QWidget *owner, const components::EventGate &gate)
{
    return std::make_unique<Scheme>(owner, gate);
}

struct HostRow
{
    std::string_view windowClass;
    windows::WindowFactory factory;
};

// The hosts in creation order; each builds its window at once. Which
// window is which: src/windows/README.md.
constexpr std::array<HostRow, 10> kHosts = {{
    {"TClassChildForm_15A7A64", &build<windows::TClassChildForm_15A7A64>}, // forecast 5 из 36
    {"TClassChildForm_15CD5BC", &build<windows::TClassChildForm_15CD5BC>}, // exclusion 5 из 36
    {"TClassChildForm_15E0DE4", &build<windows::TClassChildForm_15E0DE4>}, // exclusion 6 из 45
    {"TClassChildForm_15FC110", &build<windows::TClassChildForm_15FC110>}, // exclusion 6 из 49
    {"TClassChildForm_1614B84", &build<windows::TClassChildForm_1614B84>}, // forecast 6 из 56
    {"TClassChildForm_1630494", &build<windows::TClassChildForm_1630494>}, // version
    {"TClassChildForm_16351D8", &build<windows::TClassChildForm_16351D8>}, // what it does
    {"TClassChildForm_163C2F8", &build<windows::TClassChildForm_163C2F8>}, // exclusion 6 из 56
    {"TClassChildForm_1651264", &build<windows::TClassChildForm_1651264>}, // forecast Мини 5 из 36
    {"TClassChildForm_16B6AC8", &build<windows::TClassChildForm_16B6AC8>}, // forecast 6 из 45
}};

struct MenuRow
{
    QStringView itemList;
    const char *fontFamily;
    int pointSize;
    components::MenuLook look;
};

constexpr QRgb kNavy = qRgb(0x00, 0x00, 0x80);

constexpr MenuRow kMenuBar {
    u"Прогноз номеров\r\nИсключение номеров\r\nПомощь\r\n\r\n", "Arial", 10, {kNavy, true}};
constexpr MenuRow kForecastPopup {
    u"5 из 36\r\nМини 5 из 36 \r\n6 из 45\r\n6 из 56", "MS Sans Serif", 10, {kNavy, false}};
constexpr MenuRow kExclusionPopup {
    u"5 из 36\r\n6 из 45\r\n6 из 49\r\n6 из 56", "MS Sans Serif", 10, {kNavy, true}};
constexpr MenuRow kHelpPopup {
    u"О Программе\r\nЧто делает программа", "MS Sans Serif", 10, {kNavy, true}};

// The window each popup entry shows, by item index.
constexpr std::array<std::string_view, 4> kForecastRoutes = {
    "TClassChildForm_15A7A64", // 0 "5 из 36": ЗЕНТА ЛОТО 5_36
    "TClassChildForm_1651264", // 1 "Мини 5 из 36 ": Мини ЗЕНТА ЛОТО 5_36
    "TClassChildForm_16B6AC8", // 2 "6 из 45": ЗЕНТА ЛОТО 6_45
    "TClassChildForm_1614B84", // 3 "6 из 56": ЗЕНТА ЛОТО 6_56
};
constexpr std::array<std::string_view, 4> kExclusionRoutes = {
    "TClassChildForm_15CD5BC", // 0 "5 из 36": ЗЕНТА ЛОТО 5_36 исключение номеров (modal)
    "TClassChildForm_15E0DE4", // 1 "6 из 45": ЗЕНТА ЛОТО 6_45 исключение номеров
    "TClassChildForm_15FC110", // 2 "6 из 49": ЗЕНТА ЛОТО 6_49 исключение номеров (modal)
    "TClassChildForm_163C2F8", // 3 "6 из 56": ЗЕНТА ЛОТО 6_56 исключение номеров (modal)
};
constexpr std::array<std::string_view, 2> kHelpRoutes = {
    "TClassChildForm_1630494", // 0 "О Программе": the version window (modal)
    "TClassChildForm_16351D8", // 1 "Что делает программа": what the program does
};

std::unique_ptr<components::PopupMenu> createPopup(const MenuRow &row, QWidget *owner)
{
    return components::PopupMenu::create(
        row.itemList, row.look, components::windowFont(row.fontFamily, row.pointSize), owner);
}

} // namespace

TClassMainForm_15A9B28::TClassMainForm_15A9B28()
    : m_mainWindow(std::make_unique<MainWindow>(QSize(kOuterWidth, kOuterHeight)))
{
    m_mainWindow->setCloseHandler([this] { closeSequence(); });
    createHosts();
    createMenus();
    connectMenus();
    createJournalSafety();
}

TClassMainForm_15A9B28::~TClassMainForm_15A9B28()
{
    m_safety.reset();
    m_helpRouter.reset();
    m_helpPopup.reset();
    m_menuBarRouter.reset();
    m_exclusionRouter.reset();
    m_exclusionPopup.reset();
    m_forecastRouter.reset();
    m_forecastPopup.reset();
    m_menuBar.reset();
    while (!m_hosts.empty())
        m_hosts.pop_back();
    m_mainWindow.reset();
}

SecondaryWindowHost *TClassMainForm_15A9B28::host(std::string_view windowClass) const
{
    for (std::size_t i = 0; i < kHosts.size() && i < m_hosts.size(); ++i)
        if (kHosts[i].windowClass == windowClass)
            return m_hosts[i].get();
    return nullptr;
}

void TClassMainForm_15A9B28::createHosts()
{
    m_hosts.reserve(kHosts.size());
    for (const HostRow &row : kHosts)
        m_hosts.push_back(
            std::make_unique<SecondaryWindowHost>(row.factory, m_mainWindow.get(), m_gate));
    // Every widget built asks to be polished in the first turn of the event
    // loop; a window shows polished anyway, so the windows not yet opened are
    // polished when they first show rather than before the main window paints.
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
}

void TClassMainForm_15A9B28::createMenus()
{
    // A popup router's outputs send show requests to hosts, which all exist by
    // now. The menu bar router reaches the popups through their members, since
    // the help popup is created after it.
    auto showing = [this](std::span<const std::string_view> routes) {
        std::vector<components::Router::Output> outputs;
        outputs.reserve(routes.size());
        for (const std::string_view windowClass : routes) {
            SecondaryWindowHost *target = host(windowClass);
            outputs.push_back(target
                    ? components::Router::Output([target] { target->showRequest(); })
                    : components::Router::Output());
        }
        return std::make_unique<components::Router>(std::move(outputs));
    };
    auto popUp = [](const std::unique_ptr<components::PopupMenu> &popup) {
        return [&popup] {
            if (popup)
                popup->popUp();
        };
    };

    m_menuBar = components::MenuBar::create(kMenuBar.itemList, kMenuBar.look,
        components::windowFont(kMenuBar.fontFamily, kMenuBar.pointSize), m_mainWindow.get());
    if (m_menuBar) {
        m_menuBar->setFixedHeight(components::kFrameMetrics.menuBar);
        m_mainWindow->setMenuBar(m_menuBar.get());
    }
    m_forecastPopup = createPopup(kForecastPopup, m_mainWindow.get());
    m_forecastRouter = showing(kForecastRoutes);
    m_exclusionPopup = createPopup(kExclusionPopup, m_mainWindow.get());
    m_exclusionRouter = showing(kExclusionRoutes);
    m_menuBarRouter = std::make_unique<components::Router>(std::vector<components::Router::Output> {
        popUp(m_forecastPopup), popUp(m_exclusionPopup), popUp(m_helpPopup)});
    m_helpPopup = createPopup(kHelpPopup, m_mainWindow.get());
    m_helpRouter = showing(kHelpRoutes);
}

void TClassMainForm_15A9B28::connectMenus()
{
    // Each menu feeds its router; nothing reacts while the gate is closed.
    auto feed = [this](auto *menu, const components::Router *router) {
        if (!menu)
            return;
        QObject::connect(menu, &std::remove_pointer_t<decltype(menu)>::itemChosen, menu,
            [this, router](int index) {
                if (m_gate.isOpen())
                    router->route(index);
            });
    };
    feed(m_menuBar.get(), m_menuBarRouter.get());
    feed(m_forecastPopup.get(), m_forecastRouter.get());
    feed(m_exclusionPopup.get(), m_exclusionRouter.get());
    feed(m_helpPopup.get(), m_helpRouter.get());
}

void TClassMainForm_15A9B28::createJournalSafety()
{
    std::vector<windows::LotteryWindow *> lotteryWindows;
    for (const auto &host : m_hosts)
        if (auto *scheme = dynamic_cast<windows::LotteryWindowScheme *>(host->scheme()))
            lotteryWindows.push_back(&scheme->window());
    m_safety = std::make_unique<JournalSafety>(lotteryWindows, m_mainWindow.get());
    m_mainWindow->setCloseGuard([this] { return m_safety->mayEnd(); });
}

void TClassMainForm_15A9B28::start()
{
    m_mainWindow->show();
    m_gate.open();
    m_safety->offerRecovery();
}

void TClassMainForm_15A9B28::closeSequence()
{
    for (const auto &host : m_hosts)
        if (windows::WindowScheme *scheme = host->scheme())
            scheme->form()->close();
    m_gate.close();
}

} // namespace app
