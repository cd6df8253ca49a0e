// What tickets are worth, timed on one core: the win table and the odds of
// the largest wheels the wheel window makes exactly (pools of up to 30
// numbers, up to 1,000 tickets), a ticket file whose pool is the whole
// lottery (simulated), and the ticket check of 100,000 tickets against
// 10,000 draws with its peak memory beyond the tickets and the draws.
//
// The exact count's work depends only on the pool's size, the tickets'
// count and size and N, not on which tickets they are, so random distinct
// tickets of the pool stand for every wheel of that size; real wheels
// searched by the program are timed beside them.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "tickets/ticket_worth.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point started)
{
    return std::chrono::duration<double>(Clock::now() - started).count();
}

// Resident memory in kB: now (VmRSS) or at its peak since the last reset (VmHWM).
long memoryKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// Makes the next VmHWM the peak from here on (Linux 4.0 and later), after
// giving back what earlier rows freed, so that each row's peak is its own.
void resetPeak()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::vector<tickets::Ticket> randomTickets(
    const std::vector<int> &pool, int size, std::size_t count, std::mt19937_64 &random)
{
    std::set<tickets::Ticket> chosen;
    std::vector<int> numbers = pool;
    while (chosen.size() < count) {
        std::shuffle(numbers.begin(), numbers.end(), random);
        tickets::Ticket ticket(numbers.begin(), numbers.begin() + size);
        std::sort(ticket.begin(), ticket.end());
        chosen.insert(ticket);
    }
    return {chosen.begin(), chosen.end()};
}

void timeWorth(const char *what, const std::vector<tickets::Ticket> &wheel,
    tickets::Lottery lottery, const tickets::WorthOptions &options, double &worst)
{
    tickets::Progress progress;
    const auto started = Clock::now();
    const tickets::TicketWorth worth = tickets::ticketWorth(wheel, lottery, options, progress);
    const double seconds = secondsSince(started);
    std::uint64_t ticketNumbers = 0;
    for (const tickets::Ticket &ticket : wheel)
        ticketNumbers += ticket.size();
    const bool exact = worth.method == tickets::OddsMethod::Exact;
    if (exact && wheel.size() <= 1'000)
        worst = std::max(worst, seconds);
    std::printf("%-36s %2d из %-3d %5zu %8zu %14llu %10s %8.3f  P(>=%d) = %.6f\n", what,
        lottery.drawn, lottery.largest, worth.pool.size(), wheel.size(),
        static_cast<unsigned long long>(
            tickets::exactWork(static_cast<int>(worth.pool.size()), ticketNumbers, lottery)),
        exact ? "exact" : "simulated", seconds, worth.odds.back().matched - 1,
        worth.odds[worth.odds.size() - 2].atLeastOne);
}

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::mt19937_64 random(1);
    const tickets::Lottery lotteries[] = {{36, 5}, {45, 6}, {49, 6}, {56, 6}};

    std::printf("Win table and odds (work limit %llu)\n\n",
        static_cast<unsigned long long>(tickets::kExactWorkLimit));
    std::printf("%-36s %9s %5s %8s %14s %10s %8s\n", "tickets", "lottery", "pool", "tickets",
        "work", "method", "seconds");
    double worst = 0;
    for (const tickets::Lottery lottery : lotteries) {
        for (const int v : {20, 25, 30}) {
            std::vector<int> pool(static_cast<std::size_t>(v));
            std::iota(pool.begin(), pool.end(), 1);
            for (const std::size_t count : {std::size_t {100}, std::size_t {1'000}}) {
                const auto wheel = randomTickets(pool, lottery.drawn, count, random);
                timeWorth("random tickets of the pool", wheel, lottery, {}, worst);
            }
        }
        // Real wheels of a 30-number pool, and one with two key numbers.
        std::vector<int> pool(30);
        std::iota(pool.begin(), pool.end(), 1);
        for (const tickets::Guarantee g : {tickets::Guarantee {3, 3}, tickets::Guarantee {3, 5}}) {
            tickets::Progress progress;
            const tickets::WheelResult wheel
                = tickets::searchWheel(pool, lottery.drawn, g, {}, progress);
            char what[64];
            if (g.t == g.p)
                std::snprintf(what, sizeof what, "wheel C(30,%d,%d)", lottery.drawn, g.t);
            else
                std::snprintf(what, sizeof what, "wheel L(30,%d,%d,%d)", lottery.drawn, g.p, g.t);
            if (wheel.tickets.size() <= 1'000)
                timeWorth(what, wheel.tickets, lottery, {}, worst);
        }
        {
            tickets::Progress progress;
            const std::vector<int> keys = {1, 2};
            const tickets::WheelResult wheel
                = tickets::searchKeyWheel(pool, keys, lottery.drawn, {2, 3}, {}, progress);
            tickets::WorthOptions options;
            options.pool = pool;
            options.keys = keys;
            char what[64];
            std::snprintf(what, sizeof what, "2 keys + L(28,%d,3,2)", lottery.drawn - 2);
            timeWorth(what, wheel.tickets, lottery, options, worst);
        }
        // Near the work limit, still counted exactly.
        timeWorth("3,000 random tickets of the pool",
            randomTickets(pool, lottery.drawn, 3'000, random), lottery, {}, worst);
        // A ticket file whose pool is the whole lottery: past the limit.
        std::vector<int> all(static_cast<std::size_t>(lottery.largest));
        std::iota(all.begin(), all.end(), 1);
        const auto file = randomTickets(all, lottery.drawn, 100'000, random);
        timeWorth("100,000 tickets of the whole lottery", file, lottery, {}, worst);
    }
    std::printf("\nslowest exact count: %.3f s (goal: every wheel of up to 1,000 tickets from "
                "30 numbers in at most 1 s)\n\n",
        worst);

    // The ticket check: time grows with tickets x draws, memory with draws.
    std::printf("Ticket check, 6 из 45\n\n%8s %8s %10s %12s %14s\n", "tickets", "draws", "seconds",
        "ns per pair", "peak MB added");
    std::vector<int> all(45);
    std::iota(all.begin(), all.end(), 1);
    const auto many = randomTickets(all, 6, 100'000, random);
    std::vector<std::vector<int>> draws;
    for (int d = 0; d < 1'000'000; ++d) {
        std::shuffle(all.begin(), all.end(), random);
        draws.emplace_back(all.begin(), all.begin() + 6);
    }
    struct Size
    {
        std::size_t tickets;
        std::size_t draws;
    };
    // The last row: the most draws a journal may give, at a tenth of the tickets.
    for (const Size size : {Size {100'000, 1'000}, Size {50'000, 10'000}, Size {100'000, 10'000},
             Size {10'000, 1'000'000}}) {
        const std::vector<tickets::Ticket> some(many.begin(), many.begin() + size.tickets);
        const std::size_t shown = size.draws - 1;
        resetPeak();
        const long before = memoryKb("VmRSS:");
        tickets::Progress progress;
        const auto started = Clock::now();
        const tickets::TicketTally tally = tickets::tallyTickets(
            some, size.draws, [&draws](std::size_t d) { return std::span<const int>(draws[d]); }, 6,
            shown, progress);
        const double seconds = secondsSince(started);
        const long peak = memoryKb("VmHWM:");
        std::printf("%8zu %8zu %10.3f %12.2f %14.1f\n", size.tickets, size.draws, seconds,
            seconds * 1e9 / static_cast<double>(size.tickets * size.draws),
            static_cast<double>(peak - before) / 1024.0);
        if (tally.draws != size.draws)
            return 1;
    }
    return 0;
}
