#pragma once

class QMenu;

namespace windows {

class LotteryWindow;

/// The journal table's context menu of a lottery window: what takes the
/// journal further than the window's own buttons. Each item opens a window of
/// its own; nothing of the lottery window itself changes.
void fillJournalMenu(LotteryWindow &window, QMenu &menu);

} // namespace windows
