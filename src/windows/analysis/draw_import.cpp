#include "windows/draw_import.h"

#include <QFileDialog>
#include <QFileInfo>

#include <string>
#include <utility>
#include <vector>

#include "analysis/archive_comparison.h"
#include "analysis/archive_rows.h"
#include "analysis/draw_archive.h"
#include "analysis/journal_check.h"
#include "analysis/progress.h"
#include "components/background_work.h"
#include "components/file_type_names.h"
#include "components/form.h"
#include "components/journal_model.h"
#include "components/thi_string_table.h"
#include "journal/draw_journal.h"
#include "windows/analysis_common.h"
#include "windows/draw_import_preview.h"
#include "windows/draw_import_wording.h"
#include "windows/journal_window.h"

namespace windows {
namespace {

// Behind the details button of a refusal, the first lines and why they were refused.
constexpr std::size_t kDetailedLines = 100;

QString askArchivePath(QWidget *owner)
{
    // Later imports start where the last one found its file.
    static QString folder;
    QFileDialog dialog(owner, QStringLiteral("Импорт тиражей"),
        folder.isEmpty() ? QStringLiteral(".") : folder,
        QStringLiteral("Архивы тиражей (*.txt *.csv *.tsv);;Все файлы (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setWindowModality(Qt::WindowModal);
    components::nameFileTypesByExtension(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().first();
    folder = QFileInfo(path).absolutePath();
    return path;
}

QString skippedDetails(const analysis::ArchiveReading &reading)
{
    QString details;
    const std::size_t shown = std::min(reading.skipped.size(), kDetailedLines);
    for (std::size_t i = 0; i < shown; ++i)
        details
            += QStringLiteral("Строка %1: %2: %3\n")
                   .arg(reading.skipped[i].line)
                   .arg(skipReasonText(reading, reading.skipped[i]), skippedLineText(reading, i));
    if (reading.skippedLines > shown)
        details
            += QStringLiteral("… и ещё строк: %1\n").arg(countText(reading.skippedLines - shown));
    return details;
}

/// Reads the archive, shows what it would add and adds what the user
/// accepts; everything it read is let go when it returns.
void readAndAdd(JournalWindow &window, const QString &path)
{
    QWidget *form = window.form();
    analysis::ArchiveReading reading;
    analysis::ArchiveComparison comparison;
    analysis::Progress readingProgress;
    const journal::DrawJournal &journal = window.journal()->journal();
    if (!components::runInBackground(form, QStringLiteral("Чтение архива тиражей…"),
            readingProgress,
            [&] {
                reading = analysis::readDrawArchiveFile(path, window.spec(), readingProgress);
                if (reading.usable())
                    comparison = analysis::compareWithJournal(
                        reading, journal, window.spec(), readingProgress);
            })
        || reading.cancelled || comparison.cancelled)
        return;
    if (reading.problem) {
        showArchiveProblem(form, reading, path, skippedDetails(reading));
        return;
    }
    if (reading.draws.empty())
        return;

    {
        DrawImportPreview preview(reading, comparison, QFileInfo(path).fileName(), form);
        if (preview.exec() != QDialog::Accepted || comparison.newDraws == 0)
            return;
    }
    analysis::keepNewDraws(reading, comparison);
    comparison = {};

    // The rows are made in the background, beside the journal; then they
    // join it in one insertion, which takes no longer than a moment.
    journal::DrawJournal rows;
    analysis::Progress rowsProgress;
    const std::size_t columns = journal.columnCount();
    if (!components::runInBackground(form, QStringLiteral("Подготовка строк журнала…"),
            rowsProgress,
            [&] {
                rows
                    = analysis::archiveJournal(window.spec(), reading.draws, columns, rowsProgress);
            })
        || rows.rowCount() != 2 * reading.draws.size())
        return;
    reading = {};
    window.journal()->addRows(std::move(rows));
    window.table()->scrollToBottom();
}

} // namespace

void importDraws(JournalWindow &window)
{
    QWidget *form = window.form();
    if (const auto problem
        = analysis::checkJournalColumns(window.journal()->journal(), window.spec())) {
        showProblem(form, *problem);
        return;
    }
    const QString path = askArchivePath(form);
    if (path.isEmpty())
        return;
    readAndAdd(window, path);
    // A large archive's reading is gone now; its memory goes back to the system.
    journal::returnFreedMemory();
}

} // namespace windows
