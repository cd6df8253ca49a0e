#include "windows/journal_export.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

#include <optional>

#include "analysis/progress.h"
#include "components/background_work.h"
#include "components/file_type_names.h"
#include "components/form.h"
#include "components/journal_model.h"
#include "components/user_settings.h"
#include "journal/journal_csv.h"
#include "journal/journal_xlsx.h"
#include "windows/journal_printout.h"
#include "windows/journal_window.h"

namespace windows {
namespace {

std::optional<QString> askSavePath(
    JournalWindow &window, const QString &title, const QString &filter, const QString &suffix)
{
    // The desktop's own dialog where it has one, like the journal's "Сохранить".
    // Exports start in the folder of the last one, in this run or an earlier one.
    QFileDialog dialog(window.form(), title,
        components::lastFolder(components::FileKind::Export, QDir::currentPath()), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.setWindowModality(Qt::ApplicationModal);
    components::nameFileTypesByExtension(dialog);
    dialog.selectFile(window.form()->windowTitle() + QLatin1Char('.') + suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    components::rememberFolder(components::FileKind::Export, path);
    return path;
}

void showError(JournalWindow &window, const QString &message)
{
    QMessageBox::warning(window.form(), window.form()->windowTitle(), message);
}

// A progress window for page after page; it shows itself only when the
// work takes long enough to be noticed, and keeps the windows alive.
class PageProgress
{
public:
    PageProgress(QWidget *owner, const QString &label)
        : m_dialog(label, QStringLiteral("Отмена"), 0, 1, owner)
    {
        m_dialog.setWindowTitle(owner->windowTitle());
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(500);
        m_dialog.setAutoReset(false);
        m_dialog.setValue(0);
    }

    /// For JournalPrintout::print: false once the user pressed "Отмена".
    bool operator()(int done, int pages)
    {
        if (m_dialog.maximum() != pages)
            m_dialog.setMaximum(pages);
        // A modal progress window lets the event loop run on every step.
        m_dialog.setValue(done);
        return !m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
};

// Runs a save off the window's thread: past a moment its progress shows, and
// "Отмена" stops it before the target is touched.
using Save = std::function<std::optional<journal::FileError>(const journal::RowProgress &)>;

void saveInBackground(JournalWindow &window, const QString &label, const Save &save)
{
    analysis::Progress progress;
    std::optional<journal::FileError> error;
    components::runInBackground(window.form(), label, progress, [&] {
        error = save([&](std::size_t done, std::size_t total) {
            progress.set(done, total);
            return !progress.cancelled();
        });
    });
    if (error)
        showError(window, error->message);
}

} // namespace

void previewPrintout(QWidget *owner, const journal::DrawJournal &journal, const QString &caption,
    QPrinter &printer, const std::function<bool()> &saveAsPdf)
{
    JournalPrintout printout(journal, caption, QDate::currentDate());
    printout.useA4Fitting(printer);
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(QStringLiteral("Печать: %1").arg(caption));
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // No printer: the print button becomes "Сохранить в PDF…", which
        // asks for a file and closes the preview once it is written.
        const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        for (QAction *action : preview.findChildren<QAction *>()) {
            if (action->text() != print)
                continue;
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            action->setText(QStringLiteral("Сохранить в PDF…"));
            action->setToolTip(action->text());
            QObject::connect(action, &QAction::triggered, &preview, [&saveAsPdf, &preview] {
                if (saveAsPdf())
                    preview.accept();
            });
        }
    }
    // The preview and the printing from it both paint every page; a long
    // journal shows its progress and can be stopped.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
        [&printout, &preview](QPrinter *target) {
            printout.layOut(*target);
            PageProgress progress(&preview, QStringLiteral("Страницы журнала готовятся…"));
            printout.print(*target, std::ref(progress));
        });
    preview.exec();
}

void addExportItems(JournalWindow &window, QMenu &menu)
{
    // The actions go with the window, as the menu that holds them does.
    JournalWindow *const target = &window;
    QWidget *const owner = window.form();
    QObject::connect(menu.addAction(QStringLiteral("&Экспорт в CSV…")), &QAction::triggered, owner,
        [target] { exportJournalCsv(*target); });
    QObject::connect(menu.addAction(QStringLiteral("Экспо&рт в Excel (XLSX)…")),
        &QAction::triggered, owner, [target] { exportJournalXlsx(*target); });
    QObject::connect(menu.addAction(QStringLiteral("Пе&чать…")), &QAction::triggered, owner,
        [target] { printJournal(*target); });
    QObject::connect(menu.addAction(QStringLiteral("Со&хранить в PDF…")), &QAction::triggered,
        owner, [target] { saveJournalPdfAs(*target); });
}

void exportJournalCsv(JournalWindow &window)
{
    const auto path = askSavePath(
        window, QStringLiteral("Экспорт в CSV"), QStringLiteral("CSV (*.csv)"), "csv");
    if (!path)
        return;
    const journal::DrawJournal &journal = window.journal()->journal();
    saveInBackground(window, QStringLiteral("Журнал сохраняется в CSV…"),
        [&](const journal::RowProgress &progress) {
            return journal::saveJournalCsv(journal, *path, progress);
        });
}

void exportJournalXlsx(JournalWindow &window)
{
    const auto path = askSavePath(
        window, QStringLiteral("Экспорт в Excel"), QStringLiteral("Книга Excel (*.xlsx)"), "xlsx");
    if (!path)
        return;
    const journal::DrawJournal &journal = window.journal()->journal();
    const QString sheet = window.form()->windowTitle();
    saveInBackground(window, QStringLiteral("Журнал сохраняется в Excel…"),
        [&](const journal::RowProgress &progress) {
            return journal::saveJournalXlsx(journal, sheet, *path, progress);
        });
}

bool saveJournalPdfAs(JournalWindow &window)
{
    const auto path = askSavePath(
        window, QStringLiteral("Сохранить в PDF"), QStringLiteral("PDF (*.pdf)"), "pdf");
    if (!path)
        return false;
    const journal::DrawJournal &journal = window.journal()->journal();
    const QString caption = window.form()->windowTitle();
    const QDate today = QDate::currentDate();
    bool stopped = false;
    bool failed = false;
    saveInBackground(window, QStringLiteral("Журнал сохраняется в PDF…"),
        [&](const journal::RowProgress &progress) {
            auto error = saveJournalPdf(
                journal, caption, today, *path,
                [&](int done, int pages) {
                    return progress(
                        static_cast<std::size_t>(done), static_cast<std::size_t>(pages));
                },
                &stopped);
            failed = error.has_value();
            return error;
        });
    return !stopped && !failed;
}

void printJournal(JournalWindow &window)
{
    // Without a printer the preview still shows the pages; its print button
    // then saves them as a PDF file.
    QPrinter printer(QPrinter::HighResolution);
    previewJournal(window, printer);
}

void previewJournal(JournalWindow &window, QPrinter &printer)
{
    previewPrintout(window.form(), window.journal()->journal(), window.form()->windowTitle(),
        printer, [&window] { return saveJournalPdfAs(window); });
}

} // namespace windows
