#include <algorithm>
#include <array>
#include <bit>

#include "tickets/ticket_worth.h"

namespace tickets {

namespace {

using Word = std::uint64_t;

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
    tally.ticketSize = std::clamp(ticketSize, 0, 63);
    const auto top = static_cast<std::size_t>(tally.ticketSize);
    const std::size_t width = top + 1;
    tally.counts.reserve(drawCount * width);

    // Per number on some ticket, the tickets holding it as bits, 64 tickets
    // a word. A draw adds up the words of its numbers in bit planes (bit i of
    // each ticket's count in plane i), so 64 tickets are counted at once.
    std::vector<int> numbers;
    std::size_t longest = 0;
    for (const Ticket &ticket : tickets) {
        longest = std::max(longest, ticket.size());
        numbers.insert(numbers.end(), ticket.begin(), ticket.end());
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    const std::size_t words = (tickets.size() + 63) / 64;
    std::vector<Word> holding(numbers.size() * words, 0);
    std::vector<std::uint64_t> holders(numbers.size(), 0);
    for (std::size_t t = 0; t < tickets.size(); ++t) {
        std::vector<int> own = tickets[t];
        std::sort(own.begin(), own.end());
        own.erase(std::unique(own.begin(), own.end()), own.end());
        for (const int n : own) {
            const auto i = static_cast<std::size_t>(
                std::lower_bound(numbers.begin(), numbers.end(), n) - numbers.begin());
            holding[i * words + t / 64] |= Word {1} << (t % 64);
            ++holders[i];
        }
    }
    // Counts past the top are counted at the top; row[m] for m up to the longest ticket.
    const std::size_t highest = std::max(longest, top);
    std::vector<std::uint64_t> row(std::max<std::size_t>(highest + 1, 2));
    // Per match count 2..top, the tickets that reached it in some draw.
    std::vector<Word> reached((top + 1) * words, 0);
    std::vector<std::uint64_t> pairs(width, 0);
    std::vector<std::uint64_t> drawsWith(width, 0);
    std::vector<int> drawn;
    std::vector<std::size_t> rows; // the drawn numbers' rows in `holding`
    std::array<Word, 64> planes {};

    for (std::size_t d = 0; d < drawCount; ++d) {
        if ((d & 0x3f) == 0 || tickets.size() > 10'000) {
            progress.set(d, drawCount);
            if (progress.cancelled()) {
                tally.cancelled = true;
                break;
            }
        }
        const std::span<const int> given = drawAt(d);
        drawn.assign(given.begin(), given.end());
        std::sort(drawn.begin(), drawn.end());
        drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
        rows.clear();
        std::uint64_t moved = 0;
        for (const int n : drawn) {
            const auto at = std::lower_bound(numbers.begin(), numbers.end(), n);
            if (at != numbers.end() && *at == n) {
                const auto i = static_cast<std::size_t>(at - numbers.begin());
                rows.push_back(i * words);
                moved += holders[i];
            }
        }
        std::fill(row.begin(), row.end(), 0);
        const std::size_t most = std::min(rows.size(), highest);
        const int planeCount = std::bit_width(rows.size());
        for (std::size_t w = 0; w < words && most >= 2; ++w) {
            std::fill(planes.begin(), planes.begin() + planeCount, 0);
            for (const std::size_t r : rows) {
                Word carry = holding[r + w];
                for (int i = 0; carry != 0 && i < planeCount; ++i) {
                    const Word next = planes[static_cast<std::size_t>(i)] & carry;
                    planes[static_cast<std::size_t>(i)] ^= carry;
                    carry = next;
                }
            }
            for (std::size_t m = 2; m <= most; ++m) {
                Word exactly = ~Word {0};
                for (int i = 0; i < planeCount; ++i)
                    exactly &= (m >> i) & 1 ? planes[static_cast<std::size_t>(i)]
                                            : ~planes[static_cast<std::size_t>(i)];
                if (exactly != 0) {
                    row[m] += static_cast<std::uint64_t>(std::popcount(exactly));
                    reached[std::min(m, top) * words + w] |= exactly;
                }
            }
        }
        // Tickets with one number caught follow from the numbers moved, those
        // with none from the rest.
        std::uint64_t many = 0;
        std::uint64_t manyCaught = 0;
        for (std::size_t m = 2; m < row.size(); ++m) {
            many += row[m];
            manyCaught += m * row[m];
        }
        row[1] = moved - manyCaught;
        row[0] = tickets.size() - row[1] - many;
        for (std::size_t m = width; m < row.size(); ++m)
            row[top] += row[m];
        for (std::size_t m = 0; m <= top; ++m) {
            pairs[m] += row[m];
            drawsWith[m] += row[m] != 0 ? 1 : 0;
            tally.counts.push_back(static_cast<std::uint32_t>(row[m]));
        }
        ++tally.draws;
        if (d == detailDraw) {
            tally.detailDraw = d;
            tally.detail.reserve(tickets.size());
            for (std::size_t t = 0; t < tickets.size(); ++t) {
                TicketHit hit {t, d, {}};
                Ticket ticket = tickets[t];
                std::sort(ticket.begin(), ticket.end());
                std::set_intersection(ticket.begin(), ticket.end(), drawn.begin(), drawn.end(),
                    std::back_inserter(hit.caught));
                tally.detail.push_back(std::move(hit));
            }
        }
    }
    if (!tally.cancelled)
        progress.set(drawCount, drawCount);
    for (std::size_t m = top; m >= 2 && m <= top; --m) {
        std::uint64_t ticketsWith = 0;
        for (std::size_t w = 0; w < words; ++w)
            ticketsWith += static_cast<std::uint64_t>(std::popcount(reached[m * words + w]));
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
