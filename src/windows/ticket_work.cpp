#include "windows/ticket_work.h"

#include <QString>
#include <QTimer>

#include "analysis/progress.h"
#include "components/background_work.h"

namespace windows {
namespace {

constexpr int kRelayMs = 20;

} // namespace

bool runTicketWork(QWidget *owner, const QString &label, tickets::Progress &progress,
    const std::function<void()> &work)
{
    // The progress dialog follows the program's own kind of progress; this
    // relay, on the window's thread, carries the figures over and "Отмена" back.
    analysis::Progress shown;
    auto relay = [&] {
        shown.set(
            static_cast<std::size_t>(progress.done()), static_cast<std::size_t>(progress.total()));
        if (shown.cancelled())
            progress.cancel();
    };
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, relay);
    timer.start(kRelayMs);
    const bool finished = components::runInBackground(owner, label, shown, [&] {
        work();
        if (progress.cancelled())
            shown.cancel();
    });
    return finished && !progress.cancelled();
}

} // namespace windows
