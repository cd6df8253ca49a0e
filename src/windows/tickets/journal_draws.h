#pragma once

#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace journal {
class DrawJournal;
}

namespace windows {

/// One draw of the journal: its number as the groups row holds it, and the
/// numbers drawn.
struct JournalDraw
{
    QString number;
    std::vector<int> numbers; ///< ascending
};

/// Every draw of the journal, oldest first: a groups row directly followed by
/// its numbers row, as the forecast check and the statistics read it; the
/// draw number is the groups row's last cell. Read off the window's thread
/// with progress and "Отмена" over `owner`; nothing when cancelled.
std::optional<std::vector<JournalDraw>> readJournalDraws(
    QWidget *owner, const journal::DrawJournal &journal, int positions, int largestNumber);

/// The choice of the draw box that stands for every draw of the journal.
inline constexpr int kAllDraws = -1;

} // namespace windows
