#include "windows/draw_import.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/archive_comparison.h"
#include "analysis/archive_rows.h"
#include "analysis/draw_archive.h"
#include "analysis/journal_check.h"
#include "analysis/pasted_draws.h"
#include "analysis/progress.h"
#include "components/background_work.h"
#include "components/file_type_names.h"
#include "components/form.h"
#include "components/journal_model.h"
#include "components/thi_string_table.h"
#include "components/user_settings.h"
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
    // Imports start where the last one found its file, in this run or an earlier one.
    QFileDialog dialog(owner, QStringLiteral("Импорт тиражей"),
        components::lastFolder(components::FileKind::Archive),
        QStringLiteral("Архивы тиражей (*.txt *.csv *.tsv);;Все файлы (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setWindowModality(Qt::WindowModal);
    components::nameFileTypesByExtension(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().first();
    components::rememberFolder(components::FileKind::Archive, path);
    return path;
}

/// Where the draws come from: an archive file, or text from the clipboard
/// (no path).
struct DrawSource
{
    QString path;
    QByteArray pasted; ///< UTF-8
};

/// The clipboard's text as a source, or nothing (with a message) when it
/// holds no text.
std::optional<DrawSource> clipboardSource(QWidget *owner)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    const QString text = data && data->hasText() ? data->text() : QString();
    if (text.trimmed().isEmpty()) {
        QMessageBox::warning(owner, owner->window()->windowTitle(),
            data && !data->formats().isEmpty() && !data->hasText()
                ? QStringLiteral("В буфере обмена не текст, а %1. Скопируйте таблицу тиражей на "
                                 "странице результатов лотереи или в таблице Excel и вставьте "
                                 "снова.")
                      .arg(data->hasImage() ? QStringLiteral("рисунок")
                                            : QStringLiteral("данные другого вида"))
                : QStringLiteral("Буфер обмена пуст. Скопируйте таблицу тиражей на странице "
                                 "результатов лотереи или в таблице Excel (Ctrl+C) и вставьте "
                                 "снова."));
        return std::nullopt;
    }
    return DrawSource {{}, text.toUtf8()};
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

/// Reads the draws and compares them with the journal off the window's
/// thread, under one progress; false when cancelled.
bool readDraws(JournalWindow &window, const DrawSource &source, analysis::ArchiveReading &reading,
    analysis::ArchiveComparison &comparison)
{
    analysis::Progress readingProgress;
    analysis::Progress comparingProgress;
    const std::array phases = {
        components::WorkPhase {source.path.isEmpty()
                ? QStringLiteral("разбор скопированного текста")
                : QStringLiteral("чтение файла"),
            2, &readingProgress},
        components::WorkPhase {QStringLiteral("сравнение с журналом"), 1, &comparingProgress},
    };
    const journal::DrawJournal &journal = window.journal()->journal();
    const QString label = source.path.isEmpty() ? QStringLiteral("Чтение вставленных тиражей…")
                                                : QStringLiteral("Чтение архива тиражей…");
    return components::runInBackground(window.form(), label, phases,
               [&] {
                   reading = source.path.isEmpty()
                       ? analysis::readPastedDraws(
                           {source.pasted.constData(),
                               static_cast<std::size_t>(source.pasted.size())},
                           window.spec(), readingProgress)
                       : analysis::readDrawArchiveFile(source.path, window.spec(), readingProgress);
                   if (reading.usable())
                       comparison = analysis::compareWithJournal(
                           reading, journal, window.spec(), comparingProgress);
               })
        && !reading.cancelled && !comparison.cancelled;
}

/// Reads the draws, shows what they would add and adds what the user
/// accepts; Ctrl+V in the preview shows the clipboard's draws instead.
/// Everything it read is let go when it returns.
void readAndAdd(JournalWindow &window, DrawSource source)
{
    QWidget *form = window.form();
    analysis::ArchiveReading reading;
    analysis::ArchiveComparison comparison;
    for (;;) {
        reading = {};
        comparison = {};
        if (!readDraws(window, source, reading, comparison))
            return;
        if (reading.problem) {
            showArchiveProblem(form, reading, source.path, skippedDetails(reading));
            return;
        }
        if (reading.draws.empty())
            return;
        source.pasted.clear();
        DrawImportPreview preview(reading, comparison, QFileInfo(source.path).fileName(), form);
        const int answer = preview.exec();
        if (answer == DrawImportPreview::Pasted) {
            if (auto pasted = clipboardSource(form)) {
                source = std::move(*pasted);
                continue;
            }
            return;
        }
        if (answer != QDialog::Accepted || comparison.newDraws == 0)
            return;
        break;
    }
    analysis::keepNewDraws(reading, comparison);
    comparison = {};

    // The rows are made in the background, beside the journal; then they
    // join it in one insertion, which takes no longer than a moment.
    journal::DrawJournal rows;
    analysis::Progress rowsProgress;
    const std::size_t columns = window.journal()->journal().columnCount();
    if (!components::runInBackground(form, QStringLiteral("Добавление тиражей в журнал…"),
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

/// Imports from `source` once the journal's columns allow it.
void importFrom(JournalWindow &window, const std::function<std::optional<DrawSource>()> &source)
{
    QWidget *form = window.form();
    if (const auto problem
        = analysis::checkJournalColumns(window.journal()->journal(), window.spec())) {
        showProblem(form, *problem);
        return;
    }
    if (auto chosen = source())
        readAndAdd(window, std::move(*chosen));
    // A large archive's reading is gone now; its memory goes back to the system.
    journal::returnFreedMemory();
}

} // namespace

void importDraws(JournalWindow &window)
{
    importFrom(window, [&window]() -> std::optional<DrawSource> {
        QString path = askArchivePath(window.form());
        if (path.isEmpty())
            return std::nullopt;
        return DrawSource {std::move(path), {}};
    });
}

void importDrawsFrom(JournalWindow &window, const QString &path)
{
    components::rememberFolder(components::FileKind::Archive, path);
    importFrom(window, [&path] { return DrawSource {path, {}}; });
}

void pasteDraws(JournalWindow &window)
{
    importFrom(window, [&window] { return clipboardSource(window.form()); });
}

} // namespace windows
