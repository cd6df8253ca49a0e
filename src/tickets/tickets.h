#pragma once

// Tickets: turning a pool of numbers into lottery tickets with a stated
// guarantee (a wheel, a covering design), and checking tickets against
// draws. Plain C++ on numbers; nothing here knows of windows or journals.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tickets {

/// One ticket: distinct numbers in ascending order.
using Ticket = std::vector<int>;

/// "t если p": whenever p of the drawn numbers lie in the pool, at least one
/// ticket holds t of them. t == p is the classic covering C(v, k, t).
struct Guarantee
{
    int t = 0;
    int p = 0;
    friend bool operator==(const Guarantee &, const Guarantee &) = default;
};

/// Progress of one long piece of work, shared between the thread that does it
/// and the window that shows it; `cancel()` may be called from any thread.
/// Work done in phases reports one count from 0 to its total over all of
/// them; the phase only names the stage it is at.
class Progress
{
public:
    void set(std::uint64_t done, std::uint64_t total) noexcept
    {
        m_total.store(total, std::memory_order_relaxed);
        m_done.store(done, std::memory_order_relaxed);
    }
    std::uint64_t done() const noexcept { return m_done.load(std::memory_order_relaxed); }
    std::uint64_t total() const noexcept { return m_total.load(std::memory_order_relaxed); }
    /// The stage the work is at, 0 <= phase < phases (for a wheel, a `WheelPhase`).
    void setPhase(int phase, int phases) noexcept
    {
        m_phases.store(phases, std::memory_order_relaxed);
        m_phase.store(phase, std::memory_order_relaxed);
    }
    int phase() const noexcept { return m_phase.load(std::memory_order_relaxed); }
    int phases() const noexcept { return m_phases.load(std::memory_order_relaxed); }
    void cancel() noexcept { m_cancelled.store(true, std::memory_order_relaxed); }
    bool cancelled() const noexcept { return m_cancelled.load(std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> m_done {0};
    std::atomic<std::uint64_t> m_total {0};
    std::atomic<int> m_phase {0};
    std::atomic<int> m_phases {1};
    std::atomic<bool> m_cancelled {false};
};

// ---- wheels -----------------------------------------------------------------

/// Why a wheel cannot be made; the window words it.
enum class WheelProblem {
    None,
    PoolSmallerThanTicket, ///< fewer numbers in the pool than on a ticket
    GuaranteeOutOfRange, ///< not 2 <= t <= p <= ticket size, or p > pool size
    TooManyTickets, ///< the full wheel would have more than kMaxFullWheelTickets, or the
                    ///< lower bound of a searched wheel is past it (a pool of more than
                    ///< 64 numbers is also refused so)
    Cancelled,
};

/// The stages of making a wheel, in the order they come; `searchWheel` goes
/// through the first three (skipping those a case does not need) and
/// `checkGuarantee` is the last.
enum class WheelPhase {
    Greedy, ///< a first wheel, ticket by ticket
    Constructing, ///< wheels built from symmetries of the pool and from larger designs
    Shrinking, ///< tickets dropped one by one and the wheel repaired by local search
    Checking, ///< every p numbers of the pool looked at against the tickets
};
inline constexpr int kWheelPhases = 4;

/// The full wheel (every ticket of the pool) is refused past this count.
inline constexpr std::uint64_t kMaxFullWheelTickets = 100'000;

/// C(n, k), saturated at UINT64_MAX.
std::uint64_t binomial(int n, int k) noexcept;

/// Checks a request before any work: pool of distinct numbers, its size v,
/// ticket size k and the guarantee.
WheelProblem validate(int poolSize, int ticketSize, Guarantee guarantee) noexcept;

/// How the search may spend its time. The same request and options give the
/// same tickets (the seed is fixed; the time limit only stops improving
/// early, which a window uses, never the benchmark's figures).
struct SearchOptions
{
    std::uint64_t seed = 1;
    /// Stop improving after this long and keep the best so far (the result
    /// then says `stoppedEarly`); answered within a step of the search.
    double secondsLimit = 10.0;
    /// At most this much search work (0: the budget the case's size calls for,
    /// about 8 s of one core of this decade; the greedy start of the largest
    /// lotto designs adds a few). A smaller figure gives a quicker, larger
    /// wheel, the same one every time.
    std::uint64_t workLimit = 0;
};

struct WheelResult
{
    WheelProblem problem = WheelProblem::None;
    std::vector<Ticket>
        tickets; ///< numbers of the pool, each ticket ascending, tickets in a fixed order
    /// The time limit ended the improving before the work budget was spent: the
    /// tickets then depend on the machine's speed (a window says so).
    bool stoppedEarly = false;
};

/// A small set of tickets of `ticketSize` numbers from `pool` (ascending,
/// distinct; otherwise GuaranteeOutOfRange) that keeps `guarantee`.
/// Deterministic; watches `progress.cancelled()` and reports how far it is.
WheelResult searchWheel(const std::vector<int> &pool, int ticketSize, Guarantee guarantee,
    const SearchOptions &options, Progress &progress);

/// Every ticket of the pool, in lexicographic order; refused past
/// kMaxFullWheelTickets.
WheelResult fullWheel(const std::vector<int> &pool, int ticketSize);

// ---- the guarantee and its bound ---------------------------------------------

struct GuaranteeCheck
{
    bool holds = false;
    bool cancelled = false;
    std::uint64_t subsetsChecked = 0; ///< p-subsets of the pool looked at
    std::vector<int> counterexample; ///< a p-subset no ticket meets in t numbers, if any
};

/// Looks at every p-subset of `pool` and tells whether some ticket holds t of
/// its numbers; reports WheelPhase::Checking as its phase.
GuaranteeCheck checkGuarantee(const std::vector<int> &pool, const std::vector<Ticket> &tickets,
    Guarantee guarantee, Progress &progress);

/// A proven lower bound on the number of tickets for v pool numbers, tickets
/// of k and `guarantee`: the Schönheim bound for t == p; for p > t the
/// counting bound (all p-subsets over those one ticket meets in t numbers),
/// weaker than the best published bounds for lotto designs. 0 for a
/// guarantee that cannot be asked.
std::uint64_t lowerBound(int v, int k, Guarantee guarantee) noexcept;

// ---- tickets from a file ------------------------------------------------------

enum class TicketLineProblem {
    WrongCount, ///< not `ticketSize` numbers
    OutOfRange, ///< a number outside 1..largestNumber
    Repeated, ///< a number twice on one ticket
    NotANumber, ///< a field that is not a number
};

struct SkippedTicketLine
{
    std::size_t line = 0; ///< 1-based
    TicketLineProblem problem;
    std::string
        field; ///< the offending field in UTF-8 (whatever the file's encoding), cut to 40 bytes
    int count = 0; ///< numbers found, for WrongCount
};

enum class TicketFileProblem {
    None,
    TooLarge, ///< more bytes or lines than a ticket file can sensibly hold
    NotText, ///< binary data or an unsupported encoding
    NoTickets, ///< not one usable line
};

struct TicketFile
{
    TicketFileProblem problem = TicketFileProblem::None;
    std::vector<Ticket> tickets;
    std::vector<SkippedTicketLine> skipped;
};

inline constexpr std::size_t kMaxTicketLines = 100'000;
inline constexpr std::size_t kMaxTicketFileBytes = std::size_t {16} * 1024 * 1024;

/// Reads one ticket per line, numbers separated by commas, semicolons, TABs or
/// blanks; UTF-8 (with or without BOM) or Windows-1251; empty lines passed over.
TicketFile readTickets(std::string_view bytes, int ticketSize, int largestNumber);

// ---- tickets against draws ----------------------------------------------------

/// One ticket against one draw: the ticket's numbers that were drawn.
struct TicketHit
{
    std::size_t ticket = 0;
    std::size_t draw = 0;
    std::vector<int> caught; ///< ascending
};

/// Per match count m (from the ticket size down to 2): how many ticket-draw
/// pairs caught exactly m numbers, how many tickets did at least once, in
/// how many draws it happened.
struct MatchSummary
{
    int matched = 0;
    std::uint64_t pairs = 0;
    std::uint64_t tickets = 0;
    std::uint64_t draws = 0;
};

struct TicketCheck
{
    std::vector<TicketHit> hits; ///< pairs with at least 2 numbers caught, by draw then ticket
    std::vector<MatchSummary> summary; ///< from ticketSize down to 2
    bool cancelled = false;
};

/// Checks every ticket against every draw (draws given as their numbers),
/// keeping every pair of 2 or more: for a few draws; tallyTickets keeps
/// counts per draw instead, for any number of draws.
TicketCheck checkTickets(const std::vector<Ticket> &tickets,
    const std::vector<std::vector<int>> &draws, int ticketSize, Progress &progress);

} // namespace tickets
