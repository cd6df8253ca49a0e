#pragma once

#include <memory>

class QWidget;

namespace components {
class EventGate;
class Form;
} // namespace components

namespace windows {

/// A secondary window scheme: builds its window and every control in it in its
/// constructor and destroys them in its destructor. Its host reaches it only
/// through the show interface.
class WindowScheme
{
public:
    virtual ~WindowScheme();

    /// The scheme's window.
    virtual components::Form *form() const = 0;

    /// Entry 0 of the show interface: the window's modeless or modal show.
    void show();
};

/// Builds one window scheme, owned by the main window `owner`; its handlers
/// react only while `gate` is open.
using WindowFactory
    = std::unique_ptr<WindowScheme> (*)(QWidget *owner, const components::EventGate &gate);

} // namespace windows
