#pragma once

#include <QString>

#include <functional>
#include <span>

class QWidget;

namespace analysis {
class Progress;
}

namespace components {

/// How long work may take before its progress dialog shows, in milliseconds.
inline constexpr int kProgressDelayMs = 100;

/// Runs `work` on a worker thread and returns when it has ended; the windows
/// stay responsive meanwhile. Work that takes longer than kProgressDelayMs
/// shows a progress dialog, modal to `owner`'s window, that follows
/// `progress` and whose "Отмена" (or Esc) cancels it; until then the user's
/// input waits, so that nothing the work reads changes under it. Returns
/// false when the work was cancelled. `work` must watch
/// `progress.cancelled()`.
bool runInBackground(QWidget *owner, const QString &label, analysis::Progress &progress,
    const std::function<void()> &work);

/// The same for work that goes through stages: the dialog's text follows
/// `label`, asked on the window's thread while the work runs.
bool runInBackground(QWidget *owner, const std::function<QString()> &label,
    analysis::Progress &progress, const std::function<void()> &work);

/// One phase of work that goes through several in turn.
struct WorkPhase
{
    QString name; ///< what the phase does, shown under the label while it runs
    int weight = 1; ///< its share of the whole, against the other phases' weights
    analysis::Progress *progress = nullptr; ///< where the phase's work reports
};

/// Runs `work`, which goes through `phases` in their order, as
/// runInBackground does, with one progress from start to end over all of
/// them that names the phase at hand ("Этап 2 из 3: …"); a phase has begun
/// once its progress has a total. "Отмена" cancels every phase. Returns
/// false when the work was cancelled.
bool runInBackground(QWidget *owner, const QString &label, std::span<const WorkPhase> phases,
    const std::function<void()> &work);

} // namespace components
