#include <algorithm>
#include <bit>

#include "tickets/subsets.h"
#include "tickets/ticket_worth.h"

namespace tickets {

namespace {

using detail::Mask;

bool ascendingDistinct(const std::vector<int> &numbers)
{
    return std::adjacent_find(numbers.begin(), numbers.end(), [](int a, int b) { return a >= b; })
        == numbers.end();
}

// The pool without its key numbers, or nothing when the keys are not a set
// of distinct pool numbers.
std::optional<std::vector<int>> othersOf(const std::vector<int> &pool, std::vector<int> keys)
{
    std::sort(keys.begin(), keys.end());
    if (!ascendingDistinct(pool) || !ascendingDistinct(keys)
        || !std::includes(pool.begin(), pool.end(), keys.begin(), keys.end()))
        return std::nullopt;
    std::vector<int> others;
    std::set_difference(
        pool.begin(), pool.end(), keys.begin(), keys.end(), std::back_inserter(others));
    return others;
}

// Every ticket gets the key numbers beside its own.
void addKeys(WheelResult &result, std::vector<int> keys)
{
    std::sort(keys.begin(), keys.end());
    for (Ticket &ticket : result.tickets) {
        ticket.insert(ticket.end(), keys.begin(), keys.end());
        std::sort(ticket.begin(), ticket.end());
    }
}

// "1 если p": a drawn p-subset misses the tickets only if it lies outside
// their union, so the union must leave fewer than p numbers out. Disjoint
// tickets over the first others - p + 1 numbers do it with the fewest.
std::vector<Ticket> oneIfP(const std::vector<int> &others, int places, int p)
{
    const std::size_t covered = others.size() + 1 - static_cast<std::size_t>(p);
    const auto width = static_cast<std::size_t>(places);
    std::vector<Ticket> tickets;
    for (std::size_t from = 0; from < covered; from += width) {
        // The last ticket is filled up with numbers before it.
        const std::size_t start = std::min(from, others.size() - width);
        tickets.emplace_back(others.begin() + static_cast<std::ptrdiff_t>(start),
            others.begin() + static_cast<std::ptrdiff_t>(start + width));
    }
    return tickets;
}

} // namespace

KeyProblem validateKeys(int poolSize, int keyCount, int ticketSize, Guarantee rest) noexcept
{
    if (keyCount < 0 || keyCount > ticketSize - 1)
        return KeyProblem::TooManyKeys;
    if (keyCount > poolSize)
        return KeyProblem::KeyNotInPool;
    const int others = poolSize - keyCount;
    const int places = ticketSize - keyCount;
    if (others < places)
        return KeyProblem::TooFewOthers;
    if (rest.t < 1 || rest.t > rest.p || rest.p > places || rest.p > others)
        return KeyProblem::GuaranteeOutOfRange;
    return KeyProblem::None;
}

KeyGuarantee keyGuarantee(int keyCount, Guarantee rest) noexcept
{
    return {keyCount, keyCount + rest.t, rest.p};
}

WheelResult searchKeyWheel(const std::vector<int> &pool, const std::vector<int> &keys,
    int ticketSize, Guarantee rest, const SearchOptions &options, Progress &progress)
{
    WheelResult result;
    const std::optional<std::vector<int>> others = othersOf(pool, keys);
    const int keyCount = static_cast<int>(keys.size());
    if (!others
        || validateKeys(static_cast<int>(pool.size()), keyCount, ticketSize, rest)
            != KeyProblem::None) {
        result.problem = WheelProblem::GuaranteeOutOfRange;
        return result;
    }
    const int places = ticketSize - keyCount;
    if (rest.t == 1) {
        result.tickets = oneIfP(*others, places, rest.p);
        progress.set(1, 1);
    } else {
        result = searchWheel(*others, places, rest, options, progress);
        if (result.problem != WheelProblem::None)
            return result;
    }
    addKeys(result, keys);
    return result;
}

WheelResult fullKeyWheel(const std::vector<int> &pool, const std::vector<int> &keys, int ticketSize)
{
    const std::optional<std::vector<int>> others = othersOf(pool, keys);
    const int keyCount = static_cast<int>(keys.size());
    if (!others || keyCount > ticketSize - 1) {
        WheelResult result;
        result.problem = WheelProblem::GuaranteeOutOfRange;
        return result;
    }
    WheelResult result = fullWheel(*others, ticketSize - keyCount);
    if (result.problem == WheelProblem::None)
        addKeys(result, keys);
    return result;
}

std::uint64_t keyLowerBound(int poolSize, int keyCount, int ticketSize, Guarantee rest) noexcept
{
    if (validateKeys(poolSize, keyCount, ticketSize, rest) != KeyProblem::None)
        return 0;
    const int others = poolSize - keyCount;
    const int places = ticketSize - keyCount;
    if (rest.t == 1)
        return static_cast<std::uint64_t>((others - rest.p + 1 + places - 1) / places);
    return lowerBound(others, places, rest);
}

GuaranteeCheck checkKeyGuarantee(const std::vector<int> &pool, const std::vector<int> &keys,
    const std::vector<Ticket> &tickets, KeyGuarantee guarantee, Progress &progress)
{
    const std::optional<std::vector<int>> found = othersOf(pool, keys);
    if (!found || guarantee.keys != static_cast<int>(keys.size()) || guarantee.others < 0
        || guarantee.others > static_cast<int>(found->size())
        || found->size() > static_cast<std::size_t>(detail::kMaxPoolSize))
        return {};
    const std::vector<int> &others = *found;
    const int p = guarantee.others;
    // What each ticket still needs among the other numbers once every key is drawn.
    std::vector<Mask> masks;
    std::vector<int> needs;
    for (const Ticket &ticket : tickets) {
        const auto held = std::count_if(ticket.begin(), ticket.end(),
            [&](int n) { return std::binary_search(keys.begin(), keys.end(), n); });
        const Mask mask = detail::maskOf(others, ticket);
        const int need = std::max(0, guarantee.matched - static_cast<int>(held));
        if (need <= std::popcount(mask) && need <= p) {
            masks.push_back(mask);
            needs.push_back(need);
        }
    }
    std::vector<int> sortedKeys = keys;
    std::sort(sortedKeys.begin(), sortedKeys.end());
    const auto withKeys = [&](std::vector<int> drawn) {
        drawn.insert(drawn.end(), sortedKeys.begin(), sortedKeys.end());
        std::sort(drawn.begin(), drawn.end());
        return drawn;
    };
    const std::uint64_t total = binomial(static_cast<int>(others.size()), p);
    GuaranteeCheck check;
    if (std::find(needs.begin(), needs.end(), 0) != needs.end()) {
        // A ticket holds the promised count in the key numbers alone.
        check.holds = true;
        check.subsetsChecked = total;
        progress.set(total, total);
        return check;
    }
    if (!needs.empty()
        && std::adjacent_find(needs.begin(), needs.end(), std::not_equal_to<>()) == needs.end()) {
        std::vector<Ticket> reduced;
        reduced.reserve(masks.size());
        for (const Mask mask : masks)
            reduced.push_back(detail::numbersOf(others, mask));
        check = checkGuarantee(others, reduced, {needs.front(), p}, progress);
        if (!check.counterexample.empty())
            check.counterexample = withKeys(std::move(check.counterexample));
        return check;
    }
    // Tickets that hold different numbers of keys: look at each subset.
    Mask unmet = 0;
    bool found_unmet = false;
    detail::forEachSubset(detail::lowBits(static_cast<int>(others.size())), p, [&](Mask drawn) {
        if ((check.subsetsChecked & 0xfff) == 0) {
            progress.set(check.subsetsChecked, total);
            if (progress.cancelled()) {
                check.cancelled = true;
                return false;
            }
        }
        ++check.subsetsChecked;
        for (std::size_t i = 0; i < masks.size(); ++i)
            if (std::popcount(masks[i] & drawn) >= needs[i])
                return true;
        unmet = drawn;
        found_unmet = true;
        return false;
    });
    progress.set(check.subsetsChecked, total);
    check.holds = !check.cancelled && !found_unmet;
    if (found_unmet)
        check.counterexample = withKeys(detail::numbersOf(others, unmet));
    return check;
}

} // namespace tickets
