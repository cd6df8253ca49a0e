#pragma once

namespace windows {

class JournalWindow;

/// "Импорт тиражей…": asks for an archive file, reads it off the GUI thread,
/// shows what it would add, and on confirmation appends two journal rows per
/// draw, oldest first, exactly as "Добавить" would for those numbers and that
/// draw number. A cancelled, refused or failed import leaves the journal as
/// it was; a refusal says why.
void importDraws(JournalWindow &window);

} // namespace windows
