#include "components/background_work.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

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

} // namespace

bool runInBackground(QWidget *owner, const QString &label, analysis::Progress &progress,
    const std::function<void()> &work)
{
    return runInBackground(
        owner, [&label] { return label; }, progress, work);
}

bool runInBackground(QWidget *owner, const std::function<QString()> &label,
    analysis::Progress &progress, const std::function<void()> &work)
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
        QProgressDialog dialog(label(), QStringLiteral("Отмена"), 0, kSteps, owner);
        dialog.setWindowTitle(owner ? owner->window()->windowTitle() : QString());
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setMinimumDuration(0);
        dialog.setAccessibleName(dialog.labelText());
        QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
            progress.cancel();
            loop.quit();
        });
        QTimer follow;
        QObject::connect(&follow, &QTimer::timeout, &dialog, [&] {
            // A dialog cancelled other than by its button or Esc says so only here.
            if (dialog.wasCanceled()) {
                progress.cancel();
                loop.quit();
                return;
            }
            dialog.setValue(stepsDone(progress));
            if (const QString now = label(); now != dialog.labelText()) {
                dialog.setLabelText(now);
                dialog.setAccessibleName(now);
            }
        });
        follow.start(kFollowMs);
        dialog.setValue(stepsDone(progress));
        dialog.show();
        loop.exec();
    }
    // Cancelled: the work stops at its next look at the progress, soon.
    if (!ended)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    return !progress.cancelled();
}

} // namespace components
