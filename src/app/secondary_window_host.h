#pragma once

#include <memory>

#include "windows/window_scheme.h"

namespace app {

/// The holder of one secondary window: builds its scheme with the main window
/// as owner, forwards show requests to the scheme's show interface and
/// destroys the scheme with itself.
class SecondaryWindowHost
{
public:
    /// With `createAtOnce` the factory runs here; otherwise on the first show request.
    SecondaryWindowHost(windows::WindowFactory factory, QWidget *parent,
        const components::EventGate &gate, bool createAtOnce = true);
    ~SecondaryWindowHost();

    SecondaryWindowHost(const SecondaryWindowHost &) = delete;
    SecondaryWindowHost &operator=(const SecondaryWindowHost &) = delete;

    /// Shows the window, building it first if that has not happened yet.
    void showRequest();

    /// The scheme built so far, or nullptr.
    windows::WindowScheme *scheme() const { return m_scheme.get(); }

private:
    void build();

    windows::WindowFactory m_factory;
    QWidget *m_parent;
    const components::EventGate &m_gate;
    std::unique_ptr<windows::WindowScheme> m_scheme;
};

} // namespace app
