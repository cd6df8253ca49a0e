#include "windows/ticket_work.h"

#include <QString>
#include <QTimer>

#include <algorithm>

#include "analysis/progress.h"
#include "components/background_work.h"

namespace windows {
namespace {

constexpr int kRelayMs = 20;
constexpr std::size_t kRelaySteps = 1000;

} // namespace

bool runTicketWork(QWidget *owner, const QString &label, tickets::Progress &progress,
    const std::function<void()> &work)
{
    const PhasedWork shown {[](const tickets::Progress &done) {
                                return done.total() == 0 ? 0.0
                                                         : static_cast<double>(done.done())
                                        / static_cast<double>(done.total());
                            },
        [&label](const tickets::Progress &) { return label; }};
    return runTicketWork(owner, shown, progress, work);
}

bool runTicketWork(QWidget *owner, const PhasedWork &shown, tickets::Progress &progress,
    const std::function<void()> &work)
{
    // The progress dialog follows the program's own kind of progress; this
    // relay, on the window's thread, carries the figures over and "Отмена" back.
    analysis::Progress relayed;
    auto relay = [&] {
        const double share = std::clamp(shown.share(progress), 0.0, 1.0);
        relayed.set(static_cast<std::size_t>(share * kRelaySteps), kRelaySteps);
        if (relayed.cancelled())
            progress.cancel();
    };
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, relay);
    timer.start(kRelayMs);
    const bool finished = components::runInBackground(
        owner, [&] { return shown.label(progress); }, relayed,
        [&] {
            work();
            if (progress.cancelled())
                relayed.cancel();
        });
    return finished && !progress.cancelled();
}

} // namespace windows
