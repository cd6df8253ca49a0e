// The program's entry exactly as the program runs it, for the tests to start
// with a command line of their choosing. Once the main window is up it prints
// what Qt made of that command line, one "name=value" line each, and closes
// the window, which ends the program.
#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <cstdio>

#include "app/entry.h"
#include "app/main_window.h"

namespace {

void reportOnceShown()
{
    auto *poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, [poll] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *main = qobject_cast<app::MainWindow *>(window);
            if (!main || !main->isVisible() || !main->windowHandle())
                continue;
            poll->stop();
            const QPoint at = main->pos();
            std::printf("platform=%s\ntitle=%s\nposition=%d,%d\nrightToLeft=%d\n",
                qPrintable(QGuiApplication::platformName()),
                main->windowHandle()->title().toUtf8().constData(), at.x(), at.y(),
                QGuiApplication::isRightToLeft() ? 1 : 0);
            std::fflush(stdout);
            main->close();
            return;
        }
    });
    poll->start(10);
}

} // namespace

// Runs as the QApplication is made inside the entry, before the main window.
Q_COREAPP_STARTUP_FUNCTION(reportOnceShown)

int main(int argc, char *argv[])
{
    return app::runProgram(argc, argv);
}
