#include "windows/ticket_output.h"

#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QWidget>

#include <string>

#include "components/file_type_names.h"
#include "components/text_codec.h"
#include "components/user_settings.h"
#include "journal/draw_journal.h"
#include "journal/journal_csv.h"
#include "journal/journal_xlsx.h"
#include "windows/journal_export.h"
#include "windows/journal_printout.h"

namespace windows {
namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString askSavePath(QWidget *owner, const QString &title, const QString &filter,
    const QString &suffix, const QString &name)
{
    // The desktop's own dialog where it has one, like the journal's "Сохранить".
    QFileDialog dialog(owner, title,
        components::lastFolder(components::FileKind::Tickets, QDir::currentPath()), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.setWindowModality(Qt::WindowModal);
    components::nameFileTypesByExtension(dialog);
    dialog.selectFile(name + QLatin1Char('.') + suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().first();
    components::rememberFolder(components::FileKind::Tickets, path);
    return path;
}

} // namespace

TicketOutput::TicketOutput(
    QWidget *owner, const std::vector<tickets::Ticket> &tickets, int ticketSize)
    : m_owner(owner)
    , m_tickets(tickets)
    , m_ticketSize(ticketSize)
{ }

journal::DrawJournal TicketOutput::asJournal() const
{
    // The journal's own export and printout take the tickets as a journal:
    // a column per number of the ticket, a row per ticket.
    journal::DrawJournal tickets;
    std::string columns = components::toWin1251(text("Билет"));
    for (int i = 1; i <= m_ticketSize; ++i)
        columns += "\r\n" + std::to_string(i);
    tickets.setColumns(columns);
    std::string row;
    for (std::size_t i = 0; i < m_tickets.size(); ++i) {
        row = std::to_string(i + 1);
        for (const int number : m_tickets[i])
            row += '\t' + std::to_string(number);
        tickets.addRow(row);
    }
    return tickets;
}

QString TicketOutput::asText(char separator) const
{
    std::string bytes;
    for (const tickets::Ticket &ticket : m_tickets) {
        for (std::size_t i = 0; i < ticket.size(); ++i) {
            if (i > 0)
                bytes += separator;
            bytes += std::to_string(ticket[i]);
        }
        bytes += "\r\n";
    }
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void TicketOutput::saveText() const
{
    const QString path = askSavePath(m_owner, text("Сохранить билеты"),
        text("Билеты (*.txt);;Все файлы (*)"), QStringLiteral("txt"), text("Билеты"));
    if (path.isEmpty())
        return;
    // One ticket per line, numbers apart by blanks: "Проверка билетов…" reads it back.
    const QByteArray bytes = asText(' ').toLatin1();
    if (const auto error = journal::saveFileBytes(path,
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
            text("Не удалось сохранить билеты в «%1»: %2.")))
        showMessage(error->message);
}

void TicketOutput::copy() const
{
    QGuiApplication::clipboard()->setText(asText('\t'));
}

void TicketOutput::exportCsv() const
{
    const QString path = askSavePath(m_owner, text("Экспорт в CSV"), QStringLiteral("CSV (*.csv)"),
        QStringLiteral("csv"), text("Билеты"));
    if (path.isEmpty())
        return;
    if (const auto error = journal::saveJournalCsv(asJournal(), path))
        showMessage(error->message);
}

void TicketOutput::exportXlsx() const
{
    const QString path = askSavePath(m_owner, text("Экспорт в Excel"), text("Книга Excel (*.xlsx)"),
        QStringLiteral("xlsx"), text("Билеты"));
    if (path.isEmpty())
        return;
    if (const auto error = journal::saveJournalXlsx(asJournal(), text("Билеты"), path))
        showMessage(error->message);
}

bool TicketOutput::savePdf() const
{
    const QString path = askSavePath(m_owner, text("Сохранить в PDF"),
        QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"), text("Билеты"));
    if (path.isEmpty())
        return false;
    if (const auto error
        = saveJournalPdf(asJournal(), m_owner->windowTitle(), QDate::currentDate(), path)) {
        showMessage(error->message);
        return false;
    }
    return true;
}

void TicketOutput::print() const
{
    // As the journal's: the preview always, with "Сохранить в PDF…" in place
    // of printing where no printer is installed.
    const journal::DrawJournal tickets = asJournal();
    QPrinter printer(QPrinter::HighResolution);
    previewPrintout(
        m_owner, tickets, m_owner->windowTitle(), printer, [this] { return savePdf(); });
}

void TicketOutput::showMessage(const QString &message) const
{
    QMessageBox::warning(m_owner, m_owner->windowTitle(), message);
}

} // namespace windows
