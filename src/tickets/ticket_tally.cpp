#include <algorithm>
#include <bit>

#include "tickets/ticket_worth.h"

namespace tickets {

namespace {

using Mask = std::uint64_t;

// Numbers 0..63 as bits; false when some number lies outside.
bool maskOf(std::span<const int> numbers, Mask &mask)
{
    mask = 0;
    for (const int n : numbers) {
        if (n < 0 || n > 63)
            return false;
        mask |= Mask {1} << n;
    }
    return true;
}

} // namespace

std::uint32_t TicketTally::tickets(std::size_t draw, int m) const noexcept
{
    const auto width = static_cast<std::size_t>(ticketSize) + 1;
    if (draw >= draws || m < 0 || m > ticketSize)
        return 0;
    return counts[draw * width + static_cast<std::size_t>(m)];
}

TicketTally tallyTickets(const std::vector<Ticket> &tickets, std::size_t drawCount,
    const std::function<std::span<const int>(std::size_t)> &drawAt, int ticketSize,
    std::size_t detailDraw, Progress &progress)
{
    TicketTally tally;
    tally.ticketSize = std::max(ticketSize, 0);
    const auto top = static_cast<std::size_t>(tally.ticketSize);
    const std::size_t width = top + 1;
    tally.counts.reserve(drawCount * width);

    // Lottery numbers fit in 64 bits; a number outside makes the ticket
    // count by looking at each number.
    std::vector<Mask> masks(tickets.size());
    bool allMasks = true;
    for (std::size_t t = 0; t < tickets.size(); ++t)
        allMasks = maskOf(tickets[t], masks[t]) && allMasks;
    // Per ticket, the match counts 2..top it reached in some draw, as bits.
    std::vector<std::uint64_t> reached(tickets.size(), 0);
    std::vector<std::uint64_t> pairs(width, 0);
    std::vector<std::uint64_t> drawsWith(width, 0);
    std::vector<std::uint32_t> row(width);
    std::vector<int> sorted;

    for (std::size_t d = 0; d < drawCount; ++d) {
        if ((d & 0x3f) == 0 || tickets.size() > 10'000) {
            progress.set(d, drawCount);
            if (progress.cancelled()) {
                tally.cancelled = true;
                break;
            }
        }
        const std::span<const int> drawn = drawAt(d);
        Mask drawnMask = 0;
        const bool fast = allMasks && maskOf(drawn, drawnMask);
        sorted.assign(drawn.begin(), drawn.end());
        std::sort(sorted.begin(), sorted.end());
        std::fill(row.begin(), row.end(), 0);
        for (std::size_t t = 0; t < tickets.size(); ++t) {
            std::size_t m = 0;
            if (fast) {
                m = static_cast<std::size_t>(std::popcount(masks[t] & drawnMask));
            } else {
                for (const int n : tickets[t])
                    m += std::binary_search(sorted.begin(), sorted.end(), n) ? 1 : 0;
            }
            m = std::min(m, top);
            ++row[m];
            if (m >= 2)
                reached[t] |= std::uint64_t {1} << m;
        }
        for (std::size_t m = 0; m <= top; ++m) {
            pairs[m] += row[m];
            drawsWith[m] += row[m] != 0 ? 1 : 0;
        }
        tally.counts.insert(tally.counts.end(), row.begin(), row.end());
        ++tally.draws;
        if (d == detailDraw) {
            tally.detailDraw = d;
            tally.detail.reserve(tickets.size());
            for (std::size_t t = 0; t < tickets.size(); ++t) {
                TicketHit hit {t, d, {}};
                Ticket ticket = tickets[t];
                std::sort(ticket.begin(), ticket.end());
                std::set_intersection(ticket.begin(), ticket.end(), sorted.begin(), sorted.end(),
                    std::back_inserter(hit.caught));
                tally.detail.push_back(std::move(hit));
            }
        }
    }
    if (!tally.cancelled)
        progress.set(drawCount, drawCount);
    for (std::size_t m = top; m >= 2 && m <= top; --m) {
        const std::uint64_t bit = std::uint64_t {1} << m;
        const auto ticketsWith = static_cast<std::uint64_t>(std::count_if(
            reached.begin(), reached.end(), [bit](std::uint64_t r) { return (r & bit) != 0; }));
        tally.summary.push_back({static_cast<int>(m), pairs[m], ticketsWith, drawsWith[m]});
    }
    return tally;
}

TicketTally tallyTickets(const std::vector<Ticket> &tickets,
    const std::vector<std::vector<int>> &draws, int ticketSize, std::size_t detailDraw,
    Progress &progress)
{
    return tallyTickets(
        tickets, draws.size(), [&draws](std::size_t d) { return std::span<const int>(draws[d]); },
        ticketSize, detailDraw, progress);
}

std::optional<Kopecks> drawWinnings(
    const TicketTally &tally, std::size_t draw, const Prizes &prizes) noexcept
{
    Kopecks won = 0;
    for (int m = 0; m <= tally.ticketSize; ++m) {
        Kopecks part = 0;
        if (__builtin_mul_overflow(
                static_cast<Kopecks>(tally.tickets(draw, m)), prizes.forMatched(m), &part)
            || __builtin_add_overflow(won, part, &won))
            return std::nullopt;
    }
    return won;
}

MoneyOverDraws moneyOverDraws(
    const TicketTally &tally, std::uint64_t ticketCount, const Prizes &prizes) noexcept
{
    MoneyOverDraws money;
    Kopecks won = 0;
    bool fits = true;
    for (std::size_t d = 0; d < tally.draws && fits; ++d) {
        const std::optional<Kopecks> part = drawWinnings(tally, d, prizes);
        fits = part && !__builtin_add_overflow(won, *part, &won);
    }
    if (fits)
        money.won = won;
    const std::optional<Kopecks> perDraw = totalCost(ticketCount, prizes.price);
    Kopecks spent = 0;
    if (perDraw && !__builtin_mul_overflow(*perDraw, static_cast<Kopecks>(tally.draws), &spent))
        money.spent = spent;
    return money;
}

} // namespace tickets
