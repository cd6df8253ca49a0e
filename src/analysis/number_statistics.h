#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/problem.h"

namespace forecast {
struct LotteryWindowSpec;
}

namespace journal {
class DrawJournal;
}

namespace analysis {

class Progress;

/// Whether a number came more or less often than chance explains, after the
/// correction for judging all M numbers together.
enum class NumberMark {
    LikeChance,
    Hot, ///< more often than chance, beyond luck
    Cold, ///< less often than chance, beyond luck
};

/// The figures of one number over the journal's draws.
struct NumberFigures
{
    int number = 0;
    std::size_t drawn = 0; ///< draws that held it
    /// Draws after the last one that held it (0: the newest draw held it);
    /// empty when it was never drawn.
    std::optional<std::size_t> drawsSince;
    std::size_t recent = 0; ///< draws among the last `recentDraws` that held it
    /// Exact two-sided binomial test of `drawn` in `draws` tries at N / M,
    /// and the same after Holm's correction over the M numbers.
    double pValue = 1;
    double adjustedPValue = 1;
    NumberMark mark = NumberMark::LikeChance;
};

struct NumberStatistics
{
    int positions = 0; ///< N
    int largestNumber = 0; ///< M
    std::size_t rows = 0;
    std::size_t draws = 0; ///< the numbers rows used (same pairs as the forecast check)
    std::size_t skippedRows = 0;
    /// The draws were taken by draw number (every draw has one), so "since"
    /// and the last K draws follow the draw numbers, not the journal's rows.
    bool byDrawNumber = false;
    bool reordered = false; ///< the journal's rows stand in another order
    int recentDraws = 0; ///< K as asked
    std::size_t recentUsed = 0; ///< min(K, draws)
    double expected = 0; ///< chance expectation per number: draws · N / M
    double expectedRecent = 0; ///< recentUsed · N / M
    /// Chi-square goodness of fit of the M counts to equal chances, with
    /// M − 1 degrees of freedom. A draw takes N different numbers, so a count
    /// varies by draws·(N/M)·(1 − N/M), less than a multinomial count would:
    /// Σ (drawn − expected)² / expected is scaled by (M − 1) / (M − N), which
    /// makes it chi-square distributed on fair draws.
    double chiSquare = 0;
    int degreesOfFreedom = 0;
    double chiSquarePValue = 1;
    /// Pearson's Σ (drawn − expected)² / expected unscaled, as a spreadsheet
    /// gives it, with the same degrees of freedom; on fair draws it runs
    /// low, so it finds a difference less often than it should.
    double pearsonChiSquare = 0;
    double pearsonPValue = 1;
    std::vector<NumberFigures> numbers; ///< M entries, number 1 first
    std::optional<Problem> problem;
    bool cancelled = false;

    bool usable() const { return !problem && !cancelled; }
};

/// For each number 1..M: how often it was drawn, draws since it was last
/// drawn, and its count over the last `recentDraws` (K ≥ 1) draws. A number
/// written twice in one numbers row counts once. Whether the counts as a
/// whole differ from equal chances (chi-square), and which numbers do on
/// their own (exact binomial, Holm over the M numbers). A journal with
/// another window's columns, or without draws, gives a problem.
NumberStatistics numberStatistics(const journal::DrawJournal &journal,
    const forecast::LotteryWindowSpec &window, int recentDraws, Progress &progress);

} // namespace analysis
