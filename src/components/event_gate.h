#pragma once

namespace components {

/// Whether component events are delivered: closed while the main window scheme
/// is being built and again once the main window has accepted closing. Every
/// handler that reacts to a timer tick, a click or a keystroke asks it first.
class EventGate
{
public:
    bool isOpen() const { return m_open; }
    void open() { m_open = true; }
    void close() { m_open = false; }

private:
    bool m_open = false;
};

} // namespace components
