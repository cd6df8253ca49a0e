#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "components/event_gate.h"

namespace components {
class MenuBar;
class PopupMenu;
class Router;
} // namespace components

namespace app {

class JournalSafety;
class MainWindow;
class SecondaryWindowHost;

/// The main window scheme: owns the main window and, for the whole run, the
/// ten secondary window hosts, the menu bar, the three popups and the four
/// routers. Builds them in that order and destroys them in reverse.
class TClassMainForm_15A9B28
{
public:
    /// The designed outer size of the main window.
    static constexpr int kOuterWidth = 365;
    static constexpr int kOuterHeight = 53;

    TClassMainForm_15A9B28();
    ~TClassMainForm_15A9B28();

    TClassMainForm_15A9B28(const TClassMainForm_15A9B28 &) = delete;
    TClassMainForm_15A9B28 &operator=(const TClassMainForm_15A9B28 &) = delete;

    /// Shows the main window and switches event delivery on; the secondary
    /// windows stay hidden. Recovery copies left behind by a program that
    /// ended without closing are offered then.
    void start();

    MainWindow *mainWindow() const { return m_mainWindow.get(); }
    const components::EventGate &eventGate() const { return m_gate; }

    /// The hosts in creation order.
    const std::vector<std::unique_ptr<SecondaryWindowHost>> &hosts() const { return m_hosts; }
    /// The host of a window scheme class such as "TClassChildForm_15A7A64", or nullptr.
    SecondaryWindowHost *host(std::string_view windowClass) const;

    components::MenuBar *menuBar() const { return m_menuBar.get(); }
    components::PopupMenu *forecastPopup() const { return m_forecastPopup.get(); }
    components::PopupMenu *exclusionPopup() const { return m_exclusionPopup.get(); }
    components::PopupMenu *helpPopup() const { return m_helpPopup.get(); }
    /// The questions before unsaved journals go, and their recovery copies.
    JournalSafety *journalSafety() const { return m_safety.get(); }

private:
    void createHosts();
    void createMenus();
    void connectMenus();
    void closeSequence();
    void createJournalSafety();

    components::EventGate m_gate; // closed until start()

    // Declared in creation order; the destructor takes them down in reverse.
    std::unique_ptr<MainWindow> m_mainWindow;
    std::vector<std::unique_ptr<SecondaryWindowHost>> m_hosts;
    std::unique_ptr<components::MenuBar> m_menuBar;
    std::unique_ptr<components::PopupMenu> m_forecastPopup;
    std::unique_ptr<components::Router> m_forecastRouter;
    std::unique_ptr<components::PopupMenu> m_exclusionPopup;
    std::unique_ptr<components::Router> m_exclusionRouter;
    std::unique_ptr<components::Router> m_menuBarRouter;
    std::unique_ptr<components::PopupMenu> m_helpPopup;
    std::unique_ptr<components::Router> m_helpRouter;
    // Not a window of the scheme: it watches the lottery windows' journals.
    std::unique_ptr<JournalSafety> m_safety;
};

} // namespace app
