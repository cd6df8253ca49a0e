#include "tickets/local_search.h"

#include <algorithm>
#include <bit>

#include "tickets/best_swap.h"

namespace tickets::detail {

namespace {

constexpr std::int32_t kCovered = -1;
// What a step costs besides its tickets and subsets, in the same units.
constexpr std::uint64_t kStepWork = 64;
constexpr std::uint64_t kTicketWork = 16;

} // namespace

LocalSearch::LocalSearch(const Shape &shape, std::uint64_t seed)
    : m_s(shape)
    , m_all(lowBits(shape.v))
    , m_count(binomial(shape.v, shape.p), 0)
    , m_weight(m_count.size(), 1)
    , m_where(m_count.size(), kCovered)
    , m_random(seed)
{
    m_unmet.reserve(m_count.size());
    for (std::uint64_t e = 0; e < m_count.size(); ++e) {
        m_where[e] = static_cast<std::int32_t>(m_unmet.size());
        m_unmet.push_back(static_cast<std::uint32_t>(e));
    }
    m_keptCombos = combinations(shape.k - 1, shape.t - 1);
    m_outsideCombos = combinations(shape.v - shape.k - 1, shape.p - shape.t);
    if (shape.t == shape.p) {
        m_ticketCombos = combinations(shape.k, shape.t);
        m_ticketSmallerCombos = combinations(shape.k, shape.t - 1);
    }
    for (std::size_t i = 0; i < m_c.size(); ++i)
        for (std::size_t e = 0; e < 64; ++e)
            m_c[i][e] = binomials()(static_cast<int>(e), static_cast<int>(i));
}

void LocalSearch::add(Mask ticket)
{
    m_tickets.push_back(ticket);
    m_lastOut.push_back(-1);
    m_lastOutStep.push_back(0);
    forEachMet(m_s, ticket, [&](Mask subset) { increment(rank(subset)); });
}

void LocalSearch::removeAt(std::size_t i)
{
    forEachMet(m_s, m_tickets[i], [&](Mask subset) { decrement(rank(subset)); });
    m_tickets[i] = m_tickets.back();
    m_tickets.pop_back();
    m_lastOut[i] = m_lastOut.back();
    m_lastOut.pop_back();
    m_lastOutStep[i] = m_lastOutStep.back();
    m_lastOutStep.pop_back();
}

std::size_t LocalSearch::leastNeeded()
{
    std::size_t best = 0;
    std::uint64_t bestAlone = UINT64_MAX;
    std::uint64_t ties = 0;
    for (std::size_t i = 0; i < m_tickets.size(); ++i) {
        std::uint64_t alone = 0;
        forEachMet(
            m_s, m_tickets[i], [&](Mask subset) { alone += m_count[rank(subset)] == 1 ? 1 : 0; });
        if (alone < bestAlone) {
            best = i;
            bestAlone = alone;
            ties = 1;
        } else if (alone == bestAlone && m_random() % ++ties == 0) {
            best = i;
        }
    }
    return best;
}

void LocalSearch::step(std::uint64_t tenure)
{
    if (m_unmet.empty())
        return;
    ++m_steps;
    const Mask target = unrank(m_unmet[m_random() % m_unmet.size()], m_s.p);
    BestSwap best;
    const auto consider = [&](std::size_t i, int out, int in, std::int64_t delta) {
        best.consider(i, out, in, delta, m_random);
    };
    // The tickets one swap away from meeting the target hold t-1 of its
    // numbers; where none does, the closest tickets move one number nearer.
    const int closest = overlaps(target);
    m_work += kStepWork + m_tickets.size() + m_unmet.size();
    for (std::size_t i = 0; i < m_tickets.size(); ++i) {
        const Mask ticket = m_tickets[i];
        if (m_overlap[i] != closest)
            continue;
        if (m_s.t == m_s.p && closest == m_s.t - 1) {
            coveringMoves(i, target, tenure, consider);
            continue;
        }
        for (Mask outs = ticket & ~target; outs != 0; outs &= outs - 1) {
            const int out = std::countr_zero(outs);
            const Mask kept = ticket & ~(Mask {1} << out);
            const std::size_t keptSubsets = subsetsOf(kept, m_keptCombos, m_kept);
            for (Mask ins = target & ~ticket; ins != 0; ins &= ins - 1) {
                const int in = std::countr_zero(ins);
                if (m_lastOut[i] == in && m_steps - m_lastOutStep[i] <= tenure)
                    continue;
                const std::size_t outsideSubsets
                    = subsetsOf(m_all & ~kept & ~(Mask {1} << out) & ~(Mask {1} << in),
                        m_outsideCombos, m_outside);
                // Ranks of p-subsets cost about twice those of t-subsets.
                m_work += 4 * keptSubsets * outsideSubsets;
                consider(i, out, in,
                    weightOf(keptSubsets, outsideSubsets, Mask {1} << out, 1)
                        - weightOf(keptSubsets, outsideSubsets, Mask {1} << in, 0));
            }
        }
    }
    if (best.out >= 0) {
        swap(best.ticket, best.out, best.in);
        m_lastOut[best.ticket] = best.out;
        m_lastOutStep[best.ticket] = m_steps;
    }
    for (const std::uint32_t e : m_unmet)
        ++m_weight[e];
}

// How many numbers of the target each ticket holds, into m_overlap; returns
// the most any ticket holds (at most t-1: the target is unmet). The target
// has few numbers, so testing their bits beats a popcount where the
// processor has no instruction for it, and the loop vectorises.
int LocalSearch::overlaps(Mask target)
{
    std::array<int, 64> at; // NOLINT(cppcoreguidelines-pro-type-member-init): filled here
    const int p = positions(target, at);
    m_overlap.resize(m_tickets.size());
    std::uint8_t most = 0;
    for (std::size_t i = 0; i < m_tickets.size(); ++i) {
        const Mask ticket = m_tickets[i];
        std::uint8_t n = 0;
        for (int j = 0; j < p; ++j)
            n = static_cast<std::uint8_t>(n + ((ticket >> at[static_cast<std::size_t>(j)]) & 1));
        m_overlap[i] = n;
        most = std::max(most, n);
    }
    return std::min<int>(most, m_s.t - 1);
}

// The swaps that let ticket i hold the t-subset `target`, of which it has
// t-1 numbers (t == p): the missing number y comes in, one of the others
// goes out. With the ticket's numbers at positions 0..k-1, a swap of the
// number at j loses the t-subsets through j met only here, and gains the
// sets A + y (A a (t-1)-subset of the ticket without j) met nowhere yet.
template<typename F>
void LocalSearch::coveringMoves(std::size_t i, Mask target, std::uint64_t tenure, F &consider)
{
    const Mask ticket = m_tickets[i];
    const int in = std::countr_zero(target & ~ticket);
    if (m_lastOut[i] == in && m_steps - m_lastOutStep[i] <= tenure)
        return;
    m_work += kTicketWork + m_ticketCombos.size() + m_ticketSmallerCombos.size();
    std::array<int, 64> at; // NOLINT(cppcoreguidelines-pro-type-member-init): filled below
    const int k = positions(ticket, at);
    std::array<std::int64_t, 64> lostThrough; // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::array<std::int64_t, 64> gainedThrough; // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::fill_n(lostThrough.begin(), k, 0);
    std::fill_n(gainedThrough.begin(), k, 0);
    std::int64_t gainedAll = 0;
    const int r = m_s.t;
    for (std::size_t n = 0; n < m_ticketCombos.size(); ++n) {
        const std::uint8_t *c = m_ticketCombos[n];
        std::uint64_t e = 0;
        for (int j = 0; j < r; ++j)
            e += m_c[static_cast<std::size_t>(j) + 1][static_cast<std::size_t>(at[c[j]])];
        if (m_count[e] == 1)
            for (int j = 0; j < r; ++j)
                lostThrough[c[j]] += m_weight[e];
    }
    for (std::size_t n = 0; n < m_ticketSmallerCombos.size(); ++n) {
        const std::uint8_t *c = m_ticketSmallerCombos[n];
        // The rank of A + y: y takes its place among A's ascending numbers.
        std::uint64_t e = 0;
        std::size_t index = 1;
        bool placed = false;
        for (int j = 0; j < r - 1; ++j) {
            const int number = at[c[j]];
            if (!placed && in < number) {
                e += m_c[index++][static_cast<std::size_t>(in)];
                placed = true;
            }
            e += m_c[index++][static_cast<std::size_t>(number)];
        }
        if (!placed)
            e += m_c[index][static_cast<std::size_t>(in)];
        if (m_count[e] == 0) {
            gainedAll += m_weight[e];
            for (int j = 0; j < r - 1; ++j)
                gainedThrough[c[j]] += m_weight[e];
        }
    }
    for (int j = 0; j < k; ++j) {
        const int out = at[static_cast<std::size_t>(j)];
        if ((target >> out) & 1)
            continue;
        consider(i, out, in,
            lostThrough[static_cast<std::size_t>(j)]
                - (gainedAll - gainedThrough[static_cast<std::size_t>(j)]));
    }
}

LocalSearch::Combinations LocalSearch::combinations(int n, int r)
{
    Combinations all;
    all.r = r;
    if (r <= 0 || r > n)
        return all;
    forEachSubset(lowBits(n), r, [&](Mask chosen) {
        for (; chosen != 0; chosen &= chosen - 1)
            all.positions.push_back(static_cast<std::uint8_t>(std::countr_zero(chosen)));
        return true;
    });
    return all;
}

// The subsets of `set` that the combinations pick, as masks; none picked
// (r == 0) is the one empty subset.
std::size_t LocalSearch::subsetsOf(Mask set, const Combinations &combos, std::vector<Mask> &out)
{
    if (combos.r == 0) {
        out.assign(1, 0);
        return 1;
    }
    std::array<int, 64> at {};
    positions(set, at);
    out.resize(combos.size());
    for (std::size_t i = 0; i < combos.size(); ++i) {
        const std::uint8_t *c = combos[i];
        Mask subset = 0;
        for (int j = 0; j < combos.r; ++j)
            subset |= Mask {1} << at[c[j]];
        out[i] = subset;
    }
    return combos.size();
}

std::int64_t LocalSearch::weightOf(
    std::size_t keptSubsets, std::size_t outsideSubsets, Mask with, std::uint32_t count) const
{
    std::int64_t sum = 0;
    for (std::size_t a = 0; a < keptSubsets; ++a)
        for (std::size_t b = 0; b < outsideSubsets; ++b) {
            const std::uint64_t e = rank(m_kept[a] | m_outside[b] | with);
            if (m_count[e] == count)
                sum += m_weight[e];
        }
    return sum;
}

// Calls f for each p-subset that holds `from`, not `to`, and t-1 numbers of `kept`:
// the subsets a ticket stops (or starts) meeting when `from` leaves (or enters) it.
template<typename F> void LocalSearch::forEachChanged(Mask kept, int from, int to, F &&f) const
{
    const Mask fromBit = Mask {1} << from;
    const Mask outside = m_all & ~kept & ~fromBit & ~(Mask {1} << to);
    forEachSubset(kept, m_s.t - 1, [&](Mask a) {
        return forEachSubset(outside, m_s.p - m_s.t, [&](Mask b) {
            f(a | b | fromBit);
            return true;
        });
    });
}

void LocalSearch::swap(std::size_t i, int out, int in)
{
    const Mask kept = m_tickets[i] & ~(Mask {1} << out);
    forEachChanged(kept, out, in, [&](Mask subset) { decrement(rank(subset)); });
    forEachChanged(kept, in, out, [&](Mask subset) { increment(rank(subset)); });
    m_tickets[i] = kept | (Mask {1} << in);
}

void LocalSearch::increment(std::uint64_t e)
{
    if (m_count[e]++ == 0) {
        // Out of the unmet list: the last one takes its place.
        const std::int32_t at = m_where[e];
        const std::uint32_t last = m_unmet.back();
        m_unmet[static_cast<std::size_t>(at)] = last;
        m_where[last] = at;
        m_unmet.pop_back();
        m_where[e] = kCovered;
    }
}

void LocalSearch::decrement(std::uint64_t e)
{
    if (--m_count[e] == 0) {
        m_where[e] = static_cast<std::int32_t>(m_unmet.size());
        m_unmet.push_back(static_cast<std::uint32_t>(e));
    }
}

} // namespace tickets::detail
