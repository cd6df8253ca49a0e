#include <algorithm>
#include <bit>
#include <chrono>
#include <memory>
#include <random>
#include <utility>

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
constexpr std::uint64_t kMaxSubsets = 4'000'000;

// One count from 0 to kTotal over every phase of a search: the
// greedy start takes the first twentieth, the work budget the rest. A count
// never goes back, however the phases estimate their own part.
class Reporter
{
public:
    static constexpr std::uint64_t kTotal = 1'000'000;
    static constexpr std::uint64_t kGreedyPart = kTotal / 20;

    explicit Reporter(Progress &progress)
        : m_progress(progress)
    {
        m_progress.setPhase(static_cast<int>(WheelPhase::Greedy), kWheelPhases);
        m_progress.set(0, kTotal);
    }

    void greedy(std::uint64_t done, std::uint64_t of)
    {
        report(WheelPhase::Greedy, of == 0 ? 0 : kGreedyPart * std::min(done, of) / of);
    }

    void work(WheelPhase phase, std::uint64_t done, std::uint64_t budget)
    {
        const std::uint64_t part = kTotal - kGreedyPart;
        report(phase,
            kGreedyPart
                + (budget == 0 ? part
                               : static_cast<std::uint64_t>(static_cast<double>(part)
                                   * static_cast<double>(std::min(done, budget))
                                   / static_cast<double>(budget))));
    }

    void finished() { report(WheelPhase::Shrinking, kTotal); }

    bool cancelled() const { return m_progress.cancelled(); }

private:
    void report(WheelPhase phase, std::uint64_t done)
    {
        if (static_cast<int>(phase) > m_phase)
            m_phase = static_cast<int>(phase);
        m_done = std::max(m_done, std::min(done, kTotal));
        m_progress.setPhase(m_phase, kWheelPhases);
        m_progress.set(m_done, kTotal);
    }

    Progress &m_progress;
    std::uint64_t m_done = 0;
    int m_phase = 0;
};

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
std::vector<Mask> greedyWheel(
    const Shape &s, Reporter &progress, bool &cancelled, std::uint64_t &work)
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
                        ++work;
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
        progress.greedy(elements - unmet, elements);
        if (progress.cancelled()) {
            cancelled = true;
            return {};
        }
    }
    return wheel;
}

// The local search of the covering literature: a fixed number of tickets,
// the cost is the (weighted) number of p-subsets no ticket meets, a move
// swaps one number of one ticket. Each step takes an unmet subset S and
// makes the best swap that lets a ticket meet it (among the tickets that
// hold t-1 of its numbers), except one that undoes a recent swap. Subsets
// that stay unmet weigh more at every step, which pushes the search off the
// plateaus where plain annealing wanders. Every count is updated from the
// subsets a swap changes, never recomputed.
// The best one-number swap seen so far; of equally good ones each is kept
// with the same chance, so that no ticket is favoured by its place.
struct BestSwap
{
    std::size_t ticket = 0;
    int out = -1;
    int in = -1;
    std::int64_t delta = INT64_MAX;
    std::uint64_t ties = 0;

    void consider(std::size_t i, int o, int n, std::int64_t d, std::mt19937_64 &random)
    {
        if (d < delta) {
            delta = d;
            ticket = i;
            out = o;
            in = n;
            ties = 1;
        } else if (d == delta && random() % ++ties == 0) {
            ticket = i;
            out = o;
            in = n;
        }
    }
};

