#pragma once

#include <span>

class QWidget;

namespace windows {

class JournalWindow;

/// The answer to the question about journals with unsaved changes.
enum class UnsavedAnswer { Save, Discard, Cancel };

/// Asks, in one question owned by `owner`'s window, whether the journals of
/// these windows (named by their captions) are to be saved: "Сохранить",
/// "Не сохранять" or "Отмена" (also Esc and the close button).
UnsavedAnswer askAboutUnsaved(QWidget *owner, std::span<JournalWindow *const> windows);

/// Asks about the windows' journals and, on "Сохранить", runs each one's
/// save dialog in turn. True when the work may go on: every journal saved,
/// or "Не сохранять"; false after "Отмена" or a save that was cancelled or
/// failed. `answer` gets the answer given, when there is one to give.
bool settleUnsaved(
    QWidget *owner, std::span<JournalWindow *const> windows, UnsavedAnswer *answer = nullptr);

} // namespace windows
