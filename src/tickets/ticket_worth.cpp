#include "tickets/ticket_worth.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "tickets/subsets.h"

namespace tickets {

namespace {

using detail::Mask;

constexpr double kZ95 = 1.959963984540054;

// Fewest and most draws a simulation takes, whatever the work per draw.
constexpr std::uint64_t kMinSamples = 2'000;
constexpr std::uint64_t kMaxSamples = 1'000'000;
// The simulation's work: ticket moves, about as many as a second allows.
constexpr std::uint64_t kSimulationWork = 400'000'000;

bool lotteryFits(Lottery lottery)
{
    return lottery.drawn >= 1 && lottery.drawn <= lottery.largest
        && lottery.largest <= kMaxLargestNumber;
}

// Wilson's score interval: sound near 0 and 1, where most lottery chances lie.
void wilson(std::uint64_t hits, std::uint64_t n, double &low, double &high)
{
    if (n == 0) {
        low = 0.0;
        high = 1.0;
        return;
    }
    const double p = static_cast<double>(hits) / static_cast<double>(n);
    const double z2n = kZ95 * kZ95 / static_cast<double>(n);
    const double centre = (p + z2n / 2) / (1 + z2n);
    const double half = kZ95
        * std::sqrt(p * (1 - p) / static_cast<double>(n) + z2n / (4 * static_cast<double>(n)))
        / (1 + z2n);
    low = std::max(0.0, centre - half);
    high = std::min(1.0, centre + half);
}

// splitmix64: a small generator whose sequence is the same on every
// platform and compiler, so a seed gives the same simulation everywhere.
class Random
{
public:
    explicit Random(std::uint64_t seed)
        : m_state(seed)
    { }
    std::uint64_t next() noexcept
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    /// Uniform in 0..bound-1 (Lemire's rejection keeps it unbiased).
    std::uint64_t below(std::uint64_t bound) noexcept
    {
        const std::uint64_t limit = -bound % bound;
        for (;;) {
            const std::uint64_t r = next();
            if (r >= limit)
                return r % bound;
        }
    }

private:
    std::uint64_t m_state;
};

// The running tally of one win-table row.
struct RowTally
{
    std::uint64_t subsets = 0;
    std::vector<std::uint64_t> bestCounts;
    std::vector<std::uint64_t> least;
    std::vector<std::uint64_t> greatest;
    std::vector<std::uint64_t> sum;
};

class WorthCounter
{
public:
    WorthCounter(const std::vector<Ticket> &tickets, Lottery lottery, const std::vector<int> &pool,
        Mask keyMask, Progress &progress)
        : m_lottery(lottery)
        , m_n(lottery.drawn)
        , m_v(static_cast<int>(pool.size()))
        , m_keyMask(keyMask)
        , m_keys(std::popcount(keyMask))
        , m_progress(progress)
        , m_counts(tickets.size(), 0)
        , m_histogram(static_cast<std::size_t>(m_n) + 1, 0)
        , m_moved(static_cast<std::size_t>(m_n) + 1, 0)
        , m_leaf(static_cast<std::size_t>(m_n) + 1, 0)
        , m_onNumber(pool.size())
        , m_drawsAtLeast(static_cast<std::size_t>(m_n) + 1, 0)
    {
        for (std::size_t t = 0; t < tickets.size(); ++t) {
            const Mask mask = detail::maskOf(pool, tickets[t]);
            for (Mask rest = mask; rest != 0; rest &= rest - 1)
                m_onNumber[static_cast<std::size_t>(std::countr_zero(rest))].push_back(
                    static_cast<std::uint32_t>(t));
        }
        m_histogram[0] = tickets.size();
        const int others = m_v - m_keys;
        m_rows.resize(static_cast<std::size_t>(m_keys + 1) * static_cast<std::size_t>(others + 1));
        for (RowTally &row : m_rows) {
            row.bestCounts.assign(static_cast<std::size_t>(m_n) + 1, 0);
            row.least.assign(static_cast<std::size_t>(m_n) + 1, UINT64_MAX);
            row.greatest.assign(static_cast<std::size_t>(m_n) + 1, 0);
            row.sum.assign(static_cast<std::size_t>(m_n) + 1, 0);
        }
    }

