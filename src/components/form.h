#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

#include "components/system_colours.h"

class QEventLoop;

namespace components {

/// How a secondary window comes up when its host is asked to show it.
enum class ShowMode { Modeless, Modal };

/// A secondary window: an owned top-level window with a fixed frame and a
/// close button only, built hidden and centred once. Closing it only hides it;
/// everything inside lives on until its scheme is destroyed.
///
/// The window is a top-level widget of its own whose window-system owner is
/// the main window, so that disabling the main window for a modal loop leaves
/// the modal window itself usable.
class Form : public QWidget
{
    Q_OBJECT

public:
    /// owner: the main window (its icon is the fallback icon); outer: the
    /// designed outer size, frame and caption included.
    Form(QWidget *owner, const QString &caption, const QSize &outer, ShowMode mode);
    ~Form() override;

    /// Fills the client area with a colour of the system's; labels on it take
    /// it as well and write in black, or in what reads on it in a dark or
    /// high-contrast theme. Both follow a switch of the theme.
    void setBackgroundColour(SystemColour colour);

    ShowMode showMode() const { return m_mode; }
    QWidget *owner() const { return m_owner; }
    QSize outerSize() const { return m_outer; }

    /// Entry 0 of the show interface: the modeless or the modal show.
    void showRequest();

    /// Shows the window and leaves everything else usable.
    void showModeless();

    /// Disables the owner and its other visible windows, shows this window and
    /// runs a nested loop until it is closed; returns the modal result (-1).
    int showModal();

    /// True while showModal() runs.
    bool isInModalLoop() const { return m_loop != nullptr; }

    /// The windows that showModal() disabled, in the order it disabled them.
    const std::vector<QPointer<QWidget>> &disabledByModal() const { return m_disabled; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_owner;
    QSize m_outer;
    ShowMode m_mode;
    int m_modalResult = 0;
    QEventLoop *m_loop = nullptr;
    QPointer<QWidget> m_toReactivate;
    std::vector<QPointer<QWidget>> m_disabled;
};

/// Every Form whose owner is this window, in creation order.
std::vector<Form *> formsOwnedBy(const QWidget *owner);

} // namespace components
