#include "tickets/greedy_wheel.h"

namespace tickets::detail {

namespace {

constexpr std::uint64_t kMaxBestFirstCandidates = 50'000;

} // namespace

std::vector<Mask> greedyWheel(const Shape &s, SearchProgress &progress, std::uint64_t &work)
{
    const std::uint64_t elements = binomial(s.v, s.p);
    std::vector<std::uint8_t> met(elements, 0);
    std::uint64_t unmet = elements;
    std::uint64_t scan = 0;
    std::vector<Mask> wheel;
    const Mask all = lowBits(s.v);
    while (unmet > 0) {
        while (met[scan] != 0)
            ++scan;
        const Mask first = unrank(scan, s.p);
        Mask ticket = 0;
        int taken = 0;
        for (Mask rest = first; taken < s.t; rest &= rest - 1, ++taken)
            ticket |= rest & -rest;
        while (std::popcount(ticket) < s.k) {
            if (progress.stop()) {
                // Out of time: the rest of the subset's numbers, then the
                // lowest others, without weighing them; the wheel stays whole.
                if (progress.cancelled())
                    return {};
                for (Mask rest = first & ~ticket; rest != 0 && std::popcount(ticket) < s.k;
                     rest &= rest - 1)
                    ticket |= rest & -rest;
                for (Mask rest = all & ~ticket; std::popcount(ticket) < s.k; rest &= rest - 1)
                    ticket |= rest & -rest;
                break;
            }
            int bestNumber = -1;
            std::uint64_t bestGain = 0;
            for (Mask candidates = all & ~ticket; candidates != 0; candidates &= candidates - 1) {
                const int y = std::countr_zero(candidates);
                const Mask withY = Mask {1} << y;
                const Mask outside = all & ~ticket & ~withY;
                std::uint64_t gain = 0;
                forEachSubset(ticket, s.t - 1, [&](Mask a) {
                    return forEachSubset(outside, s.p - s.t, [&](Mask b) {
                        gain += met[rank(a | b | withY)] == 0 ? 1 : 0;
                        ++work;
                        return true;
                    });
                });
                if (bestNumber < 0 || gain > bestGain) {
                    bestNumber = y;
                    bestGain = gain;
                }
            }
            if (bestNumber < 0)
                break;
            ticket |= Mask {1} << bestNumber;
        }
        forEachMet(s, ticket, [&](Mask subset) {
            std::uint8_t &flag = met[rank(subset)];
            if (flag == 0) {
                flag = 1;
                --unmet;
            }
        });
        wheel.push_back(ticket);
        progress.greedy(elements - unmet, elements);
    }
    return wheel;
}

bool bestFirstFits(const Shape &s)
{
    return s.t == s.p && binomial(s.v, s.k) <= kMaxBestFirstCandidates;
}

std::vector<Mask> bestFirstWheel(const Shape &s, SearchProgress &progress, std::uint64_t &work)
{
    const std::uint64_t candidates = binomial(s.v, s.k);
    const auto perTicket = static_cast<std::size_t>(binomial(s.k, s.t));
    std::vector<std::uint32_t> ranks;
    ranks.reserve(static_cast<std::size_t>(candidates) * perTicket);
    for (std::uint64_t c = 0; c < candidates; ++c)
        forEachSubset(unrank(c, s.k), s.t, [&](Mask subset) {
            ranks.push_back(static_cast<std::uint32_t>(rank(subset)));
            return true;
        });
    std::vector<std::uint8_t> met(binomial(s.v, s.t), 0);
    std::uint64_t unmet = met.size();
    std::vector<Mask> wheel;
    while (unmet > 0) {
        std::uint64_t best = 0;
        std::size_t bestGain = 0;
        for (std::uint64_t c = 0; c < candidates; ++c) {
            const std::uint32_t *r = ranks.data() + c * perTicket;
            std::size_t gain = 0;
            for (std::size_t i = 0; i < perTicket; ++i)
                gain += met[r[i]] == 0 ? 1 : 0;
            if (gain > bestGain) {
                bestGain = gain;
                best = c;
            }
        }
        work += candidates * perTicket;
        const std::uint32_t *r = ranks.data() + best * perTicket;
        for (std::size_t i = 0; i < perTicket; ++i)
            if (met[r[i]] == 0) {
                met[r[i]] = 1;
                --unmet;
            }
        wheel.push_back(unrank(best, s.k));
        if (progress.stop())
            return {};
    }
    return wheel;
}

} // namespace tickets::detail
