// Wheels against the published yardsticks: for each case the tickets the
// search finds, the published size (a proven optimum, or the best known
// covering), the proven lower bound, both ratios and the seconds on one
// core. The published sizes are yardsticks for this table only; the program
// computes every wheel itself. Each wheel's guarantee is checked over every
// p-subset of its pool before its row is printed.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <thread>
#include <vector>

#include "tickets/tickets.h"

namespace {

enum class Published { None, Optimum, BestKnown };

struct Case
{
    int v;
    int k;
    tickets::Guarantee guarantee;
    Published kind;
    int size; ///< the published size, 0 where none is given here
};

constexpr Case kCases[] = {
    // Pairs, triples, ... covered (t = p).
    {7, 5, {4, 4}, Published::Optimum, 9},
    {7, 6, {5, 5}, Published::Optimum, 6},
    {8, 6, {3, 3}, Published::BestKnown, 4},
    {8, 5, {4, 4}, Published::Optimum, 20},
    {8, 6, {5, 5}, Published::Optimum, 12},
    {9, 6, {3, 3}, Published::BestKnown, 7},
    {9, 5, {4, 4}, Published::Optimum, 30},
    {9, 6, {5, 5}, Published::Optimum, 30},
    {10, 6, {3, 3}, Published::BestKnown, 10},
    {10, 5, {4, 4}, Published::Optimum, 51},
    {10, 6, {5, 5}, Published::Optimum, 50},
    {11, 5, {2, 2}, Published::Optimum, 7},
    {11, 5, {4, 4}, Published::Optimum, 66},
    {11, 6, {5, 5}, Published::BestKnown, 100},
    {12, 6, {3, 3}, Published::Optimum, 15},
    {12, 5, {4, 4}, Published::Optimum, 113},
    {12, 6, {5, 5}, Published::Optimum, 132},
    {13, 5, {3, 3}, Published::None, 0},
    {13, 6, {4, 4}, Published::None, 0},
    {13, 6, {5, 5}, Published::Optimum, 245},
    {14, 5, {3, 3}, Published::BestKnown, 43},
    {15, 6, {3, 3}, Published::BestKnown, 30},
    {15, 6, {4, 4}, Published::BestKnown, 117},
    {16, 6, {2, 2}, Published::None, 0},
    {18, 6, {4, 4}, Published::BestKnown, 236},
    {20, 5, {3, 3}, Published::BestKnown, 133},
    {20, 6, {3, 3}, Published::BestKnown, 71},
    {20, 6, {2, 2}, Published::None, 0},
    {22, 5, {2, 2}, Published::None, 0},
    {24, 6, {3, 3}, Published::None, 0},
    {24, 5, {2, 2}, Published::None, 0},
    // The pools players tick for "6 из 45" and "6 из 49": 20 to 32 numbers.
    // Where a Steiner system exists its size is the proven optimum: S(2,5,21)
    // and S(2,6,31) (projective planes of orders 4 and 5), S(2,5,25) (the
    // affine plane of order 5), S(3,5,17) and S(3,6,26) (inversive planes of
    // orders 4 and 5), S(3,6,22) (from the Witt design S(5,8,24)), S(3,5,26).
    {17, 5, {3, 3}, Published::Optimum, 68},
    {21, 5, {2, 2}, Published::Optimum, 21},
    {25, 5, {2, 2}, Published::Optimum, 30},
    {26, 6, {2, 2}, Published::None, 0},
    {28, 6, {2, 2}, Published::None, 0},
    {30, 5, {2, 2}, Published::None, 0},
    {31, 6, {2, 2}, Published::Optimum, 31},
    {32, 6, {2, 2}, Published::None, 0},
    {21, 5, {3, 3}, Published::None, 0},
    {21, 6, {3, 3}, Published::None, 0},
    {22, 5, {3, 3}, Published::None, 0},
    {22, 6, {3, 3}, Published::Optimum, 77},
    {23, 5, {3, 3}, Published::None, 0},
    {23, 6, {3, 3}, Published::None, 0},
    {24, 5, {3, 3}, Published::None, 0},
    {25, 5, {3, 3}, Published::None, 0},
    {25, 6, {3, 3}, Published::None, 0},
    {26, 5, {3, 3}, Published::Optimum, 260},
    {26, 6, {3, 3}, Published::Optimum, 130},
    {27, 5, {3, 3}, Published::None, 0},
    {27, 6, {3, 3}, Published::None, 0},
    {28, 5, {3, 3}, Published::None, 0},
    {28, 6, {3, 3}, Published::None, 0},
    {29, 5, {3, 3}, Published::None, 0},
    {29, 6, {3, 3}, Published::None, 0},
    {30, 5, {3, 3}, Published::None, 0},
    {30, 6, {3, 3}, Published::None, 0},
    {31, 5, {3, 3}, Published::None, 0},
    {31, 6, {3, 3}, Published::None, 0},
    {32, 5, {3, 3}, Published::None, 0},
    {32, 6, {3, 3}, Published::None, 0},
    {20, 5, {4, 4}, Published::None, 0},
    {20, 6, {4, 4}, Published::None, 0},
    {24, 6, {4, 4}, Published::None, 0},
    {26, 6, {4, 4}, Published::None, 0},
    {28, 6, {4, 4}, Published::None, 0},
    {32, 6, {4, 4}, Published::None, 0},
    // "t если p" with p > t (lotto designs).
    {10, 5, {2, 3}, Published::Optimum, 2},
    {15, 6, {3, 4}, Published::None, 0},
    {18, 6, {3, 5}, Published::None, 0},
    {20, 6, {3, 6}, Published::None, 0},
    {24, 6, {2, 5}, Published::None, 0},
    {20, 6, {3, 4}, Published::None, 0},
    {25, 6, {3, 4}, Published::None, 0},
    {30, 6, {3, 4}, Published::None, 0},
    {25, 6, {3, 5}, Published::None, 0},
    {30, 6, {3, 5}, Published::None, 0},
    {32, 6, {3, 6}, Published::None, 0},
    {26, 5, {2, 4}, Published::None, 0},
    {32, 6, {2, 5}, Published::None, 0},
};

// How soon a search answers "Отмена" pressed after 0.3 s, and how soon it
// ends under a 0.5 s limit: the largest cases of the table, where one step
// of the search costs the most.
constexpr Case kAnswerCases[] = {
    {30, 6, {3, 3}, Published::None, 0},
    {32, 6, {4, 4}, Published::None, 0},
    {32, 6, {3, 6}, Published::None, 0},
    {24, 6, {2, 5}, Published::None, 0},
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void answers()
{
    std::printf("\nAnswering \"Отмена\" pressed after 0.30 s, and a limit of 0.50 s\n\n");
    std::printf("%-16s %14s %14s\n", "case", "cancel after", "limit ends at");
    for (const Case &c : kAnswerCases) {
        std::vector<int> pool(static_cast<std::size_t>(c.v));
        std::iota(pool.begin(), pool.end(), 1);
        tickets::Progress progress;
        std::chrono::steady_clock::time_point cancelled;
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            cancelled = std::chrono::steady_clock::now();
            progress.cancel();
        });
        tickets::SearchOptions options;
        options.secondsLimit = 1e9;
        tickets::searchWheel(pool, c.k, c.guarantee, options, progress);
        const auto returned = std::chrono::steady_clock::now();
        canceller.join();
        const double answer = std::chrono::duration<double>(returned - cancelled).count();

        tickets::Progress limited;
        options.secondsLimit = 0.5;
        const auto started = std::chrono::steady_clock::now();
        tickets::searchWheel(pool, c.k, c.guarantee, options, limited);
        const double ended = secondsSince(started);
        char name[32];
        if (c.guarantee.t == c.guarantee.p)
            std::snprintf(name, sizeof name, "C(%d,%d,%d)", c.v, c.k, c.guarantee.t);
        else
            std::snprintf(
                name, sizeof name, "L(%d,%d,%d,%d)", c.v, c.k, c.guarantee.p, c.guarantee.t);
        std::printf("%-16s %12.3f s %12.3f s\n", name, answer, ended);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // `tickets_bench answers` measures the answers alone.
    const bool answersOnly = argc == 2 && std::strcmp(argv[1], "answers") == 0;
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each row as soon as it is measured
    std::printf("Wheels: tickets found / published (= proven optimum, <= best known) / "
                "proven lower bound\n\n");
    std::printf("%-16s %8s %10s %8s %9s %9s %8s  %s\n", "case", "tickets", "published", "bound",
        "/publ.", "/bound", "seconds", "guarantee");
    for (const Case &c : kCases) {
        char name[32];
        if (c.guarantee.t == c.guarantee.p)
            std::snprintf(name, sizeof name, "C(%d,%d,%d)", c.v, c.k, c.guarantee.t);
        else
            std::snprintf(
                name, sizeof name, "L(%d,%d,%d,%d)", c.v, c.k, c.guarantee.p, c.guarantee.t);
        // Cases named on the command line (exactly, as printed) are the only ones run.
        bool wanted = argc < 2;
        if (answersOnly)
            break;
        for (int i = 1; i < argc; ++i)
            wanted = wanted || std::strcmp(argv[i], name) == 0;
        if (!wanted)
            continue;
        std::vector<int> pool(static_cast<std::size_t>(c.v));
        std::iota(pool.begin(), pool.end(), 1);
        tickets::Progress progress;
        tickets::SearchOptions options;
        options.secondsLimit = 1e9; // the figures come from the fixed work budget alone
        const auto started = std::chrono::steady_clock::now();
        const tickets::WheelResult wheel
            = tickets::searchWheel(pool, c.k, c.guarantee, options, progress);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
        const tickets::GuaranteeCheck check
            = tickets::checkGuarantee(pool, wheel.tickets, c.guarantee, progress);
        const std::uint64_t bound = tickets::lowerBound(c.v, c.k, c.guarantee);
        char published[16] = "-";
        char toPublished[16] = "-";
        if (c.kind != Published::None) {
            std::snprintf(published, sizeof published, "%s%d",
                c.kind == Published::Optimum ? "=" : "<=", c.size);
            std::snprintf(toPublished, sizeof toPublished, "%.3f",
                static_cast<double>(wheel.tickets.size()) / c.size);
        }
        std::printf("%-16s %8zu %10s %8llu %9s %9.3f %8.2f  %s (%llu subsets)\n", name,
            wheel.tickets.size(), published, static_cast<unsigned long long>(bound), toPublished,
            static_cast<double>(wheel.tickets.size()) / static_cast<double>(bound), spent.count(),
            check.holds ? "holds" : "FAILS", static_cast<unsigned long long>(check.subsetsChecked));
    }
    if (argc < 2 || answersOnly)
        answers();
    return 0;
}
