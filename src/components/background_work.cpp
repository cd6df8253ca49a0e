#include "components/background_work.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "analysis/progress.h"

namespace components {
namespace {

constexpr int kSteps = 1000;
constexpr int kFollowMs = 50;

int stepsDone(const analysis::Progress &progress)
{
    const std::size_t total = progress.total();
    if (total == 0)
        return 0;
    const std::size_t done = std::min(progress.done(), total);
    return static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * kSteps);
}

/// How a progress dialog follows the work: its text, its steps done of
/// kSteps, and how to cancel; each asked on the window's thread.
struct Following
{
    std::function<QString()> label;
    std::function<int()> steps;
    std::function<void()> cancel;
    std::function<bool()> cancelled;
};

bool runFollowing(QWidget *owner, const Following &following, const std::function<void()> &work)
{
    std::unique_ptr<QThread> worker(QThread::create(work));
    QEventLoop loop;
    bool ended = false; // set on this thread, by the same event that ends the loop
    QObject::connect(worker.get(), &QThread::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    worker->start();

    // Short work ends before anyone could see a dialog; the user's input
    // waits for it rather than reaching a journal that is being read.
    QTimer::singleShot(kProgressDelayMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!ended) {
        QProgressDialog dialog(following.label(), QStringLiteral("Отмена"), 0, kSteps, owner);
        dialog.setWindowTitle(owner ? owner->window()->windowTitle() : QString());
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setMinimumDuration(0);
        dialog.setAccessibleName(dialog.labelText());
        QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
            following.cancel();
            loop.quit();
        });
        QTimer follow;
        QObject::connect(&follow, &QTimer::timeout, &dialog, [&] {
            // A dialog cancelled other than by its button or Esc says so only here.
            if (dialog.wasCanceled()) {
                following.cancel();
                loop.quit();
                return;
            }
            dialog.setValue(following.steps());
            if (const QString now = following.label(); now != dialog.labelText()) {
                dialog.setLabelText(now);
                dialog.setAccessibleName(now);
            }
        });
        follow.start(kFollowMs);
        dialog.setValue(following.steps());
        dialog.show();
        loop.exec();
    }
    // Cancelled: the work stops at its next look at the progress, soon.
    if (!ended)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    return !following.cancelled();
}

Following followingOne(const std::function<QString()> &label, analysis::Progress &progress)
{
    return {label, [&progress] { return stepsDone(progress); }, [&progress] { progress.cancel(); },
        [&progress] { return progress.cancelled(); }};
}

} // namespace

bool runInBackground(QWidget *owner, const QString &label, analysis::Progress &progress,
    const std::function<void()> &work)
{
    return runFollowing(owner, followingOne([&label] { return label; }, progress), work);
}

bool runInBackground(QWidget *owner, const std::function<QString()> &label,
    analysis::Progress &progress, const std::function<void()> &work)
{
    return runFollowing(owner, followingOne(label, progress), work);
}

bool runInBackground(QWidget *owner, const QString &label, std::span<const WorkPhase> phases,
    const std::function<void()> &work)
{
    int weights = 0;
    for (const WorkPhase &phase : phases)
        weights += phase.weight;
    // The phase at hand is the last one begun; the ones before it are done.
    const auto current = [phases] {
        std::size_t at = 0;
        for (std::size_t i = 0; i < phases.size(); ++i)
            if (phases[i].progress->total() > 0)
                at = i;
        return at;
    };
    int shown = 0; // never runs back, whatever a phase reports
    const auto steps = [&] {
        if (weights <= 0 || phases.empty())
            return 0;
        const std::size_t at = current();
        int before = 0;
        for (std::size_t i = 0; i < at; ++i)
            before += phases[i].weight;
        const double part = static_cast<double>(stepsDone(*phases[at].progress)) / kSteps;
        const double whole = (before + part * phases[at].weight) / weights;
        shown = std::max(shown, static_cast<int>(whole * kSteps));
        return shown;
    };
    const auto text = [&] {
        if (phases.size() < 2)
            return phases.empty() ? label : label + QLatin1Char('\n') + phases.front().name;
        const std::size_t at = current();
        return label + QLatin1Char('\n')
            + QStringLiteral("Этап %1 из %2: %3")
                  .arg(at + 1)
                  .arg(phases.size())
                  .arg(phases[at].name);
    };
    const auto cancel = [phases] {
        for (const WorkPhase &phase : phases)
            phase.progress->cancel();
    };
    const auto cancelled = [phases] {
        return std::any_of(phases.begin(), phases.end(),
            [](const WorkPhase &phase) { return phase.progress->cancelled(); });
    };
    return runFollowing(owner, {text, steps, cancel, cancelled}, work);
}

} // namespace components
