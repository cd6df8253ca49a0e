#include <algorithm>
#include <bit>

#include "tickets/subsets.h"
#include "tickets/tickets.h"

namespace tickets {

namespace {

using detail::Mask;

// Walks the p-subsets of the pool as a tree of growing prefixes. Under a
// prefix that some ticket already meets in t numbers every completion is
// met, so the whole branch is counted at once; tickets that can no longer
// reach t numbers under a prefix are dropped from its branch.
class Checker
{
public:
    Checker(int v, std::vector<Mask> tickets, Guarantee guarantee, Progress &progress)
        : m_v(v)
        , m_t(guarantee.t)
        , m_p(guarantee.p)
        , m_tickets(std::move(tickets))
        , m_progress(progress)
        , m_candidates(static_cast<std::size_t>(m_p) + 1)
    { }

    GuaranteeCheck run()
    {
        GuaranteeCheck check;
        m_total = binomial(m_v, m_p);
        std::vector<int> &all = m_candidates[0];
        for (std::size_t i = 0; i < m_tickets.size(); ++i)
            all.push_back(static_cast<int>(i));
        const bool holds = walk(0, 0, 0);
        check.holds = holds && !m_cancelled;
        check.cancelled = m_cancelled;
        check.subsetsChecked = m_checked;
        m_progress.set(m_checked, m_total);
        return check;
    }

    Mask counterexample() const { return m_counterexampleMask; }

private:
    // `prefix` has `depth` elements, all below `start`; its candidates are
    // m_candidates[depth]. Returns false at the first p-subset no ticket meets.
    bool walk(Mask prefix, int depth, int start)
    {
        const std::uint64_t completions = detail::binomials()(m_v - start, m_p - depth);
        const Mask rest = ~detail::lowBits(start) & detail::lowBits(m_v);
        const std::vector<int> &candidates = m_candidates[static_cast<std::size_t>(depth)];
        for (const int i : candidates) {
            if (std::popcount(prefix & m_tickets[static_cast<std::size_t>(i)]) >= m_t) {
                m_checked += completions;
                return true;
            }
        }
        if (depth == m_p || candidates.empty()) {
            // Not one ticket can meet any completion in t numbers.
            m_counterexampleMask = prefix;
            int missing = m_p - depth;
            for (int e = start; missing > 0; ++e, --missing)
                m_counterexampleMask |= Mask {1} << e;
            ++m_checked;
            return false;
        }
        if ((m_nodes++ & 0xfff) == 0) {
            m_progress.set(m_checked, m_total);
            if (m_progress.cancelled()) {
                m_cancelled = true;
                return false;
            }
        }
        for (int e = start; e <= m_v - (m_p - depth); ++e) {
            const Mask grown = prefix | (Mask {1} << e);
            const Mask after = rest & ~detail::lowBits(e + 1);
            const int needAfter = m_p - depth - 1;
            std::vector<int> &keep = m_candidates[static_cast<std::size_t>(depth) + 1];
            keep.clear();
            for (const int i : candidates) {
                const Mask ticket = m_tickets[static_cast<std::size_t>(i)];
                const int have = std::popcount(grown & ticket);
                if (have + std::min(needAfter, std::popcount(after & ticket)) >= m_t)
                    keep.push_back(i);
            }
            if (!walk(grown, depth + 1, e + 1))
                return false;
        }
        return true;
    }

    int m_v;
    int m_t;
    int m_p;
    std::vector<Mask> m_tickets;
    Progress &m_progress;
    std::vector<std::vector<int>> m_candidates;
    std::uint64_t m_total = 0;
    std::uint64_t m_checked = 0;
    std::uint64_t m_nodes = 0;
    bool m_cancelled = false;
    Mask m_counterexampleMask = 0;
};

} // namespace

GuaranteeCheck checkGuarantee(const std::vector<int> &pool, const std::vector<Ticket> &tickets,
    Guarantee guarantee, Progress &progress)
{
    const int v = static_cast<int>(pool.size());
    if (guarantee.t < 1 || guarantee.t > guarantee.p || guarantee.p > v || v > detail::kMaxPoolSize
        || !std::is_sorted(pool.begin(), pool.end())
        || std::adjacent_find(pool.begin(), pool.end()) != pool.end())
        return {};
    std::vector<Mask> masks;
    masks.reserve(tickets.size());
    for (const Ticket &ticket : tickets) {
        // Numbers outside the pool never meet a drawn pool number.
        const Mask mask = detail::maskOf(pool, ticket);
        if (std::popcount(mask) >= guarantee.t)
            masks.push_back(mask);
    }
    progress.setPhase(static_cast<int>(WheelPhase::Checking), kWheelPhases);
    Checker checker(v, std::move(masks), guarantee, progress);
    GuaranteeCheck check = checker.run();
    if (!check.holds && !check.cancelled)
        check.counterexample = detail::numbersOf(pool, checker.counterexample());
    return check;
}

} // namespace tickets
