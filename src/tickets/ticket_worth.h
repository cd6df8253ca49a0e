#pragma once

// What a set of tickets is worth in a lottery of N numbers drawn from 1..M:
// the win table over their pool, the chance of each match count over all
// draws (and the same for tickets chosen at random), cost and expected
// return, wheels with key numbers, and the ticket check's counts per draw.
// Values only; the windows word them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tickets/tickets.h"

namespace tickets {

/// A lottery as the odds see it: `drawn` (N) numbers out of 1..`largest` (M).
struct Lottery
{
    int largest = 0;
    int drawn = 0;
};

/// Lotteries of up to this many numbers (every one of the program's) are
/// understood; a larger M is refused.
inline constexpr int kMaxLargestNumber = 64;

// ---- money -------------------------------------------------------------------

/// Money in kopecks (100 to the ruble), exact; what a player enters lies in
/// 0..kMaxKopecks.
using Kopecks = std::int64_t;

/// 10^9 ₽, the most a price or a prize may be.
inline constexpr Kopecks kMaxKopecks = 100'000'000'000;

/// Why a typed sum of money was refused; the window words it.
enum class MoneyProblem {
    None,
    Empty, ///< nothing but blanks
    NotANumber, ///< not digits with at most one decimal comma or point and two decimals
    Negative, ///< a minus sign in front
    TooLarge, ///< over kMaxKopecks
};

struct MoneyInput
{
    MoneyProblem problem = MoneyProblem::None;
    Kopecks value = 0; ///< 0 unless problem is None
};

/// Reads rubles as a player types them (UTF-8): "150", "150,5", "1 000.25",
/// "2 500 ₽"; blanks and no-break spaces between digit groups are passed over.
MoneyInput parseRubles(std::string_view utf8);

/// The player's figures for one lottery: the price of a ticket and, where
/// entered, the prize for a ticket that matches exactly m numbers.
struct Prizes
{
    Kopecks price = 0;
    std::vector<std::optional<Kopecks>> prize; ///< index m; missing or empty: not entered
    /// Whether a prize is entered for any match count.
    bool any() const noexcept;
    /// The prize for m matched numbers, 0 where none is entered.
    Kopecks forMatched(int m) const noexcept;
};

/// n tickets at `price`; empty when the product leaves the range of Kopecks.
std::optional<Kopecks> totalCost(std::uint64_t tickets, Kopecks price) noexcept;

// ---- odds and the win table --------------------------------------------------

/// Past this much work (see exactWork; about a second of one core) the odds
/// are simulated, not counted.
/// Every wheel of up to 1,000 tickets from a pool of up to 30 numbers fits.
inline constexpr std::uint64_t kExactWorkLimit = 600'000'000;

/// The work of counting exactly: the subsets of the pool of up to N numbers,
/// each costing the ticket numbers per pool number plus N.
std::uint64_t exactWork(int poolSize, std::uint64_t ticketNumbers, Lottery lottery) noexcept;

enum class WorthProblem {
    None,
    LotteryOutOfRange, ///< not 1 <= N <= M <= kMaxLargestNumber
    NoTickets,
    TicketOutOfRange, ///< a ticket number outside 1..M, repeated, or an empty ticket
    TicketOutsidePool, ///< a ticket number that is not in the pool given
    KeyOutsidePool, ///< a key number that is not in the pool, or one given twice
    BadPool, ///< the pool is not ascending and distinct, or has a number outside 1..M
    Cancelled,
};

enum class OddsMethod {
    Exact, ///< counted over every draw and every subset of the pool
    Simulated, ///< from `samples` seeded random draws, with 95 % intervals
};

/// For m matched numbers (2..N).
struct MatchOdds
{
    int matched = 0;
    /// The chance that at least one ticket matches m numbers or more in a draw.
    double atLeastOne = 0.0;
    double low = 0.0; ///< its 95 % interval; both equal atLeastOne when exact
    double high = 0.0;
    /// Exact: the draws (of all C(M, N)) where it happens; simulated: the sampled ones.
    std::uint64_t draws = 0;
    /// Expected number of tickets matching exactly m in a draw; always exact,
    /// and the same for any tickets of the same sizes.
    double expectedTickets = 0.0;
    /// The chance that at least one of n different tickets of N numbers,
    /// chosen at random from all C(M, N), matches m or more; exact.
    double randomAtLeastOne = 0.0;
};

/// For m matched numbers: how many tickets match exactly m, over the draws
/// of one row of the win table.
struct MatchSpread
{
    int matched = 0;
    std::uint64_t least = 0;
    double average = 0.0;
    std::uint64_t greatest = 0;
};

/// One row of the win table: the draws in which exactly `keysDrawn` of the
/// key numbers and `othersDrawn` of the other pool numbers are drawn (without
/// key numbers keysDrawn is 0 and othersDrawn is the p of "t если p").
/// The row a guarantee names is keysDrawn == key count, othersDrawn == p.
struct WinTableRow
{
    int keysDrawn = 0;
    int othersDrawn = 0;
    /// The chance that a draw falls in this row (hypergeometric over M and N).
    double chance = 0.0;
    /// Exact: the subsets of the pool of this shape, each looked at;
    /// simulated: the sampled draws that fell here (0: no figures below).
    std::uint64_t subsets = 0;
    int leastBest = 0; ///< the least best match of the tickets over those subsets
    int typicalBest = 0; ///< the most frequent best match (the smaller of equals)
    int greatestBest = 0;
    std::vector<std::uint64_t> bestCounts; ///< index b = 0..N: subsets whose best match is b
    std::vector<MatchSpread> matching; ///< m = 2..N
};

struct WorthOptions
{
    std::vector<int> pool; ///< ascending; empty: the union of the tickets' numbers
    std::vector<int> keys; ///< key numbers (in the pool); empty for a plain wheel
    std::uint64_t workLimit = kExactWorkLimit; ///< past it, simulate
    std::uint64_t seed = 1; ///< the simulation's; the same seed gives the same figures
    std::uint64_t samples = 0; ///< simulated draws; 0: as many as about a second allows
};

struct TicketWorth
{
    WorthProblem problem = WorthProblem::None;
    OddsMethod method = OddsMethod::Exact;
    std::uint64_t allDraws = 0; ///< C(M, N)
    std::uint64_t samples = 0; ///< simulated draws, 0 when exact
    std::vector<int> pool; ///< the pool the table is over
    std::vector<MatchOdds> odds; ///< m = 2..N
    /// Index m = 0..N: expected tickets matching exactly m in a draw; exact.
    std::vector<double> expectedTickets;
    std::vector<WinTableRow> winTable; ///< by keysDrawn, then othersDrawn, both ascending
};

/// The win table and the odds of `tickets` in `lottery`, exact where the
/// work fits options.workLimit, simulated beyond it. Watches
/// `progress.cancelled()` and reports how far it is.
TicketWorth ticketWorth(const std::vector<Ticket> &tickets, Lottery lottery,
    const WorthOptions &options, Progress &progress);

/// The chance that a ticket of `ticketSize` numbers matches exactly m in a draw.
double matchChance(Lottery lottery, int ticketSize, int m) noexcept;

/// The chance that at least one of n different tickets of N numbers chosen at
/// random from all C(M, N) matches m or more: 1 - C(T - A, n) / C(T, n), with
/// T = C(M, N) and A the tickets that match a given draw in m or more.
double randomTicketsAtLeastOne(Lottery lottery, std::uint64_t n, int m) noexcept;

/// Expected prizes per draw in kopecks (prize per match count times the
/// expected tickets matching it), exact up to a double's rounding.
double expectedReturn(const TicketWorth &worth, const Prizes &prizes) noexcept;

// ---- key numbers -------------------------------------------------------------

/// Why a key-number wheel cannot be made; the window words it.
enum class KeyProblem {
    None,
    TooManyKeys, ///< more than ticketSize - 1 key numbers
    KeyNotInPool, ///< a key number not in the pool, or given twice
    TooFewOthers, ///< fewer other pool numbers than the places left on a ticket
    GuaranteeOutOfRange, ///< not 1 <= t <= p <= places left, or p past the other numbers
};

/// What a key wheel promises: when all `keys` key numbers and `others` of
/// the other pool numbers are drawn, some ticket holds at least `matched`
/// drawn numbers.
struct KeyGuarantee
{
    int keys = 0;
    int matched = 0;
    int others = 0;
    friend bool operator==(const KeyGuarantee &, const KeyGuarantee &) = default;
};

/// Checks a request before any work. `rest` is "t если p" for the other
/// numbers on the places the key numbers leave.
KeyProblem validateKeys(int poolSize, int keyCount, int ticketSize, Guarantee rest) noexcept;

/// The promise of a key wheel: {keys, keys + rest.t, rest.p}.
KeyGuarantee keyGuarantee(int keyCount, Guarantee rest) noexcept;

/// Tickets that each hold every key number, the other pool numbers wheeled on
/// the remaining places with `rest` (by searchWheel; t == 1 is laid out
/// directly). Refusals come as WheelProblem: GuaranteeOutOfRange for any
/// KeyProblem (ask validateKeys which).
WheelResult searchKeyWheel(const std::vector<int> &pool, const std::vector<int> &keys,
    int ticketSize, Guarantee rest, const SearchOptions &options, Progress &progress);

/// Every ticket of the other numbers on the remaining places, each with the
/// key numbers; refused past kMaxFullWheelTickets.
WheelResult fullKeyWheel(
    const std::vector<int> &pool, const std::vector<int> &keys, int ticketSize);

/// A proven lower bound for a key wheel (lowerBound on the other numbers;
/// exact for t == 1).
std::uint64_t keyLowerBound(int poolSize, int keyCount, int ticketSize, Guarantee rest) noexcept;

/// Looks at every `others`-subset of the non-key pool numbers, drawn with
/// all key numbers, and tells whether some ticket holds `matched` of them.
/// A counterexample lists the key numbers and the others drawn.
GuaranteeCheck checkKeyGuarantee(const std::vector<int> &pool, const std::vector<int> &keys,
    const std::vector<Ticket> &tickets, KeyGuarantee guarantee, Progress &progress);

// ---- the ticket check per draw -----------------------------------------------

inline constexpr std::size_t kNoDetail = static_cast<std::size_t>(-1);

/// Tickets against many draws, counted per draw and match count; the ticket
/// detail is kept for one draw only, so memory stays (ticket size + 1) * 4
/// bytes per draw whatever the tickets.
struct TicketTally
{
    int ticketSize = 0;
    std::size_t draws = 0; ///< draws counted (fewer when cancelled)
    /// counts[d * (ticketSize + 1) + m]: tickets that matched exactly m in draw d.
    std::vector<std::uint32_t> counts;
    std::vector<MatchSummary> summary; ///< from ticketSize down to 2
    std::size_t detailDraw = kNoDetail;
    std::vector<TicketHit> detail; ///< every ticket against detailDraw, in ticket order
    bool cancelled = false;
    /// Tickets that matched exactly m in draw d.
    std::uint32_t tickets(std::size_t draw, int m) const noexcept;
};

/// Checks every ticket against every draw; `drawAt(d)` gives the numbers of
/// draw d (any order). Time grows with tickets times draws.
TicketTally tallyTickets(const std::vector<Ticket> &tickets, std::size_t drawCount,
    const std::function<std::span<const int>(std::size_t)> &drawAt, int ticketSize,
    std::size_t detailDraw, Progress &progress);

/// The same over draws held as number lists.
TicketTally tallyTickets(const std::vector<Ticket> &tickets,
    const std::vector<std::vector<int>> &draws, int ticketSize, std::size_t detailDraw,
    Progress &progress);

/// What the tickets won in draw d at the prizes entered; empty past the
/// range of Kopecks.
std::optional<Kopecks> drawWinnings(
    const TicketTally &tally, std::size_t draw, const Prizes &prizes) noexcept;

/// Won and spent over all counted draws; each empty past the range of Kopecks.
struct MoneyOverDraws
{
    std::optional<Kopecks> won;
    std::optional<Kopecks> spent;
};

MoneyOverDraws moneyOverDraws(
    const TicketTally &tally, std::uint64_t ticketCount, const Prizes &prizes) noexcept;

} // namespace tickets
