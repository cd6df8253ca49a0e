#include "windows/journal_export.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>

#include <optional>

#include "components/file_type_names.h"
#include "components/form.h"
#include "components/journal_model.h"
#include "journal/journal_csv.h"
#include "windows/journal_printout.h"
#include "windows/lottery_window.h"

namespace windows {
namespace {

// The folder of the last export, for the next one in this run.
QString &lastFolder()
{
    static QString folder = QDir::currentPath();
    return folder;
}

std::optional<QString> askSavePath(
    LotteryWindow &window, const QString &title, const QString &filter, const QString &suffix)
{
    // The desktop's own dialog where it has one, like the journal's "Сохранить".
    QFileDialog dialog(window.form(), title, lastFolder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.setWindowModality(Qt::ApplicationModal);
    components::nameFileTypesByExtension(dialog);
    dialog.selectFile(window.form()->windowTitle() + QLatin1Char('.') + suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    lastFolder() = QFileInfo(path).absolutePath();
    return path;
}

void showError(LotteryWindow &window, const QString &message)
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

} // namespace

void addExportItems(LotteryWindow &window, QMenu &menu)
{
    LotteryWindow *const target = &window;
    QObject::connect(menu.addAction(QStringLiteral("&Экспорт в CSV…")), &QAction::triggered, target,
        [target] { exportJournalCsv(*target); });
    QObject::connect(menu.addAction(QStringLiteral("Пе&чать…")), &QAction::triggered, target,
        [target] { printJournal(*target); });
    QObject::connect(menu.addAction(QStringLiteral("Со&хранить в PDF…")), &QAction::triggered,
        target, [target] { saveJournalPdfAs(*target); });
}

void exportJournalCsv(LotteryWindow &window)
{
    const auto path = askSavePath(
        window, QStringLiteral("Экспорт в CSV"), QStringLiteral("CSV (*.csv)"), "csv");
    if (!path)
        return;
    if (const auto error = journal::saveJournalCsv(window.journal()->journal(), *path))
        showError(window, error->message);
}

void saveJournalPdfAs(LotteryWindow &window)
{
    const auto path = askSavePath(
        window, QStringLiteral("Сохранить в PDF"), QStringLiteral("PDF (*.pdf)"), "pdf");
    if (!path)
        return;
    PageProgress progress(window.form(), QStringLiteral("Журнал сохраняется в PDF…"));
    if (const auto error = saveJournalPdf(window.journal()->journal(), window.form()->windowTitle(),
            QDate::currentDate(), *path, std::ref(progress)))
        showError(window, error->message);
}

void printJournal(LotteryWindow &window)
{
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        QMessageBox box(QMessageBox::Information, window.form()->windowTitle(),
            QStringLiteral("Принтер не установлен, поэтому журнал напечатать нельзя.\n"
                           "Его можно сохранить в PDF и напечатать позже."),
            QMessageBox::NoButton, window.form());
        QPushButton *pdf
            = box.addButton(QStringLiteral("Сохранить в PDF…"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
        box.setDefaultButton(pdf);
        box.exec();
        if (box.clickedButton() == pdf)
            saveJournalPdfAs(window);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    previewJournal(window, printer);
}

void previewJournal(LotteryWindow &window, QPrinter &printer)
{
    JournalPrintout printout(
        window.journal()->journal(), window.form()->windowTitle(), QDate::currentDate());
    JournalPrintout::useA4Portrait(printer);
    QPrintPreviewDialog preview(&printer, window.form());
    preview.setWindowTitle(QStringLiteral("Печать: %1").arg(window.form()->windowTitle()));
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

} // namespace windows
