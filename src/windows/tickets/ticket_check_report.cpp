#include "windows/ticket_check_report.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

#include "analysis/report.h"
#include "windows/journal_draws.h"
#include "windows/ticket_check_wording.h"

namespace windows {
namespace {

void money(analysis::CsvReport &report, const std::optional<tickets::Kopecks> &sum, bool entered)
{
    if (entered && sum)
        report.decimal(static_cast<double>(*sum) / 100.0, 2);
    else
        report.field("");
}

void matchSummary(analysis::CsvReport &report, const tickets::TicketTally &tally)
{
    report.field("Угадано чисел")
        .field("Билетов")
        .field("В тиражах")
        .field("Совпадений билет — тираж");
    report.end();
    for (const tickets::MatchSummary &line : tally.summary)
        report.field(line.matched)
            .field(static_cast<std::size_t>(line.tickets))
            .field(static_cast<std::size_t>(line.draws))
            .field(static_cast<std::size_t>(line.pairs))
            .end();
}

void everyTicket(analysis::CsvReport &report, const TicketCheckFigures &figures)
{
    const JournalDraw &draw = (*figures.draws)[static_cast<std::size_t>(figures.chosen)];
    report.field("Тираж №")
        .field("Билет")
        .field("Числа билета")
        .field("Угадано")
        .field("Угаданные числа");
    report.end();
    const std::vector<tickets::Ticket> &all = *figures.tickets;
    for (std::size_t t = 0; t < all.size(); ++t) {
        std::vector<int> caught;
        std::set_intersection(all[t].begin(), all[t].end(), draw.numbers.begin(),
            draw.numbers.end(), std::back_inserter(caught));
        report.field(draw.number)
            .field(t + 1)
            .field(numbersText(all[t]))
            .field(caught.size())
            .field(numbersText(caught))
            .end();
    }
}

void everyDraw(analysis::CsvReport &report, const TicketCheckFigures &figures)
{
    const tickets::TicketTally &tally = *figures.tally;
    report.field("Тираж №");
    for (int m = tally.ticketSize; m >= 2; --m)
        report.field(QString::fromUtf8("Угадали %1").arg(m));
    report.field("Выиграно, руб.").field("Потрачено, руб.").end();
    const std::optional<tickets::Kopecks> spent
        = tickets::totalCost(figures.tickets->size(), figures.prizes.price);
    for (std::size_t d = 0; d < tally.draws; ++d) {
        const QString &number = (*figures.draws)[d].number;
        report.field(number.isEmpty() ? QString::number(d + 1) : number);
        for (int m = tally.ticketSize; m >= 2; --m)
            report.field(static_cast<std::size_t>(tally.tickets(d, m)));
        money(report, tickets::drawWinnings(tally, d, figures.prizes), figures.prizes.any());
        money(report, spent, figures.prizes.price > 0);
        report.end();
    }
}

} // namespace

std::string ticketCheckReport(const TicketCheckFigures &figures)
{
    analysis::CsvReport report;
    report.field(figures.title).end();
    report.field(figures.source).end();
    for (const QString &line : figures.summary.split(QLatin1Char('\n')))
        report.field(line).end();
    report.end();
    matchSummary(report, *figures.tally);
    report.end();
    if (figures.chosen == kAllDraws)
        everyDraw(report, figures);
    else
        everyTicket(report, figures);
    return report.take();
}

} // namespace windows