class LocalSearch
{
public:
    LocalSearch(const Shape &shape, std::uint64_t seed)
        : m_s(shape)
        , m_all(detail::lowBits(shape.v))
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
        m_ticketCombos = combinations(shape.k, shape.t);
        m_ticketSmallerCombos = combinations(shape.k, shape.t - 1);
        for (std::size_t i = 0; i < m_c.size(); ++i)
            for (std::size_t e = 0; e < 64; ++e)
                m_c[i][e] = detail::binomials()(static_cast<int>(e), static_cast<int>(i));
    }

    void add(Mask ticket)
    {
        m_tickets.push_back(ticket);
        m_lastOut.push_back(-1);
        m_lastOutStep.push_back(0);
        forEachMet(m_s, ticket, [&](Mask subset) { increment(detail::rank(subset)); });
    }

    void removeAt(std::size_t i)
    {
        forEachMet(m_s, m_tickets[i], [&](Mask subset) { decrement(detail::rank(subset)); });
        m_tickets[i] = m_tickets.back();
        m_tickets.pop_back();
        m_lastOut[i] = m_lastOut.back();
        m_lastOut.pop_back();
        m_lastOutStep[i] = m_lastOutStep.back();
        m_lastOutStep.pop_back();
    }

    std::size_t unmet() const { return m_unmet.size(); }
    const std::vector<Mask> &tickets() const { return m_tickets; }

    /// Tickets looked at and subsets ranked so far: the search's clock.
    std::uint64_t work() const { return m_work; }

    // The ticket whose loss leaves the fewest subsets unmet (ties at random).
    std::size_t leastNeeded()
    {
        std::size_t best = 0;
        std::uint64_t bestAlone = UINT64_MAX;
        std::uint64_t ties = 0;
        for (std::size_t i = 0; i < m_tickets.size(); ++i) {
            std::uint64_t alone = 0;
            forEachMet(m_s, m_tickets[i],
                [&](Mask subset) { alone += m_count[detail::rank(subset)] == 1 ? 1 : 0; });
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

    // One swap; nothing happens when every subset is met.
    void step(std::uint64_t tenure)
    {
        if (m_unmet.empty())
            return;
        ++m_steps;
        const Mask target = detail::unrank(m_unmet[m_random() % m_unmet.size()], m_s.p);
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
                const std::size_t keptSubsets = subsetsOf(kept, m_keptCombos, m_s.t - 1, m_kept);
                for (Mask ins = target & ~ticket; ins != 0; ins &= ins - 1) {
                    const int in = std::countr_zero(ins);
                    if (m_lastOut[i] == in && m_steps - m_lastOutStep[i] <= tenure)
                        continue;
                    const std::size_t outsideSubsets
                        = subsetsOf(m_all & ~kept & ~(Mask {1} << out) & ~(Mask {1} << in),
                            m_outsideCombos, m_s.p - m_s.t, m_outside);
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

private:
    static constexpr std::int32_t kCovered = -1;
    // What a step costs besides its tickets and subsets, in the same units.
    static constexpr std::uint64_t kStepWork = 64;
    static constexpr std::uint64_t kTicketWork = 16;
    using Combination = std::array<std::uint8_t, 8>;

    // How many numbers of the target each ticket holds, into m_overlap; returns
    // the most any ticket holds (at most t-1: the target is unmet). The target
    // has few numbers, so testing their bits beats a popcount where the
    // processor has no instruction for it, and the loop vectorises.
    int overlaps(Mask target)
    {
        std::array<int, 64> at; // NOLINT(cppcoreguidelines-pro-type-member-init): filled here
        const int p = detail::positions(target, at);
        m_overlap.resize(m_tickets.size());
        std::uint8_t most = 0;
        for (std::size_t i = 0; i < m_tickets.size(); ++i) {
            const Mask ticket = m_tickets[i];
            std::uint8_t n = 0;
            for (int j = 0; j < p; ++j)
                n = static_cast<std::uint8_t>(
                    n + ((ticket >> at[static_cast<std::size_t>(j)]) & 1));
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
    void coveringMoves(std::size_t i, Mask target, std::uint64_t tenure, F &consider)
    {
        const Mask ticket = m_tickets[i];
        const int in = std::countr_zero(target & ~ticket);
        if (m_lastOut[i] == in && m_steps - m_lastOutStep[i] <= tenure)
            return;
        m_work += kTicketWork + m_ticketCombos.size() + m_ticketSmallerCombos.size();
        std::array<int, 64> at; // NOLINT(cppcoreguidelines-pro-type-member-init): filled below
        const int k = detail::positions(ticket, at);
        std::array<std::int64_t, 64> lostThrough; // NOLINT(cppcoreguidelines-pro-type-member-init)
        std::array<std::int64_t, 64>
            gainedThrough; // NOLINT(cppcoreguidelines-pro-type-member-init)
        std::fill_n(lostThrough.begin(), k, 0);
        std::fill_n(gainedThrough.begin(), k, 0);
        std::int64_t gainedAll = 0;
        const int r = m_s.t;
        for (const Combination &c : m_ticketCombos) {
            std::uint64_t e = 0;
            for (int j = 0; j < r; ++j)
                e += m_c[static_cast<std::size_t>(j) + 1]
                        [static_cast<std::size_t>(at[c[static_cast<std::size_t>(j)]])];
            if (m_count[e] == 1)
                for (int j = 0; j < r; ++j)
                    lostThrough[c[static_cast<std::size_t>(j)]] += m_weight[e];
        }
        for (const Combination &c : m_ticketSmallerCombos) {
            // The rank of A + y: y takes its place among A's ascending numbers.
            std::uint64_t e = 0;
            std::size_t index = 1;
            bool placed = false;
            for (int j = 0; j < r - 1; ++j) {
                const int number = at[c[static_cast<std::size_t>(j)]];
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
                    gainedThrough[c[static_cast<std::size_t>(j)]] += m_weight[e];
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

    // Every choice of r of n positions.
    static std::vector<Combination> combinations(int n, int r)
    {
        std::vector<Combination> all;
        if (r < 0 || r > n || r > 8)
            return all;
        detail::forEachSubset(detail::lowBits(n), r, [&](Mask chosen) {
            Combination c {};
            int i = 0;
            for (; chosen != 0; chosen &= chosen - 1)
                c[static_cast<std::size_t>(i++)]
                    = static_cast<std::uint8_t>(std::countr_zero(chosen));
            all.push_back(c);
            return true;
        });
        return all;
    }

    // The subsets of `set` that the combinations (of r positions) pick, as masks.
    static std::size_t subsetsOf(
        Mask set, const std::vector<Combination> &combos, int r, std::vector<Mask> &out)
    {
        std::array<int, 64> at {};
        detail::positions(set, at);
        out.resize(combos.size());
        for (std::size_t i = 0; i < combos.size(); ++i) {
            Mask subset = 0;
            for (std::size_t j = 0; j < static_cast<std::size_t>(r); ++j)
                subset |= Mask {1} << at[combos[i][j]];
            out[i] = subset;
        }
        return combos.size();
    }

    std::int64_t weightOf(
        std::size_t keptSubsets, std::size_t outsideSubsets, Mask with, std::uint32_t count) const
    {
        std::int64_t sum = 0;
        for (std::size_t a = 0; a < keptSubsets; ++a)
            for (std::size_t b = 0; b < outsideSubsets; ++b) {
                const std::uint64_t e = detail::rank(m_kept[a] | m_outside[b] | with);
                if (m_count[e] == count)
                    sum += m_weight[e];
            }
        return sum;
    }

    // Calls f for each p-subset that holds `from`, not `to`, and t-1 numbers of `kept`:
    // the subsets a ticket stops (or starts) meeting when `from` leaves (or enters) it.
    template<typename F> void forEachChanged(Mask kept, int from, int to, F &&f) const
    {
        const Mask fromBit = Mask {1} << from;
        const Mask outside = m_all & ~kept & ~fromBit & ~(Mask {1} << to);
        detail::forEachSubset(kept, m_s.t - 1, [&](Mask a) {
            return detail::forEachSubset(outside, m_s.p - m_s.t, [&](Mask b) {
                f(a | b | fromBit);
                return true;
            });
        });
    }

    void swap(std::size_t i, int out, int in)
    {
        const Mask kept = m_tickets[i] & ~(Mask {1} << out);
        forEachChanged(kept, out, in, [&](Mask subset) { decrement(detail::rank(subset)); });
        forEachChanged(kept, in, out, [&](Mask subset) { increment(detail::rank(subset)); });
        m_tickets[i] = kept | (Mask {1} << in);
    }

    void increment(std::uint64_t e)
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

    void decrement(std::uint64_t e)
    {
        if (--m_count[e] == 0) {
            m_where[e] = static_cast<std::int32_t>(m_unmet.size());
            m_unmet.push_back(static_cast<std::uint32_t>(e));
        }
    }

    Shape m_s;
    Mask m_all;
    std::vector<Mask> m_tickets;
    std::vector<int> m_lastOut; ///< per ticket: the number its last swap took out
    std::vector<std::uint64_t> m_lastOutStep;
    std::vector<std::uint32_t> m_count;
    std::vector<std::uint32_t> m_weight;
    std::vector<std::int32_t> m_where;
    std::vector<std::uint32_t> m_unmet;
    std::vector<Combination> m_keptCombos;
    std::vector<Combination> m_outsideCombos;
    std::vector<Combination> m_ticketCombos;
    std::vector<Combination> m_ticketSmallerCombos;
    std::array<std::array<std::uint64_t, 64>, 9> m_c {}; ///< m_c[i][e] = C(e, i)
    std::vector<Mask> m_kept;
    std::vector<std::uint8_t> m_overlap;
    std::vector<Mask> m_outside;
    std::uint64_t m_steps = 0;
    std::uint64_t m_work = 0;
    std::mt19937_64 m_random;
};

// From a wheel down: drop the ticket that is needed least, search until
// every subset is met again, keep that wheel, and so on until the work budget
// is spent or the lower bound is reached; a size the search does not reach
// within a quarter of a large budget is tried again from the last wheel
// without another of its tickets (the restarts of the literature). The budget counts work (tickets
// looked at and subsets ranked), not time, so the same request gives the
// same tickets on every machine; the time limit only stops early, for a
// window that must answer.
class Shrinker
{
public:
    Shrinker(const Shape &shape, const SearchOptions &options, Reporter &progress,
        std::chrono::steady_clock::time_point started)
        : m_s(shape)
        , m_options(options)
        , m_progress(progress)
        , m_started(started)
    { }

    /// Shrinks `wheel` within `budget`; progress runs from `done` towards `total`.
    std::vector<Mask> run(std::vector<Mask> wheel, std::uint64_t lowerBound, std::uint64_t budget,
        std::uint64_t done, std::uint64_t total, bool &cancelled)
    {
        // A size that is not reached within a share of the budget is tried
        // again from the last wheel, without another of its tickets.
        const std::uint64_t attemptWork = std::max(kMinAttemptWork, budget / kAttempts);
        std::uint64_t spent = 0;
        std::uint64_t attempt = 0;
        auto search = std::make_unique<LocalSearch>(m_s, m_options.seed);
        for (const Mask ticket : wheel)
            search->add(ticket);
        while (wheel.size() > lowerBound && spent + search->work() < budget) {
            if (attempt == 0)
                search->removeAt(search->leastNeeded());
            else
                search->removeAt(static_cast<std::size_t>(attempt * 7919 % wheel.size()));
            const std::uint64_t limit = std::min(budget - spent, search->work() + attemptWork);
            while (search->unmet() > 0 && search->work() < limit) {
                search->step(kTenure);
                if ((++m_steps & 0x3ff) == 0) {
                    m_progress.work(WheelPhase::Shrinking,
                        done + std::min(spent + search->work(), budget), total);
                    if (m_progress.cancelled()) {
                        cancelled = true;
                        return {};
                    }
                    if (outOfTime()) {
                        m_stoppedEarly = true;
                        return wheel;
                    }
                }
            }
            if (search->unmet() == 0) {
                wheel = search->tickets();
                attempt = 0;
                continue;
            }
            spent += search->work();
            ++attempt;
            search = std::make_unique<LocalSearch>(m_s, m_options.seed + attempt);
            for (const Mask ticket : wheel)
                search->add(ticket);
        }
        m_progress.work(WheelPhase::Shrinking, done + budget, total);
        return wheel;
    }

    bool outOfTime() const
    {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - m_started;
        return spent.count() > m_options.secondsLimit;
    }

    bool stoppedEarly() const { return m_stoppedEarly; }

private:
    // A swap is not undone for this many steps.
    static constexpr std::uint64_t kTenure = 1;
    // One try at a size may take this share of the budget.
    static constexpr std::uint64_t kAttempts = 4;
    static constexpr std::uint64_t kMinAttemptWork = 250'000'000; // a small case is one try

    Shape m_s;
    SearchOptions m_options;
    Reporter &m_progress;
    std::chrono::steady_clock::time_point m_started;
    std::uint64_t m_steps = 0;
    bool m_stoppedEarly = false;
};

// The work a case may take: about 2 s of one core of this decade up to 13
// pool numbers, growing as v^12 beyond, up to about 8 s from 15 numbers on.
std::uint64_t workBudget(int v)
{
    constexpr std::uint64_t kSmall = 250'000'000;
    constexpr std::uint64_t kLarge = 1'500'000'000;
    constexpr int kSmallPool = 13;
    std::uint64_t budget = kSmall;
    for (int i = 0; i < 12 && budget < kLarge; ++i)
        budget = budget * static_cast<std::uint64_t>(std::max(v, kSmallPool)) / kSmallPool;
    return std::min(budget, kLarge);
}

// Covering designs with t+1 and k+1 on one point more give one for t and k:
// the tickets through a point, without it, hold every t-subset of the other
// points (Steiner systems such as S(4,5,11) come out of S(5,6,12) this way,
// where a search from scratch stalls above them). Tried where the larger
// case is small.
constexpr std::uint64_t kMaxDerivedSubsets = 20'000;
constexpr std::uint64_t kDerivedShare = 8; ///< the larger case's search takes 1/8 of the budget

std::vector<Mask> derived(const std::vector<Mask> &wheel, int v)
{
    int point = 0;
    std::size_t fewest = SIZE_MAX;
    for (int x = 0; x < v; ++x) {
        const auto through = static_cast<std::size_t>(std::count_if(
            wheel.begin(), wheel.end(), [x](Mask ticket) { return (ticket >> x) & 1; }));
        if (through < fewest) {
            fewest = through;
            point = x;
        }
    }
    std::vector<Mask> result;
    for (const Mask ticket : wheel)
        if ((ticket >> point) & 1)
            result.push_back(
                (ticket & detail::lowBits(point)) | ((ticket >> (point + 1)) << point));
    return result;
}

// The greedy construction of the covering literature, where the tickets of
// the pool are few enough to look at all: each time the ticket that holds
// the most t-subsets still unmet (the first such in colex order).
constexpr std::uint64_t kMaxGreedyCandidates = 50'000;

std::vector<Mask> bestFirstWheel(const Shape &s, std::uint64_t &work)
{
    const std::uint64_t candidates = binomial(s.v, s.k);
    const auto perTicket = static_cast<std::size_t>(binomial(s.k, s.t));
    std::vector<std::uint32_t> ranks;
    ranks.reserve(static_cast<std::size_t>(candidates) * perTicket);
    for (std::uint64_t c = 0; c < candidates; ++c)
        detail::forEachSubset(detail::unrank(c, s.k), s.t, [&](Mask subset) {
            ranks.push_back(static_cast<std::uint32_t>(detail::rank(subset)));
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
        wheel.push_back(detail::unrank(best, s.k));
    }
    return wheel;
}

// Wheels that a symmetry carries onto itself: the numbers fall into cycles of
// one length n (the rest stay fixed), and with every ticket the wheel holds
// its images under the turn of every cycle by one place. The search then
// picks only the first ticket of each orbit and meets every orbit of
// t-subsets, a problem n times smaller; cyclic wheels of this kind are among
// the best known for pools of 15 to 20 numbers, where a search over single
// tickets stalls well above them.
class OrbitSearch
{
public:
    OrbitSearch(const Shape &s, int cycles, int length, std::uint64_t seed)
        : m_s(s)
        , m_random(seed)
    {
        for (int x = 0; x < s.v; ++x)
            m_turn[static_cast<std::size_t>(x)] = x;
        for (int c = 0; c < cycles; ++c)
            for (int j = 0; j < length; ++j) {
                const int x = c * length + j;
                m_turn[static_cast<std::size_t>(x)] = c * length + (j + 1) % length;
            }
        m_length = length;
        const std::uint64_t subsets = binomial(s.v, s.t);
        m_orbitOf.assign(subsets, -1);
        for (std::uint64_t r = 0; r < subsets; ++r) {
            if (m_orbitOf[r] >= 0)
                continue;
            const auto id = static_cast<std::int32_t>(m_start.size());
            m_start.push_back(static_cast<std::uint32_t>(m_members.size()));
            Mask image = detail::unrank(r, s.t);
            for (int j = 0; j < length; ++j, image = turned(image)) {
                const std::uint64_t e = detail::rank(image);
                if (m_orbitOf[e] < 0) {
                    m_orbitOf[e] = id;
                    m_members.push_back(image);
                }
            }
        }
        m_start.push_back(static_cast<std::uint32_t>(m_members.size()));
    }

    Mask turned(Mask set) const
    {
        Mask image = 0;
        for (; set != 0; set &= set - 1)
            image |= Mask {1} << m_turn[static_cast<std::size_t>(std::countr_zero(set))];
        return image;
    }

    /// First tickets of `orbits` orbits that meet every t-subset, found within
    /// `workLimit`; empty if none was or `stop()` said so (it is asked now and then).
    template<typename Stop>
    std::vector<Mask> search(
        std::size_t orbits, std::uint64_t workLimit, std::uint64_t &work, Stop &&stop)
    {
        const std::size_t count = m_start.size() - 1;
        m_count.assign(count, 0);
        m_weight.assign(count, 1);
        m_where.assign(count, -1);
        m_unmet.clear();
        for (std::size_t o = 0; o < count; ++o) {
            m_where[o] = static_cast<std::int32_t>(m_unmet.size());
            m_unmet.push_back(static_cast<std::uint32_t>(o));
        }
        // The first tickets of the last wheel found stay, but for one or more
        // dropped at random: a smaller wheel is searched from a larger one.
        while (m_first.size() > orbits)
            m_first.erase(
                m_first.begin() + static_cast<std::ptrdiff_t>(m_random() % m_first.size()));
        m_lastOut.assign(orbits, -1);
        const Mask all = detail::lowBits(m_s.v);
        while (m_first.size() < orbits) {
            Mask ticket = 0;
            while (std::popcount(ticket) < m_s.k)
                ticket |= Mask {1} << (m_random() % static_cast<std::uint64_t>(m_s.v));
            m_first.push_back(ticket & all);
        }
        for (const Mask ticket : m_first)
            detail::forEachSubset(ticket, m_s.t, [&](Mask a) {
                increment(orbit(a));
                return true;
            });
        const std::uint64_t start = work;
        while (!m_unmet.empty()) {
            if (work - start >= workLimit || ((++m_steps & 0x3ff) == 0 && stop())) {
                m_first = m_found;
                return {};
            }
            step(work);
        }
        m_found = m_first;
        return m_first;
    }

    /// Every ticket of the orbits of `first`, each once.
    std::vector<Mask> expanded(const std::vector<Mask> &first) const
    {
        std::vector<Mask> wheel;
        for (Mask ticket : first)
            for (int j = 0; j < m_length; ++j, ticket = turned(ticket))
                wheel.push_back(ticket);
        std::sort(wheel.begin(), wheel.end());
        wheel.erase(std::unique(wheel.begin(), wheel.end()), wheel.end());
        return wheel;
    }

private:
    std::int32_t orbit(Mask subset) const { return m_orbitOf[detail::rank(subset)]; }

    // Takes an orbit no ticket meets yet and makes the best swap (by the
    // weights of the orbits it loses and gains) that lets some first ticket
    // hold one of its t-subsets, as the search over single tickets does.
    void step(std::uint64_t &work)
    {
        const std::uint32_t target = m_unmet[m_random() % m_unmet.size()];
        BestSwap best;
        for (std::uint32_t m = m_start[target]; m < m_start[target + 1]; ++m) {
            const Mask subset = m_members[m];
            for (std::size_t i = 0; i < m_first.size(); ++i) {
                const Mask ticket = m_first[i];
                if (std::popcount(ticket & subset) != m_s.t - 1)
                    continue;
                const int in = std::countr_zero(subset & ~ticket);
                if (m_lastOut[i] == in)
                    continue;
                for (Mask outs = ticket & ~subset; outs != 0; outs &= outs - 1) {
                    const int out = std::countr_zero(outs);
                    best.consider(i, out, in, swapDelta(ticket, out, in, work), m_random);
                }
            }
            work += 4 * m_first.size();
        }
        if (best.out < 0) {
            // No first ticket is one number away: move a random one nearer.
            const std::uint32_t count = m_start[target + 1] - m_start[target];
            const Mask subset = m_members[m_start[target] + m_random() % count];
            best.ticket = m_random() % m_first.size();
            const Mask outs = m_first[best.ticket] & ~subset;
            const Mask ins = subset & ~m_first[best.ticket];
            best.out = nthBit(outs, m_random() % static_cast<std::uint64_t>(std::popcount(outs)));
            best.in = nthBit(ins, m_random() % static_cast<std::uint64_t>(std::popcount(ins)));
        }
        swap(best.ticket, best.out, best.in);
        m_lastOut[best.ticket] = best.out;
        for (const std::uint32_t o : m_unmet)
            ++m_weight[o];
        work += kStepWork + m_unmet.size();
    }

    static int nthBit(Mask set, std::uint64_t n)
    {
        for (; n > 0; --n)
            set &= set - 1;
        return std::countr_zero(set);
    }

    std::int64_t swapDelta(Mask ticket, int out, int in, std::uint64_t &work) const
    {
        const Mask outBit = Mask {1} << out;
        const Mask inBit = Mask {1} << in;
        std::int64_t delta = 0;
        detail::forEachSubset(ticket & ~outBit, m_s.t - 1, [&](Mask a) {
            const auto lost = static_cast<std::size_t>(orbit(a | outBit));
            if (m_count[lost] == 1)
                delta += m_weight[lost];
            const auto gained = static_cast<std::size_t>(orbit(a | inBit));
            if (m_count[gained] == 0)
                delta -= m_weight[gained];
            work += 8;
            return true;
        });
        return delta;
    }

    void swap(std::size_t i, int out, int in)
    {
        const Mask outBit = Mask {1} << out;
        const Mask inBit = Mask {1} << in;
        const Mask kept = m_first[i] & ~outBit;
        detail::forEachSubset(kept, m_s.t - 1, [&](Mask a) {
            decrement(orbit(a | outBit));
            return true;
        });
        detail::forEachSubset(kept, m_s.t - 1, [&](Mask a) {
            increment(orbit(a | inBit));
            return true;
        });
        m_first[i] = kept | inBit;
    }

    void increment(std::int32_t orbitId)
    {
        const auto o = static_cast<std::size_t>(orbitId);
        if (m_count[o]++ == 0) {
            const std::int32_t at = m_where[o];
            const std::uint32_t last = m_unmet.back();
            m_unmet[static_cast<std::size_t>(at)] = last;
            m_where[last] = at;
            m_unmet.pop_back();
            m_where[o] = -1;
        }
    }

    void decrement(std::int32_t orbitId)
    {
        const auto o = static_cast<std::size_t>(orbitId);
        if (--m_count[o] == 0) {
            m_where[o] = static_cast<std::int32_t>(m_unmet.size());
            m_unmet.push_back(static_cast<std::uint32_t>(o));
        }
    }

    static constexpr std::uint64_t kStepWork = 64;

    Shape m_s;
    std::array<int, 64> m_turn {};
    int m_length = 1;
    std::vector<std::int32_t> m_orbitOf; ///< per t-subset rank
    std::vector<std::uint32_t>
        m_start; ///< orbit o's members are m_members[m_start[o]..m_start[o+1])
    std::vector<Mask> m_members;
    std::vector<std::uint32_t> m_count;
    std::vector<std::uint32_t> m_weight;
    std::vector<std::int32_t> m_where;
    std::vector<std::uint32_t> m_unmet;
    std::vector<Mask> m_first;
    std::vector<Mask> m_found; ///< the first tickets of the last wheel found
    std::vector<int> m_lastOut;
    std::uint64_t m_steps = 0;
    std::mt19937_64 m_random;
};

// The smallest symmetric wheel found for one to three cycles of one length
// and up to two fixed numbers, each orbit count tried from `bound` tickets
// down while the search meets every orbit within its share of `budget`.
constexpr std::uint64_t kMaxOrbitSubsets = 200'000;
constexpr int kMinSymmetricPool = 13; ///< smaller pools reach their optimum without
constexpr std::uint64_t kOrbitShare = 2; ///< the symmetric search takes at most half the budget
constexpr int kMinCycle = 5; ///< shorter cycles leave the problem nearly as large
constexpr std::uint64_t kOrbitTries = 4; ///< one orbit count may take this share of its budget
// Cycles and fixed numbers, the likeliest first: two cycles leave the search
// more freedom than one, a fixed number or two lets the cycles' length fit.
constexpr std::pair<int, int> kSymmetries[]
    = {{2, 2}, {1, 1}, {2, 0}, {1, 0}, {2, 1}, {1, 2}, {3, 0}, {3, 1}, {3, 2}};

template<typename Stop>
std::vector<Mask> symmetricWheel(const Shape &s, std::size_t bound, std::uint64_t budget,
    Stop &&stop, std::uint64_t seed, std::uint64_t &work)
{
    std::vector<Mask> best;
    const std::uint64_t start = work;
    const std::uint64_t tryWork = budget / kOrbitTries;
    for (const auto &[cycles, fixed] : kSymmetries) {
        if ((s.v - fixed) % cycles != 0 || (s.v - fixed) / cycles < kMinCycle)
            continue;
        if (work - start + tryWork > budget || stop())
            break;
        OrbitSearch search(s, cycles, (s.v - fixed) / cycles, seed);
        const auto length = static_cast<std::size_t>((s.v - fixed) / cycles);
        std::size_t orbits
            = (std::min(bound, best.empty() ? bound : best.size()) + length - 1) / length;
        for (; orbits > 0; --orbits) {
            std::vector<Mask> first = search.search(orbits, tryWork, work, stop);
            if (first.empty())
                break;
            std::vector<Mask> wheel = search.expanded(first);
            if (best.empty() || wheel.size() < best.size())
                best = std::move(wheel);
        }
    }
    return best;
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
    Reporter reporter(progress);
    if (v == ticketSize) {
        reporter.finished();
        return ticketsOf(pool, {detail::lowBits(v)});
    }
    bool cancelled = false;
    bool timedOut = false;
    const auto started = std::chrono::steady_clock::now();
    const std::uint64_t budget
        = options.workLimit > 0 ? std::min(options.workLimit, workBudget(v)) : workBudget(v);
    std::uint64_t work = 0;
    std::vector<Mask> wheel = greedyWheel(shape, reporter, cancelled, work);
    if (!cancelled && shape.t == shape.p && binomial(v, ticketSize) <= kMaxGreedyCandidates) {
        std::vector<Mask> bestFirst = bestFirstWheel(shape, work);
        // Only a start much nearer the goal pays for the search it changes.
        if (bestFirst.size() * 10 <= wheel.size() * 9)
            wheel = std::move(bestFirst);
    }
    Shrinker shrinker(shape, options, reporter, started);
    if (!cancelled && shape.t == shape.p && v > kMinSymmetricPool
        && binomial(v, shape.t) <= kMaxOrbitSubsets) {
        bool stopped = false;
        const auto stop = [&] {
            reporter.work(WheelPhase::Constructing, work, budget);
            cancelled = progress.cancelled();
            timedOut = timedOut || shrinker.outOfTime();
            stopped = stopped || cancelled || timedOut;
            return stopped;
        };
        std::vector<Mask> symmetric
            = symmetricWheel(shape, wheel.size(), budget / kOrbitShare, stop, options.seed, work);
        if (!symmetric.empty() && symmetric.size() < wheel.size())
            wheel = std::move(symmetric);
    }
    const Shape larger {v + 1, ticketSize + 1, shape.t + 1, shape.t + 1};
    if (!cancelled && shape.t == shape.p && v < detail::kMaxPoolSize
        && binomial(larger.v, larger.t) <= kMaxDerivedSubsets) {
        std::uint64_t largerWork = 0;
        std::vector<Mask> up = greedyWheel(larger, reporter, cancelled, largerWork);
        if (!cancelled) {
            Shrinker upShrinker(larger, options, reporter, started);
            up = upShrinker.run(std::move(up), lowerBound(larger.v, larger.k, {larger.t, larger.t}),
                budget / kDerivedShare, 0, budget, cancelled);
            work += budget / kDerivedShare;
            timedOut = timedOut || upShrinker.stoppedEarly();
        }
        std::vector<Mask> down = derived(up, larger.v);
        if (!cancelled && !down.empty() && down.size() < wheel.size())
            wheel = std::move(down);
    }
    if (!cancelled && work < budget)
        wheel = shrinker.run(std::move(wheel), lowerBound(v, ticketSize, guarantee), budget - work,
            work, budget, cancelled);
    if (cancelled) {
        refused.problem = WheelProblem::Cancelled;
        return refused;
    }
    reporter.finished();
    WheelResult result = ticketsOf(pool, wheel);
    result.stoppedEarly = timedOut || shrinker.stoppedEarly();
    return result;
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
