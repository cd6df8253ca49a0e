#include "components/window_frame.h"

#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <QSize>
#include <QWidget>

namespace components {

QSize clientSizeForOuter(const QSize &outer)
{
    return {outer.width() - 2 * kFrameMetrics.border,
        outer.height() - 2 * kFrameMetrics.border - kFrameMetrics.caption};
}

QPoint centredPosition(const QSize &screen, const QSize &outer)
{
    // C++ integer division truncates toward zero, as the placement rule asks.
    return {(screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2};
}

void centreOnPrimaryScreen(QWidget *window, const QSize &outer)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(0, 0);
    window->move(centredPosition(screenSize, outer));
}

} // namespace components
