#pragma once

class QMenu;
class QString;

namespace windows {

class LotteryWindow;

/// The journal table's context menu of a lottery window: what takes the
/// journal further than the window's own buttons. Each item opens a window of
/// its own; nothing of the lottery window itself changes.
void fillJournalMenu(LotteryWindow &window, QMenu &menu);

/// How the menu opens and what it holds: the journal table's tooltip, and
/// part of its accessible description.
QString journalMenuHint();

} // namespace windows
