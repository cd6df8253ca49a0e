#pragma once

// What every method of the wheel search shares: the shape of the request and
// the p-subsets a ticket meets.

#include <algorithm>
#include <bit>

#include "tickets/subsets.h"
#include "tickets/tickets.h"

namespace tickets::detail {

/// v pool numbers, tickets of k, "t если p".
struct Shape
{
    int v = 0;
    int k = 0;
    int t = 0;
    int p = 0;
};

/// Calls f for every p-subset of the pool that `ticket` meets in at least t numbers.
template<typename F> void forEachMet(const Shape &s, Mask ticket, F &&f)
{
    const Mask outside = lowBits(s.v) & ~ticket;
    for (int inside = s.t; inside <= std::min(s.p, std::popcount(ticket)); ++inside)
        forEachSubset(ticket, inside, [&](Mask a) {
            return forEachSubset(outside, s.p - inside, [&](Mask b) {
                f(a | b);
                return true;
            });
        });
}

} // namespace tickets::detail