    // Every subset of the pool of up to N numbers, as a tree of growing
    // prefixes: adding a number moves only the tickets that hold it.
    bool countExactly()
    {
        for (int s = 0; s <= std::min(m_n, m_v); ++s)
            m_total += detail::binomials()(m_v, s);
        if (!walk(0, 0, 0))
            return false;
        m_progress.set(m_total, m_total);
        return true;
    }

    void simulate(std::uint64_t samples, std::uint64_t seed)
    {
        Random random(seed);
        const int m = m_lottery.largest;
        m_total = samples;
        // Pool position of each lottery number, -1 outside the pool; the
        // tickets are inside the pool, so a drawn number outside moves none.
        std::vector<int> position(static_cast<std::size_t>(m) + 1, -1);
        for (int i = 0; i < m_v; ++i)
            position[static_cast<std::size_t>(m_pool[static_cast<std::size_t>(i)])] = i;
        std::vector<int> numbers(static_cast<std::size_t>(m));
        std::vector<int> inPool;
        for (std::uint64_t s = 0; s < samples; ++s) {
            if ((s & 0x3f) == 0) {
                m_progress.set(s, samples);
                if (m_progress.cancelled()) {
                    m_cancelled = true;
                    return;
                }
            }
            std::iota(numbers.begin(), numbers.end(), 1);
            Mask drawn = 0;
            inPool.clear();
            for (int i = 0; i < m_n; ++i) {
                const auto j
                    = static_cast<std::size_t>(i) + random.below(static_cast<std::uint64_t>(m - i));
                std::swap(numbers[static_cast<std::size_t>(i)], numbers[j]);
                const int at
                    = position[static_cast<std::size_t>(numbers[static_cast<std::size_t>(i)])];
                if (at >= 0) {
                    drawn |= Mask {1} << at;
                    inPool.push_back(at);
                }
            }
            for (const int at : inPool)
                add(at);
            record(drawn, 1, m_histogram);
            for (const int at : inPool)
                remove(at);
        }
        m_progress.set(samples, samples);
    }

    void setPool(const std::vector<int> &pool) { m_pool = pool; }
    bool cancelled() const { return m_cancelled; }

    void finish(TicketWorth &worth, bool exact) const
    {
        const int others = m_v - m_keys;
        const double all = static_cast<double>(worth.allDraws);
        for (int j = 0; j <= m_keys; ++j) {
            for (int q = 0; q <= others && j + q <= m_n; ++q) {
                if (m_n - j - q > m_lottery.largest - m_v)
                    continue; // no draw has so few numbers in the pool
                const RowTally &tally = row(j, q);
                WinTableRow out;
                out.keysDrawn = j;
                out.othersDrawn = q;
                const auto &c = detail::binomials();
                out.chance = static_cast<double>(c(m_keys, j)) * static_cast<double>(c(others, q))
                    * static_cast<double>(c(m_lottery.largest - m_v, m_n - j - q)) / all;
                out.subsets = tally.subsets;
                out.bestCounts = tally.bestCounts;
                if (tally.subsets != 0) {
                    const auto first = std::find_if(out.bestCounts.begin(), out.bestCounts.end(),
                        [](std::uint64_t n) { return n != 0; });
                    const auto last = std::find_if(out.bestCounts.rbegin(), out.bestCounts.rend(),
                        [](std::uint64_t n) { return n != 0; });
                    out.leastBest = static_cast<int>(first - out.bestCounts.begin());
                    out.greatestBest = static_cast<int>(out.bestCounts.rend() - last) - 1;
                    out.typicalBest = static_cast<int>(
                        std::max_element(out.bestCounts.begin(), out.bestCounts.end())
                        - out.bestCounts.begin());
                }
                for (int m = 2; m <= m_n; ++m) {
                    const auto i = static_cast<std::size_t>(m);
                    MatchSpread spread {m, 0, 0.0, 0};
                    if (tally.subsets != 0) {
                        spread.least = tally.least[i];
                        spread.greatest = tally.greatest[i];
                        spread.average = static_cast<double>(tally.sum[i])
                            / static_cast<double>(tally.subsets);
                    }
                    out.matching.push_back(spread);
                }
                worth.winTable.push_back(std::move(out));
            }
        }
        const std::uint64_t base = exact ? worth.allDraws : worth.samples;
        for (int m = 2; m <= m_n; ++m) {
            MatchOdds odds;
            odds.matched = m;
            odds.draws = m_drawsAtLeast[static_cast<std::size_t>(m)];
            odds.atLeastOne
                = base == 0 ? 0.0 : static_cast<double>(odds.draws) / static_cast<double>(base);
            if (exact) {
                odds.low = odds.high = odds.atLeastOne;
            } else {
                wilson(odds.draws, base, odds.low, odds.high);
            }
            worth.odds.push_back(odds);
        }
    }

private:
    std::size_t rowIndex(int j, int q) const
    {
        return static_cast<std::size_t>(j) * static_cast<std::size_t>(m_v - m_keys + 1)
            + static_cast<std::size_t>(q);
    }
    RowTally &row(int j, int q) { return m_rows[rowIndex(j, q)]; }
    const RowTally &row(int j, int q) const { return m_rows[rowIndex(j, q)]; }

