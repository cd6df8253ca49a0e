#include "windows/ticket_check_wording.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include "windows/ticket_file_reading.h"
#include "windows/ticket_money_wording.h"
#include "windows/ticket_texts.h"

namespace windows {
namespace {

// Behind a message's details, so many skipped lines at most.
constexpr std::size_t kDetailedSkipped = 100;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

QString numbersText(std::span<const int> numbers)
{
    QStringList parts;
    for (const int number : numbers)
        parts << QString::number(number);
    return parts.join(QLatin1Char(' '));
}

QString ticketSourceText(std::size_t tickets, const QString &source)
{
    return text("Билеты: %1, %2.").arg(plural(tickets, "билет", "билета", "билетов"), source);
}

QString noDrawsText()
{
    return text("В журнале нет тиражей: нужна строка групп и сразу за ней строка номеров, как "
                "их добавляет «Добавить». Добавьте тиражи или импортируйте их («Импорт "
                "тиражей…»), затем нажмите «Обновить».");
}

QString noTicketsText()
{
    return text("Билетов нет: откройте файл билетов или составьте их в окне «Составить билеты».");
}

QString checkStoppedText()
{
    return text("Проверка остановлена: выберите тираж снова, чтобы проверить.");
}

QString checkSummaryText(std::size_t tickets, const QString &against, std::uint64_t winning)
{
    return text("Проверено %1 %2: совпадений по 2 числа и больше — %3.")
        .arg(plural(tickets, "билет", "билета", "билетов"), against, groupedCount(winning));
}

QString checkMoneyText(
    const tickets::TicketTally &tally, std::uint64_t tickets, const tickets::Prizes &prizes)
{
    if (!prizes.any())
        return text("Суммы выигрышей здесь не указаны: они разные в разных лотереях и меняются; "
                    "введите выше цену билета и выигрыши своей лотереи, и здесь будет "
                    "выигранное против потраченного.");
    const tickets::MoneyOverDraws money = tickets::moneyOverDraws(tally, tickets, prizes);
    const QString draws = tally.draws == 1
        ? text("За тираж")
        : text("За %1").arg(plural(tally.draws, "тираж", "тиража", "тиражей"));
    if (!money.won || !money.spent)
        return text("%1: суммы больше, чем можно сосчитать.").arg(draws);
    const tickets::Kopecks balance = *money.won - *money.spent;
    return text("%1 выиграно %2, потрачено %3: %4 %5.")
        .arg(draws, rublesText(*money.won), rublesText(*money.spent),
            balance >= 0 ? text("в плюсе") : text("в минусе"),
            rublesText(balance >= 0 ? balance : -balance));
}

QString ticketFileMessage(
    const TicketFileReading &reading, const QString &path, int ticketSize, int largestNumber)
{
    const QString name = QFileInfo(path).fileName();
    switch (reading.outcome) {
    case TicketFileReading::Outcome::NotAFile:
        return text("«%1» — не обычный файл. Выберите текстовый файл с билетами.").arg(path);
    case TicketFileReading::Outcome::CannotOpen:
        return text("Не удалось открыть файл «%1»: %2. Проверьте, что файл существует и "
                    "доступен для чтения.")
            .arg(path, reading.error);
    case TicketFileReading::Outcome::CannotRead:
        return text("Не удалось прочитать файл «%1»: %2.").arg(path, reading.error);
    case TicketFileReading::Outcome::Read:
        return ticketFileProblemText(
            reading.file.problem, name, ticketSize, largestNumber, reading.file.skipped.size());
    case TicketFileReading::Outcome::Cancelled:
        break;
    }
    return {};
}

QString skippedLinesDetails(const TicketFileReading &reading, int ticketSize, int largestNumber)
{
    const std::vector<tickets::SkippedTicketLine> &skipped = reading.file.skipped;
    QString details;
    for (std::size_t i = 0; i < std::min(reading.skippedTexts.size(), kDetailedSkipped); ++i)
        details += text("Строка %1: %2: %3\n")
                       .arg(skipped[i].line)
                       .arg(ticketLineText(skipped[i], ticketSize, largestNumber),
                           reading.skippedTexts[i]);
    if (skipped.size() > kDetailedSkipped)
        details += text("… и ещё строк: %1\n").arg(groupedCount(skipped.size() - kDetailedSkipped));
    return details;
}

QString skippedLinesTitle(std::size_t skipped, std::size_t shown)
{
    return text("Строки файла, которые не стали билетами: %1%2.")
        .arg(groupedCount(skipped),
            skipped > shown ? text(" (показаны первые %1)").arg(groupedCount(shown)) : QString());
}

} // namespace windows
