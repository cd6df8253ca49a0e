#pragma once

#include <QString>

#include <cstddef>

#include "analysis/archive_comparison.h"

class QWidget;

namespace windows {

/// The import's words: what the reading of an archive and its comparison
/// with the journal found, said in Russian.

/// Why nothing of the archive at `path` can be imported, and what to do.
QString archiveProblemText(const analysis::ArchiveReading &reading, const QString &path);

/// The same for draws pasted from the clipboard.
QString pastedProblemText(const analysis::ArchiveReading &reading);

/// Tells the user why nothing was imported, in a message box over `parent`;
/// `details`, if any, behind the box's details button. An empty `path`
/// stands for the clipboard.
void showArchiveProblem(QWidget *parent, const analysis::ArchiveReading &reading,
    const QString &path, const QString &details = QString());

/// Why a line was skipped: "чисел 4, а нужно 5", "«x» — не число".
QString skipReasonText(const analysis::ArchiveReading &reading, const analysis::SkippedLine &line);

/// The text of a skipped line, decoded as its file was, ending in "…" when cut.
QString skippedLineText(const analysis::ArchiveReading &reading, std::size_t index);

/// The draw's numbers as written, between blanks: "07 2 36 14 9".
QString drawNumbersText(const analysis::ArchiveReading &reading, const analysis::ArchiveDraw &draw);

/// The draw as its archive line gives it: "строка 12: 7 2 36 14 9".
QString conflictArchiveText(
    const analysis::ArchiveReading &reading, const analysis::DrawConflict &conflict);
/// The journal's draw of the same draw number: "строки 3–4: 7 2 36 14 8".
QString conflictJournalText(
    const analysis::ArchiveReading &reading, const analysis::DrawConflict &conflict);

/// "новый", "уже в журнале", "расходится с журналом".
QString drawStatusText(analysis::DrawStatus status);

/// What the preview says above its tables: the file (none: the clipboard), the draws read, how
/// many are new, already in the journal, or in conflict with it, the lines
/// passed over.
QString importSummaryText(const analysis::ArchiveReading &reading,
    const analysis::ArchiveComparison &comparison, const QString &fileName);

/// A draw number or number as its archive writes it: "0101", "07".
QString writtenText(const analysis::WrittenNumber &number);

/// A count as Russian readers write it: "1 000 000".
QString countText(std::size_t count);

} // namespace windows
