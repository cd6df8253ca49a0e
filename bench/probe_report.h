#pragma once

#include <QObject>

namespace bench {

/// Reports a probe process's progress on its standard output, for the
/// benchmark that started it: "shown" once the first paint of its first window has been handled;
/// then, when asked to idle, "idle_cpu_ns=N" with the CPU time the process
/// spent in the idle period. Ends the event loop after the last report.
///
/// Usage of a probe: PROBE startup | PROBE idle SECONDS
class ProbeReport : public QObject
{
public:
    /// Reads the mode from the probe's arguments and watches every event of
    /// the application for the first paint of a window.
    ProbeReport(int argc, char *argv[]);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reportShown();
    void finishIdle();

    int m_idleSeconds = 0;
    bool m_shown = false;
    long long m_cpuAtShownNs = 0;
};

} // namespace bench
