#include "probe_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace bench {
namespace {

long long processCpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

void report(const char *line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

ProbeReport::ProbeReport(int argc, char *argv[])
{
    if (argc > 2 && std::strcmp(argv[1], "idle") == 0)
        m_idleSeconds = std::atoi(argv[2]);
    QCoreApplication::instance()->installEventFilter(this);
}

bool ProbeReport::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_shown && event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->isWindow()) {
        m_shown = true;
        // From here on the probe costs the measured program nothing.
        QCoreApplication::instance()->removeEventFilter(this);
        // A window is shown once its first paint has been handled: its text
        // drawn in its font and the picture handed to the window system.
        QTimer::singleShot(0, this, &ProbeReport::reportShown);
    }
    return false;
}

void ProbeReport::reportShown()
{
    report("shown");
    if (m_idleSeconds > 0) {
        m_cpuAtShownNs = processCpuNs();
        QTimer::singleShot(m_idleSeconds * 1000, this, &ProbeReport::finishIdle);
    } else {
        QCoreApplication::exit(0);
    }
}

void ProbeReport::finishIdle()
{
    char line[64];
    std::snprintf(line, sizeof line, "idle_cpu_ns=%lld", processCpuNs() - m_cpuAtShownNs);
    report(line);
    QCoreApplication::exit(0);
}

} // namespace bench