    // One subset of the pool, met by `weight` draws, and how many tickets
    // match it in each count.
    void record(Mask subset, std::uint64_t weight, const std::vector<std::uint64_t> &histogram)
    {
        const int j = std::popcount(subset & m_keyMask);
        const int q = std::popcount(subset) - j;
        RowTally &tally = row(j, q);
        ++tally.subsets;
        int best = m_n;
        while (best > 0 && histogram[static_cast<std::size_t>(best)] == 0)
            --best;
        ++tally.bestCounts[static_cast<std::size_t>(best)];
        for (int m = 2; m <= m_n; ++m) {
            const auto i = static_cast<std::size_t>(m);
            const std::uint64_t h = histogram[i];
            tally.least[i] = std::min(tally.least[i], h);
            tally.greatest[i] = std::max(tally.greatest[i], h);
            tally.sum[i] += h;
        }
        for (int m = 2; m <= best; ++m)
            m_drawsAtLeast[static_cast<std::size_t>(m)] += weight;
    }

    void add(int e)
    {
        for (const std::uint32_t t : m_onNumber[static_cast<std::size_t>(e)]) {
            --m_histogram[m_counts[t]];
            ++m_histogram[++m_counts[t]];
        }
    }

    void remove(int e)
    {
        for (const std::uint32_t t : m_onNumber[static_cast<std::size_t>(e)]) {
            --m_histogram[m_counts[t]];
            ++m_histogram[--m_counts[t]];
        }
    }

    bool tick(std::uint64_t nodes)
    {
        const std::uint64_t before = m_done;
        m_done += nodes;
        if ((before >> 12) != (m_done >> 12)) {
            m_progress.set(m_done, m_total);
            if (m_progress.cancelled()) {
                m_cancelled = true;
                return false;
            }
        }
        return true;
    }

    bool walk(Mask subset, int size, int start)
    {
        const auto &c = detail::binomials();
        record(subset, c(m_lottery.largest - m_v, m_n - size), m_histogram);
        if (!tick(1))
            return false;
        if (size == m_n)
            return true;
        if (size + 1 == m_n) {
            // Most subsets are full draws, one number past a prefix: their
            // histograms are read off the prefix's without moving any ticket.
            const std::uint64_t weight = c(m_lottery.largest - m_v, 0);
            for (int e = start; e < m_v; ++e) {
                std::fill(m_moved.begin(), m_moved.end(), 0);
                for (const std::uint32_t t : m_onNumber[static_cast<std::size_t>(e)])
                    ++m_moved[m_counts[t]];
                m_leaf[0] = m_histogram[0] - m_moved[0];
                for (std::size_t k = 1; k < m_leaf.size(); ++k)
                    m_leaf[k] = m_histogram[k] - m_moved[k] + m_moved[k - 1];
                record(subset | (Mask {1} << e), weight, m_leaf);
            }
            return tick(static_cast<std::uint64_t>(m_v - start));
        }
        for (int e = start; e < m_v; ++e) {
            add(e);
            const bool going = walk(subset | (Mask {1} << e), size + 1, e + 1);
            remove(e);
            if (!going)
                return false;
        }
        return true;
    }

