#include "windows/ticket_money_wording.h"

#include <QLocale>

#include <cmath>

#include "windows/ticket_texts.h"

namespace windows {
namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

QString rublesText(tickets::Kopecks kopecks)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const tickets::Kopecks whole = kopecks / 100;
    const tickets::Kopecks part = std::abs(kopecks % 100);
    QString rubles = russian.toString(static_cast<qlonglong>(whole));
    if (kopecks < 0 && whole == 0)
        rubles.prepend(QLatin1Char('-'));
    if (part != 0)
        rubles += QLatin1Char(',') + QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
    return rubles + text(" ₽");
}

QString rublesText(double kopecks)
{
    return rublesText(static_cast<tickets::Kopecks>(std::llround(kopecks)));
}

QString moneyProblemText(tickets::MoneyProblem problem, const QString &typed, int matched)
{
    const QString what
        = matched == 0 ? text("Цена билета") : text("Выигрыш за %1 угаданных").arg(matched);
    switch (problem) {
    case tickets::MoneyProblem::NotANumber:
        return text("%1 «%2» — не сумма в рублях. Введите число, например 150 или 99,50; "
                    "прежняя сумма оставлена.")
            .arg(what, typed);
    case tickets::MoneyProblem::Negative:
        return text("%1 не может быть меньше нуля («%2»); прежняя сумма оставлена.")
            .arg(what, typed);
    case tickets::MoneyProblem::TooLarge:
        return text(
            "%1 «%2» больше 1 000 000 000 ₽: такой суммы не бывает; "
            "прежняя "
            "сумма "
            "оставлена.")
            .arg(what, typed);
    case tickets::MoneyProblem::Empty:
    case tickets::MoneyProblem::None:
        break;
    }
    return {};
}

QString costText(std::uint64_t tickets, const tickets::Prizes &prizes)
{
    if (prizes.price == 0)
        return text("Цена билета не указана: введите её, и здесь будет стоимость билетов.");
    const std::optional<tickets::Kopecks> total = tickets::totalCost(tickets, prizes.price);
    return text("Стоимость: %1 по %2 — %3.")
        .arg(plural(tickets, "билет", "билета", "билетов"), rublesText(prizes.price),
            total ? rublesText(*total) : text("больше, чем можно сосчитать"));
}

QString expectedReturnText(
    std::uint64_t tickets, tickets::Lottery lottery, int ticketSize, const tickets::Prizes &prizes)
{
    if (!prizes.any() || tickets == 0)
        return {};
    // Any n different tickets of the same size have the same expected wins.
    double expected = 0.0;
    for (int m = 0; m <= ticketSize; ++m)
        expected += static_cast<double>(prizes.forMatched(m)) * static_cast<double>(tickets)
            * tickets::matchChance(lottery, ticketSize, m);
    const std::optional<tickets::Kopecks> cost = tickets::totalCost(tickets, prizes.price);
    QString said = text("В среднем за тираж они вернут %1").arg(rublesText(expected));
    if (cost && *cost > 0)
        said += text(" — %1 того, что стоят.")
                    .arg(QLocale(QLocale::Russian, QLocale::Russia)
                             .toString(expected / static_cast<double>(*cost) * 100.0, 'f', 1)
                        + text(" %"));
    else
        said += QLatin1Char('.');
    return said;
}

} // namespace windows
