#pragma once

// The local search of the covering literature: a fixed number of tickets,
// the cost is the (weighted) number of p-subsets no ticket meets, a move
// swaps one number of one ticket. Each step takes an unmet subset S and
// makes the best swap that lets a ticket meet it (among the tickets that
// hold t-1 of its numbers), except one that undoes a recent swap. Subsets
// that stay unmet weigh more at every step, which pushes the search off the
// plateaus where plain annealing wanders. Every count is updated from the
// subsets a swap changes, never recomputed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "tickets/search_shape.h"

namespace tickets::detail {

class LocalSearch
{
public:
    LocalSearch(const Shape &shape, std::uint64_t seed);

    void add(Mask ticket);
    void removeAt(std::size_t i);

    std::size_t unmet() const { return m_unmet.size(); }
    const std::vector<Mask> &tickets() const { return m_tickets; }

    /// Tickets looked at and subsets ranked so far: the search's clock.
    std::uint64_t work() const { return m_work; }

    /// The ticket whose loss leaves the fewest subsets unmet (ties at random).
    std::size_t leastNeeded();

    /// One swap, not undoing one of the last `tenure` steps; nothing happens
    /// when every subset is met.
    void step(std::uint64_t tenure);

private:
    /// Every choice of r of n positions, r positions each.
    struct Combinations
    {
        int r = 0;
        std::vector<std::uint8_t> positions;
        std::size_t size() const
        {
            return r == 0 ? 0 : positions.size() / static_cast<std::size_t>(r);
        }
        const std::uint8_t *operator[](std::size_t i) const
        {
            return positions.data() + i * static_cast<std::size_t>(r);
        }
    };

    int overlaps(Mask target);
    template<typename F>
    void coveringMoves(std::size_t i, Mask target, std::uint64_t tenure, F &consider);
    static Combinations combinations(int n, int r);
    static std::size_t subsetsOf(Mask set, const Combinations &combos, std::vector<Mask> &out);
    std::int64_t weightOf(
        std::size_t keptSubsets, std::size_t outsideSubsets, Mask with, std::uint32_t count) const;
    template<typename F> void forEachChanged(Mask kept, int from, int to, F &&f) const;
    void swap(std::size_t i, int out, int in);
    void increment(std::uint64_t e);
    void decrement(std::uint64_t e);

    Shape m_s;
    Mask m_all;
    std::vector<Mask> m_tickets;
    std::vector<int> m_lastOut; ///< per ticket: the number its last swap took out
    std::vector<std::uint64_t> m_lastOutStep;
    std::vector<std::uint32_t> m_count;
    std::vector<std::uint32_t> m_weight;
    std::vector<std::int32_t> m_where;
    std::vector<std::uint32_t> m_unmet;
    Combinations m_keptCombos;
    Combinations m_outsideCombos;
    Combinations m_ticketCombos;
    Combinations m_ticketSmallerCombos;
    std::array<std::array<std::uint64_t, 64>, 65> m_c {}; ///< m_c[i][e] = C(e, i)
    std::vector<Mask> m_kept;
    std::vector<std::uint8_t> m_overlap;
    std::vector<Mask> m_outside;
    std::uint64_t m_steps = 0;
    std::uint64_t m_work = 0;
    std::mt19937_64 m_random;
};

} // namespace tickets::detail
