#include "windows/ticket_worth_wording.h"

#include <QLocale>

#include <cmath>

#include "windows/ticket_texts.h"

namespace windows {
namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString percent(double chance)
{
    return figureText(chance * 100.0) + text(" %");
}

} // namespace

QString figureText(double value)
{
    // Three figures that count, however small the value.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    if (value <= 0.0)
        return QStringLiteral("0");
    const int decimals
        = value >= 10.0 ? 1 : std::max(1, 2 - static_cast<int>(std::floor(std::log10(value))));
    return russian.toString(value, 'f', std::min(decimals, 8));
}

QString chanceText(double chance)
{
    if (chance <= 0.0)
        return QStringLiteral("0");
    if (chance >= 1.0)
        return text("100 %");
    QString shown = percent(chance);
    if (chance < 0.05)
        shown += text(" (1 из %1)")
                     .arg(groupedCount(static_cast<std::uint64_t>(std::llround(1.0 / chance))));
    return shown;
}

QString chanceText(double chance, double low, double high, tickets::OddsMethod method)
{
    if (method == tickets::OddsMethod::Exact)
        return chanceText(chance);
    QString low_ = percent(low);
    low_.chop(2);
    return chanceText(chance) + text(", от %1 до %2").arg(low_, percent(high));
}

QString oddsMethodText(const tickets::TicketWorth &worth)
{
    if (worth.method == tickets::OddsMethod::Exact)
        return text("Шансы сосчитаны точно: по всем %1 тиражей лотереи.")
            .arg(groupedCount(worth.allDraws));
    return text("Шансы оценены по %1: точный счёт по всем %2 тиражей здесь слишком долог. "
                "Рядом с каждой оценкой — границы, в которых шанс лежит с вероятностью 95 %.")
        .arg(plural(worth.samples, "случайному тиражу", "случайным тиражам", "случайным тиражам"),
            groupedCount(worth.allDraws));
}

QString sameExpectationText(std::uint64_t tickets)
{
    return text("В среднем выигрышных билетов столько же, сколько у любых %1 разных билетов; "
                "колесо меняет только то, как выигрыши распределяются по тиражам.")
        .arg(groupedCount(tickets));
}

QString winRowText(const tickets::WinTableRow &row, int keyCount)
{
    if (keyCount == 0)
        return text("%1 из отмеченных").arg(row.othersDrawn);
    const QString keys = row.keysDrawn == keyCount
        ? text("все %1 ключевых").arg(keyCount)
        : text("%1 из %2 ключевых").arg(row.keysDrawn).arg(keyCount);
    return text("%1 и %2 из остальных").arg(keys).arg(row.othersDrawn);
}

QString worthProblemText(tickets::WorthProblem problem)
{
    switch (problem) {
    case tickets::WorthProblem::NoTickets:
        return text("Билетов нет: шансы считать не для чего.");
    case tickets::WorthProblem::LotteryOutOfRange:
    case tickets::WorthProblem::TicketOutOfRange:
    case tickets::WorthProblem::TicketOutsidePool:
    case tickets::WorthProblem::KeyOutsidePool:
    case tickets::WorthProblem::BadPool:
        return text("Для этих билетов шансы сосчитать нельзя: в них есть числа вне лотереи или "
                    "повторы.");
    case tickets::WorthProblem::None:
    case tickets::WorthProblem::Cancelled:
        break;
    }
    return {};
}

} // namespace windows
