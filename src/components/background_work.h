#pragma once

#include <functional>

class QString;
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

} // namespace components
