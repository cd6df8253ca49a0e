#pragma once

#include <memory>

#include "components/event_gate.h"

namespace app {

class MainWindow;

/// The main window scheme: owns the main window and, for the whole run, the
/// secondary window hosts, the menus and the routers. Builds them in that
/// order and destroys them in reverse.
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

    /// Shows the main window and switches event delivery on.
    void start();

    MainWindow *mainWindow() const { return m_mainWindow.get(); }
    const components::EventGate &eventGate() const { return m_gate; }

private:
    void closeSequence();

    components::EventGate m_gate; // closed until start()
    std::unique_ptr<MainWindow> m_mainWindow;
};

} // namespace app
