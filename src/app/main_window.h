#pragma once

#include <QMainWindow>

#include <functional>

namespace app {

/// The main window: a caption bar and a menu bar. Pressing a mouse button
/// anywhere in the client area moves the window as its caption would. While
/// one of its windows is open modal, it ignores every close request.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    /// outer: the designed outer size; onClose runs when the window accepts
    /// a close request, before the message loop is told to end.
    explicit MainWindow(const QSize &outer, QWidget *parent = nullptr);

    QSize outerSize() const { return m_outer; }
    void setCloseHandler(std::function<void()> onClose) { m_onClose = std::move(onClose); }
    /// Asked before a close request is accepted; false keeps the window open.
    void setCloseGuard(std::function<bool()> mayClose) { m_mayClose = std::move(mayClose); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QSize m_outer;
    std::function<void()> m_onClose;
    std::function<bool()> m_mayClose;
};

} // namespace app
