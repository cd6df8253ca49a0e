#include <algorithm>
#include <bit>

#include "tickets/subsets.h"
#include "tickets/tickets.h"

namespace tickets {

namespace {

using detail::Mask;

// Past this many p-subsets a lotto design ("t если p", p > t) is searched as
// a covering of the t-subsets instead: a ticket that holds a t-subset meets
// every p-subset around it, so the guarantee holds, with more tickets.
constexpr std::uint64_t kMaxLottoSubsets = 2'000'000;
// No search keeps more subsets than this in memory.
constexpr std::uint64_t kMaxSubsets = 20'000'000;

struct Shape
{
    int v = 0;
    int k = 0;
    int t = 0;
    int p = 0;
};

// The p-subsets of the pool that a ticket meets in at least t numbers.
template<typename F> void forEachMet(const Shape &s, Mask ticket, F &&f)
{
    const Mask outside = detail::lowBits(s.v) & ~ticket;
    for (int inside = s.t; inside <= std::min(s.p, std::popcount(ticket)); ++inside)
        detail::forEachSubset(ticket, inside, [&](Mask a) {
            return detail::forEachSubset(outside, s.p - inside, [&](Mask b) {
                f(a | b);
                return true;
            });
        });
}

// Greedy construction: take the first p-subset no ticket meets yet, start a
// ticket on t of its numbers and add, one at a time, the number that lets the
// ticket meet the most subsets still unmet.
std::vector<Mask> greedyWheel(const Shape &s, Progress &progress, bool &cancelled)
{
    const std::uint64_t elements = binomial(s.v, s.p);
    std::vector<std::uint8_t> met(elements, 0);
    std::uint64_t unmet = elements;
    std::uint64_t scan = 0;
    std::vector<Mask> wheel;
    const Mask all = detail::lowBits(s.v);
    while (unmet > 0) {
        while (met[scan] != 0)
            ++scan;
        const Mask first = detail::unrank(scan, s.p);
        Mask ticket = 0;
        int taken = 0;
        for (Mask rest = first; taken < s.t; rest &= rest - 1, ++taken)
            ticket |= rest & -rest;
        while (std::popcount(ticket) < s.k) {
            int bestNumber = -1;
            std::uint64_t bestGain = 0;
            for (Mask candidates = all & ~ticket; candidates != 0; candidates &= candidates - 1) {
                const int y = std::countr_zero(candidates);
                const Mask withY = Mask {1} << y;
                const Mask outside = all & ~ticket & ~withY;
                std::uint64_t gain = 0;
                detail::forEachSubset(ticket, s.t - 1, [&](Mask a) {
                    return detail::forEachSubset(outside, s.p - s.t, [&](Mask b) {
                        gain += met[detail::rank(a | b | withY)] == 0 ? 1 : 0;
                        return true;
                    });
                });
                if (bestNumber < 0 || gain > bestGain) {
                    bestNumber = y;
                    bestGain = gain;
                }
            }
            ticket |= Mask {1} << bestNumber;
        }
        forEachMet(s, ticket, [&](Mask subset) {
            std::uint8_t &flag = met[detail::rank(subset)];
            if (flag == 0) {
                flag = 1;
                --unmet;
            }
        });
        wheel.push_back(ticket);
        progress.set(elements - unmet, elements);
        if (progress.cancelled()) {
            cancelled = true;
            return {};
        }
    }
    return wheel;
}

WheelResult ticketsOf(const std::vector<int> &pool, const std::vector<Mask> &wheel)
{
    WheelResult result;
    result.tickets.reserve(wheel.size());
    for (const Mask ticket : wheel)
        result.tickets.push_back(detail::numbersOf(pool, ticket));
    std::sort(result.tickets.begin(), result.tickets.end());
    return result;
}

bool usablePool(const std::vector<int> &pool)
{
    return std::is_sorted(pool.begin(), pool.end())
        && std::adjacent_find(pool.begin(), pool.end()) == pool.end();
}

} // namespace

WheelResult searchWheel(const std::vector<int> &pool, int ticketSize, Guarantee guarantee,
    const SearchOptions &options, Progress &progress)
{
    (void)options;
    const int v = static_cast<int>(pool.size());
    WheelResult refused;
    refused.problem = validate(v, ticketSize, guarantee);
    if (refused.problem == WheelProblem::None && !usablePool(pool))
        refused.problem = WheelProblem::GuaranteeOutOfRange;
    if (refused.problem != WheelProblem::None)
        return refused;
    Shape shape {v, ticketSize, guarantee.t, guarantee.p};
    if (binomial(v, shape.p) > kMaxLottoSubsets)
        shape.p = shape.t;
    if (v > detail::kMaxPoolSize || binomial(v, shape.p) > kMaxSubsets
        || lowerBound(v, ticketSize, guarantee) > kMaxFullWheelTickets) {
        refused.problem = WheelProblem::TooManyTickets;
        return refused;
    }
    if (v == ticketSize)
        return ticketsOf(pool, {detail::lowBits(v)});
    bool cancelled = false;
    const std::vector<Mask> wheel = greedyWheel(shape, progress, cancelled);
    if (cancelled) {
        refused.problem = WheelProblem::Cancelled;
        return refused;
    }
    return ticketsOf(pool, wheel);
}

WheelResult fullWheel(const std::vector<int> &pool, int ticketSize)
{
    WheelResult result;
    const int v = static_cast<int>(pool.size());
    if (ticketSize < 1 || v < ticketSize) {
        result.problem = WheelProblem::PoolSmallerThanTicket;
        return result;
    }
    if (binomial(v, ticketSize) > kMaxFullWheelTickets) {
        result.problem = WheelProblem::TooManyTickets;
        return result;
    }
    // Lexicographic order: the index vector of each ticket counts up like an odometer.
    std::vector<int> index(static_cast<std::size_t>(ticketSize));
    for (int i = 0; i < ticketSize; ++i)
        index[static_cast<std::size_t>(i)] = i;
    const auto k = static_cast<std::size_t>(ticketSize);
    for (;;) {
        Ticket ticket(k);
        for (std::size_t i = 0; i < k; ++i)
            ticket[i] = pool[static_cast<std::size_t>(index[i])];
        result.tickets.push_back(std::move(ticket));
        std::size_t i = k;
        while (i > 0 && index[i - 1] == v - static_cast<int>(k - i) - 1)
            --i;
        if (i == 0)
            break;
        ++index[i - 1];
        for (std::size_t j = i; j < k; ++j)
            index[j] = index[j - 1] + 1;
    }
    return result;
}

} // namespace tickets