    Lottery m_lottery;
    int m_n;
    int m_v;
    Mask m_keyMask;
    int m_keys;
    Progress &m_progress;
    std::vector<int> m_pool;
    std::vector<std::uint8_t> m_counts;
    std::vector<std::uint64_t> m_histogram;
    std::vector<std::uint64_t> m_moved;
    std::vector<std::uint64_t> m_leaf;
    std::vector<std::vector<std::uint32_t>> m_onNumber;
    std::vector<RowTally> m_rows;
    std::vector<std::uint64_t> m_drawsAtLeast;
    std::uint64_t m_total = 0;
    std::uint64_t m_done = 0;
    bool m_cancelled = false;
};

bool ascendingDistinct(const std::vector<int> &numbers)
{
    return std::adjacent_find(numbers.begin(), numbers.end(), [](int a, int b) { return a >= b; })
        == numbers.end();
}

} // namespace

std::uint64_t exactWork(int poolSize, std::uint64_t ticketNumbers, Lottery lottery) noexcept
{
    if (poolSize <= 0 || poolSize > detail::kMaxPoolSize)
        return poolSize == 0 ? 1 : UINT64_MAX;
    std::uint64_t subsets = 0;
    for (int s = 0; s <= std::min(lottery.drawn, poolSize); ++s)
        subsets += detail::binomials()(poolSize, s);
    const std::uint64_t perSubset = ticketNumbers / static_cast<std::uint64_t>(poolSize)
        + static_cast<std::uint64_t>(std::max(lottery.drawn, 1));
    std::uint64_t work = 0;
    if (__builtin_mul_overflow(subsets, perSubset, &work))
        return UINT64_MAX;
    return work;
}

double matchChance(Lottery lottery, int ticketSize, int m) noexcept
{
    if (!lotteryFits(lottery) || ticketSize < 0 || ticketSize > lottery.largest)
        return 0.0;
    const auto &c = detail::binomials();
    return static_cast<double>(c(ticketSize, m))
        * static_cast<double>(c(lottery.largest - ticketSize, lottery.drawn - m))
        / static_cast<double>(c(lottery.largest, lottery.drawn));
}

double randomTicketsAtLeastOne(Lottery lottery, std::uint64_t n, int m) noexcept
{
    if (!lotteryFits(lottery) || n == 0)
        return 0.0;
    const auto &c = detail::binomials();
    const int big = lottery.largest;
    const int drawn = lottery.drawn;
    const std::uint64_t all = c(big, drawn);
    std::uint64_t winning = 0;
    for (int j = std::max(m, 0); j <= drawn; ++j)
        winning += c(drawn, j) * c(big - drawn, drawn - j);
    if (winning == 0)
        return 0.0;
    if (n > all - winning)
        return 1.0;
    // C(T - A, n) / C(T, n) = prod over i < n of (T - A - i) / (T - i), summed as logarithms.
    long double logNone = 0.0L;
    for (std::uint64_t i = 0; i < n; ++i)
        logNone
            += std::log1p(-static_cast<long double>(winning) / static_cast<long double>(all - i));
    return static_cast<double>(1.0L - std::exp(logNone));
}

TicketWorth ticketWorth(const std::vector<Ticket> &tickets, Lottery lottery,
    const WorthOptions &options, Progress &progress)
{
    TicketWorth worth;
    if (!lotteryFits(lottery)) {
        worth.problem = WorthProblem::LotteryOutOfRange;
        return worth;
    }
    if (tickets.empty()) {
        worth.problem = WorthProblem::NoTickets;
        return worth;
    }
    std::vector<int> numbers;
    std::uint64_t ticketNumbers = 0;
    for (Ticket ticket : tickets) {
        std::sort(ticket.begin(), ticket.end());
        if (ticket.empty() || ticket.front() < 1 || ticket.back() > lottery.largest
            || !ascendingDistinct(ticket)) {
            worth.problem = WorthProblem::TicketOutOfRange;
            return worth;
        }
        numbers.insert(numbers.end(), ticket.begin(), ticket.end());
        ticketNumbers += ticket.size();
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    if (options.pool.empty()) {
        worth.pool = numbers;
    } else {
        worth.pool = options.pool;
        if (!ascendingDistinct(worth.pool) || worth.pool.front() < 1
            || worth.pool.back() > lottery.largest) {
            worth.problem = WorthProblem::BadPool;
            return worth;
        }
        if (!std::includes(worth.pool.begin(), worth.pool.end(), numbers.begin(), numbers.end())) {
            worth.problem = WorthProblem::TicketOutsidePool;
            return worth;
        }
    }
    std::vector<int> keys = options.keys;
    std::sort(keys.begin(), keys.end());
    if (!ascendingDistinct(keys)
        || !std::includes(worth.pool.begin(), worth.pool.end(), keys.begin(), keys.end())) {
        worth.problem = WorthProblem::KeyOutsidePool;
        return worth;
    }

    worth.allDraws = detail::binomials()(lottery.largest, lottery.drawn);
    WorthCounter counter(tickets, lottery, worth.pool, detail::maskOf(worth.pool, keys), progress);
    counter.setPool(worth.pool);
    const int v = static_cast<int>(worth.pool.size());
    const bool exact
        = options.samples == 0 && exactWork(v, ticketNumbers, lottery) <= options.workLimit;
    if (exact) {
        counter.countExactly();
    } else {
        worth.method = OddsMethod::Simulated;
        // A draw moves the tickets that hold its numbers, about N / M of
        // all ticket numbers, and moves them back.
        const std::uint64_t perDraw = 2 * static_cast<std::uint64_t>(lottery.drawn) * ticketNumbers
                / static_cast<std::uint64_t>(lottery.largest)
            + static_cast<std::uint64_t>(lottery.largest);
        worth.samples = options.samples != 0
            ? options.samples
            : std::clamp(kSimulationWork / perDraw, kMinSamples, kMaxSamples);
        counter.simulate(worth.samples, options.seed);
    }
    if (counter.cancelled()) {
        worth.problem = WorthProblem::Cancelled;
        worth.pool.clear();
        return worth;
    }
    counter.finish(worth, exact);
    // Linearity: the expected count is a sum over tickets, whatever their overlaps.
    std::vector<std::uint64_t> bySize(static_cast<std::size_t>(lottery.largest) + 1, 0);
    for (const Ticket &ticket : tickets)
        ++bySize[ticket.size()];
    worth.expectedTickets.assign(static_cast<std::size_t>(lottery.drawn) + 1, 0.0);
    for (int m = 0; m <= lottery.drawn; ++m)
        for (std::size_t k = 1; k < bySize.size(); ++k)
            if (bySize[k] != 0)
                worth.expectedTickets[static_cast<std::size_t>(m)] += static_cast<double>(bySize[k])
                    * matchChance(lottery, static_cast<int>(k), m);
    for (MatchOdds &odds : worth.odds) {
        odds.expectedTickets = worth.expectedTickets[static_cast<std::size_t>(odds.matched)];
        odds.randomAtLeastOne = randomTicketsAtLeastOne(lottery, tickets.size(), odds.matched);
    }
    return worth;
}

double expectedReturn(const TicketWorth &worth, const Prizes &prizes) noexcept
{
    double kopecks = 0.0;
    for (std::size_t m = 0; m < worth.expectedTickets.size(); ++m)
        kopecks += static_cast<double>(prizes.forMatched(static_cast<int>(m)))
            * worth.expectedTickets[m];
    return kopecks;
}

} // namespace tickets
