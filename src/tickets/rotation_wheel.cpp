#include "tickets/rotation_wheel.h"

#include <algorithm>
#include <bit>
#include <random>
#include <utility>

#include "tickets/best_swap.h"

namespace tickets::detail {

namespace {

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
            Mask image = unrank(r, s.t);
            for (int j = 0; j < length; ++j, image = turned(image)) {
                const std::uint64_t e = rank(image);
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
        std::size_t orbits, std::uint64_t workLimit, std::uint64_t &work, Stop &stop)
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
        const Mask all = lowBits(m_s.v);
        while (m_first.size() < orbits) {
            Mask ticket = 0;
            while (std::popcount(ticket) < m_s.k)
                ticket |= Mask {1} << (m_random() % static_cast<std::uint64_t>(m_s.v));
            m_first.push_back(ticket & all);
        }
        for (const Mask ticket : m_first)
            forEachSubset(ticket, m_s.t, [&](Mask a) {
                increment(orbit(a));
                return true;
            });
        const std::uint64_t start = work;
        while (!m_unmet.empty()) {
            if (work - start >= workLimit || ((++m_steps & 0x3f) == 0 && stop())) {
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
    std::int32_t orbit(Mask subset) const { return m_orbitOf[rank(subset)]; }

    // Takes an orbit no ticket meets yet and makes the best swap (by the
    // weights of the orbits it loses and gains) that lets some first ticket
    // hold one of its t-subsets, as the search over single tickets does.
    void step(std::uint64_t &work)
    {
        if (m_first.empty() || m_unmet.empty()) {
            work += kStepWork;
            return;
        }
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
            if (outs == 0 || ins == 0)
                return;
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
        forEachSubset(ticket & ~outBit, m_s.t - 1, [&](Mask a) {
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
        // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): i indexes a first ticket
        forEachSubset(kept, m_s.t - 1, [&](Mask a) {
            decrement(orbit(a | outBit));
            return true;
        });
        forEachSubset(kept, m_s.t - 1, [&](Mask a) {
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
constexpr int kMinCycle = 5; ///< shorter cycles leave the problem nearly as large
constexpr std::uint64_t kOrbitTries = 4; ///< one orbit count may take this share of its budget
// Cycles and fixed numbers, the likeliest first: two cycles leave the search
// more freedom than one, a fixed number or two lets the cycles' length fit.
constexpr std::pair<int, int> kSymmetries[]
    = {{2, 2}, {1, 1}, {2, 0}, {1, 0}, {2, 1}, {1, 2}, {3, 0}, {3, 1}, {3, 2}};

} // namespace

std::vector<Mask> rotationWheel(const Shape &s, std::size_t bound, std::uint64_t budget,
    std::uint64_t seed, SearchProgress &progress, std::uint64_t &work, std::uint64_t done,
    std::uint64_t total)
{
    std::vector<Mask> best;
    const std::uint64_t start = work;
    const auto stop = [&] {
        progress.work(WheelPhase::Constructing, done + work - start, total);
        return progress.stop();
    };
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

bool rotationFits(const Shape &s)
{
    return s.t == s.p && s.v > kMinSymmetricPool && binomial(s.v, s.t) <= kMaxOrbitSubsets;
}

} // namespace tickets::detail
