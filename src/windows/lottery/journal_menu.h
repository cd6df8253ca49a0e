#pragma once

class QMenu;
class QString;

namespace windows {

class JournalWindow;

/// Gives the lottery window's journal table its context menu, and tells of
/// the menu in the table's tooltip and accessible description.
void addJournalMenu(JournalWindow &window);

/// The journal table's context menu of a lottery window: what takes the
/// journal further than the window's own buttons. Each item opens a window of
/// its own; nothing of the lottery window itself changes.
void fillJournalMenu(JournalWindow &window, QMenu &menu);

/// How the menu opens and what it holds: the journal table's tooltip, and
/// part of its accessible description.
QString journalMenuHint();

} // namespace windows
