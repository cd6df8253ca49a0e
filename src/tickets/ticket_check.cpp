#include <algorithm>

#include "tickets/tickets.h"

namespace tickets {

TicketCheck checkTickets(const std::vector<Ticket> &tickets,
    const std::vector<std::vector<int>> &draws, int ticketSize, Progress &progress)
{
    TicketCheck check;
    const int top = std::max(ticketSize, 2);
    // Per match count 2..top: the pairs, and which tickets and draws had one.
    std::vector<std::uint64_t> pairs(static_cast<std::size_t>(top) + 1, 0);
    std::vector<std::vector<bool>> ticketHad(
        static_cast<std::size_t>(top) + 1, std::vector<bool>(tickets.size(), false));
    std::vector<std::uint64_t> drawsWith(static_cast<std::size_t>(top) + 1, 0);

    int largest = 0;
    for (const std::vector<int> &draw : draws)
        for (const int number : draw)
            largest = std::max(largest, number);
    std::vector<bool> drawn(static_cast<std::size_t>(largest) + 1, false);
    std::vector<bool> drawHad(static_cast<std::size_t>(top) + 1, false);

    for (std::size_t d = 0; d < draws.size(); ++d) {
        progress.set(d, draws.size());
        if (progress.cancelled()) {
            check.cancelled = true;
            break;
        }
        for (const int number : draws[d])
            if (number >= 0)
                drawn[static_cast<std::size_t>(number)] = true;
        std::fill(drawHad.begin(), drawHad.end(), false);
        for (std::size_t t = 0; t < tickets.size(); ++t) {
            std::vector<int> caught;
            for (const int number : tickets[t])
                if (number >= 0 && number <= largest && drawn[static_cast<std::size_t>(number)])
                    caught.push_back(number);
            const int matched = std::min(static_cast<int>(caught.size()), top);
            if (matched < 2)
                continue;
            std::sort(caught.begin(), caught.end());
            const auto m = static_cast<std::size_t>(matched);
            ++pairs[m];
            ticketHad[m][t] = true;
            drawHad[m] = true;
            check.hits.push_back({t, d, std::move(caught)});
        }
        for (int m = 2; m <= top; ++m)
            if (drawHad[static_cast<std::size_t>(m)])
                ++drawsWith[static_cast<std::size_t>(m)];
        for (const int number : draws[d])
            if (number >= 0)
                drawn[static_cast<std::size_t>(number)] = false;
    }
    if (!check.cancelled)
        progress.set(draws.size(), draws.size());
    for (int m = top; m >= 2; --m) {
        const auto i = static_cast<std::size_t>(m);
        check.summary.push_back({m, pairs[i],
            static_cast<std::uint64_t>(std::count(ticketHad[i].begin(), ticketHad[i].end(), true)),
            drawsWith[i]});
    }
    return check;
}

} // namespace tickets
