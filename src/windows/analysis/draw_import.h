#pragma once

class QString;

namespace windows {

class JournalWindow;

/// "Импорт тиражей…": asks for an archive file, reads it off the GUI thread,
/// shows what it would add, and on confirmation appends two journal rows per
/// draw, oldest first, exactly as "Добавить" would for those numbers and that
/// draw number. A cancelled, refused or failed import leaves the journal as
/// it was; a refusal says why.
void importDraws(JournalWindow &window);

/// The same for an archive file already chosen (one dropped on the window).
void importDrawsFrom(JournalWindow &window, const QString &path);

/// "Вставить тиражи из буфера обмена": the same for the text on the
/// clipboard, as copied from a results page or a spreadsheet; an empty or
/// non-text clipboard gets a message.
void pasteDraws(JournalWindow &window);

} // namespace windows
