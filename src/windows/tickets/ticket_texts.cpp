#include "windows/ticket_texts.h"

#include <QLocale>
#include <QStringDecoder>

#include "components/text_codec.h"

namespace windows {
namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A field of a ticket file as its file wrote it: UTF-8 if it reads as such,
// else Windows-1251, the two encodings a ticket file may have.
QString fieldText(const std::string &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString decoded = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? components::fromWin1251(bytes) : decoded;
}

} // namespace

QString groupedCount(std::uint64_t count)
{
    return QLocale(QLocale::Russian, QLocale::Russia).toString(static_cast<qulonglong>(count));
}

QString plural(std::uint64_t count, const char *one, const char *few, const char *many)
{
    const std::uint64_t tens = count % 100;
    const std::uint64_t last = count % 10;
    const char *noun = many;
    if (tens < 11 || tens > 14) {
        if (last == 1)
            noun = one;
        else if (last >= 2 && last <= 4)
            noun = few;
    }
    return groupedCount(count) + QLatin1Char(' ') + text(noun);
}

QString guaranteeText(tickets::Guarantee guarantee)
{
    return text("%1 если %2").arg(guarantee.t).arg(guarantee.p);
}

QString wheelProblemText(tickets::WheelProblem problem, int poolSize, int ticketSize,
    tickets::Guarantee guarantee, bool everyTicket)
{
    switch (problem) {
    case tickets::WheelProblem::PoolSmallerThanTicket:
        return text("Отмечено %1, а в билете %2. Отметьте не меньше %3 — тогда из них "
                    "можно составить билеты.")
            .arg(plural(static_cast<std::uint64_t>(poolSize), "число", "числа", "чисел"),
                plural(static_cast<std::uint64_t>(ticketSize), "число", "числа", "чисел"))
            .arg(plural(static_cast<std::uint64_t>(ticketSize), "числа", "чисел", "чисел"));
    case tickets::WheelProblem::GuaranteeOutOfRange:
        return text("Гарантию «%1» нельзя дать для %2 чисел и билета из %3: в ней должно быть "
                    "2 ≤ t ≤ p ≤ %3, и p не больше числа отмеченных. Выберите гарантию из "
                    "списка или отметьте больше чисел.")
            .arg(guaranteeText(guarantee))
            .arg(poolSize)
            .arg(ticketSize);
    case tickets::WheelProblem::TooManyTickets:
        if (!everyTicket)
            return text("Гарантия «%1» для %2 требует слишком много билетов (не меньше %3) или "
                        "слишком долгого подбора. Снимите отметку с части чисел или выберите "
                        "гарантию слабее: с меньшим t или большим p.")
                .arg(guaranteeText(guarantee),
                    plural(static_cast<std::uint64_t>(poolSize), "числа", "чисел", "чисел"),
                    plural(tickets::lowerBound(poolSize, ticketSize, guarantee), "билета",
                        "билетов", "билетов"));
        return text("Все сочетания %1 по %2 — это %3, больше, чем можно разумно показать и "
                    "сыграть (не больше %4). Снимите отметку с части чисел или выберите "
                    "гарантию «t если p»: она даёт намного меньше билетов.")
            .arg(plural(static_cast<std::uint64_t>(poolSize), "числа", "чисел", "чисел"))
            .arg(ticketSize)
            .arg(plural(tickets::binomial(poolSize, ticketSize), "билет", "билета", "билетов"),
                groupedCount(tickets::kMaxFullWheelTickets));
    case tickets::WheelProblem::None:
    case tickets::WheelProblem::Cancelled:
        break;
    }
    return {};
}

QString ticketFileProblemText(tickets::TicketFileProblem problem, const QString &fileName,
    int ticketSize, int largestNumber, std::size_t skippedLines)
{
    switch (problem) {
    case tickets::TicketFileProblem::TooLarge:
        return text("Файл «%1» слишком велик для файла билетов: в нём может быть не больше %2 "
                    "и %3 МБ. Разделите билеты на несколько файлов и проверьте их по очереди.")
            .arg(fileName, plural(tickets::kMaxTicketLines, "строки", "строк", "строк"),
                groupedCount(tickets::kMaxTicketFileBytes / (std::size_t {1024} * 1024)));
    case tickets::TicketFileProblem::NotText:
        return text("Файл «%1» не похож на текст с билетами: в нём двоичные данные или "
                    "незнакомая кодировка. Выберите текстовый файл в UTF-8 или Windows-1251: "
                    "один билет в строке, числа через запятую, точку с запятой, табуляцию или "
                    "пробел.")
            .arg(fileName);
    case tickets::TicketFileProblem::NoTickets:
        // Only lines passed over have details to show.
        if (skippedLines == 0)
            return text("В файле «%1» нет ни одной строки с числами: он пуст или в нём только "
                        "пустые строки. Запишите по одному билету из %2 разных чисел от 1 до %3 "
                        "в строке, числа через запятую, точку с запятой, табуляцию или пробел.")
                .arg(fileName)
                .arg(ticketSize)
                .arg(largestNumber);
        return text("В файле «%1» нет ни одного билета из %2 разных чисел от 1 до %3. Запишите "
                    "по одному билету в строке, числа через запятую, точку с запятой, табуляцию "
                    "или пробел; почему строки не подошли — в подробностях.")
            .arg(fileName)
            .arg(ticketSize)
            .arg(largestNumber);
    case tickets::TicketFileProblem::None:
        break;
    }
    return {};
}

QString ticketLineText(const tickets::SkippedTicketLine &line, int ticketSize, int largestNumber)
{
    switch (line.problem) {
    case tickets::TicketLineProblem::WrongCount:
        return text("%1, а в билете должно быть %2")
            .arg(plural(static_cast<std::uint64_t>(line.count), "число", "числа", "чисел"))
            .arg(ticketSize);
    case tickets::TicketLineProblem::OutOfRange:
        return text("число %1 вне 1–%2").arg(fieldText(line.field)).arg(largestNumber);
    case tickets::TicketLineProblem::Repeated:
        return text("число %1 повторяется в билете").arg(fieldText(line.field));
    case tickets::TicketLineProblem::NotANumber:
        return text("«%1» — не число").arg(fieldText(line.field));
    }
    return {};
}

} // namespace windows
