#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "components/fonts.h"
#include "components/form.h"
#include "components/stored_picture.h"
#include "components/system_colours.h"
#include "components/theme_colours.h"
#include "components/window_frame.h"

namespace app {

MainWindow::MainWindow(const QSize &outer, QWidget *parent)
    : QMainWindow(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_outer(outer)
{
    setWindowTitle(QStringLiteral("ЗЕНТА ЛОТО"));
    const QIcon icon = components::programIcon();
    setWindowIcon(icon);
    QApplication::setWindowIcon(icon); // the taskbar entry
    setFont(components::windowFont("MS Sans Serif", 8));
    components::followThemeColours(this, [this] {
        QPalette pal = palette();
        pal.setColor(
            QPalette::Window, components::systemColour(components::SystemColour::ScrollBar));
        setPalette(pal);
    });
    setAutoFillBackground(true);
    setFixedSize(components::clientSizeForOuter(outer));
    components::centreOnPrimaryScreen(this, outer);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A modal window keeps this one disabled, but the window manager still
    // offers its close button and Alt+F4: closing now would end the program
    // under the open window and lose every unsaved journal.
    const std::vector<components::Form *> owned = components::formsOwnedBy(this);
    if (std::ranges::any_of(owned, &components::Form::isInModalLoop)) {
        event->ignore();
        return;
    }
    if (m_mayClose && !m_mayClose()) {
        event->ignore();
        return;
    }
    if (m_onClose)
        m_onClose();
    event->accept();
    // exit() rather than quit(): quit() would first ask every window to close
    // again. Outside a running loop it is left out, since it would end the next
    // loop the moment that started.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    if (windowHandle() && windowHandle()->startSystemMove())
        event->accept();
    else
        QMainWindow::mousePressEvent(event);
}

} // namespace app
