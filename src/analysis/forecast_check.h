#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "analysis/binomial_test.h"
#include "analysis/problem.h"
#include "forecast/lottery_catalogue.h"

namespace journal {
class DrawJournal;
}

namespace analysis {

class Progress;

/// How the observed rate stands against chance, judged by the exact
/// two-sided binomial test at kSignificanceLevel, corrected where several
/// rates are judged together (see ForecastCheck).
enum class Verdict {
    LikeChance, ///< the difference is within what luck explains
    AboveChance, ///< more hits than chance, beyond luck
    BelowChance, ///< fewer hits than chance, beyond luck
};

/// Hits out of tries, against chance.
struct HitRate
{
    std::size_t trials = 0;
    std::size_t hits = 0;
    /// The mean probability of a hit per try by chance alone: the group size
    /// g over M, averaged over the tries (group sizes may differ from draw
    /// to draw).
    double chance = 0;
    /// Draws compared; a position tries once per draw, the whole draw once
    /// per number drawn.
    std::size_t draws = 0;
    /// Two-sided exact binomial test of `hits` out of `trials` against `chance`.
    double pValue = 1;
    /// `pValue` after Holm's correction over the rates judged together; the
    /// verdict rests on it.
    double adjustedPValue = 1;
    /// The exact 95 % interval of the true hit rate, of this rate alone.
    RateInterval interval;
    Verdict verdict = Verdict::LikeChance;
    /// The level at which Holm's correction judged this rate: its p-value
    /// below it gives a verdict (between 0.05 / rates judged and 0.05).
    double judgedLevel = kSignificanceLevel;
    /// The hit rates that the verdict's own test at `judgedLevel` accepts:
    /// the interval that agrees with the verdict, holding chance exactly
    /// when the verdict is LikeChance.
    RateInterval judged;

    double rate() const { return trials == 0 ? 0.0 : double(hits) / double(trials); }
    double expectedHits() const { return chance * double(trials); }
    /// The rate less chance, and the interval of it that agrees with the verdict.
    double difference() const { return rate() - chance; }
    RateInterval differenceInterval() const
    {
        return {judged.lower - chance, judged.upper - chance};
    }
    /// Hits more (or, below 0, fewer) than chance expects, per 100 draws.
    double extraHitsPer100Draws() const
    {
        return draws == 0 ? 0.0 : 100 * (double(hits) - expectedHits()) / double(draws);
    }
};

/// The window's groups after each draw against the numbers of the next draw,
/// the draws taken by their draw numbers where every draw has one.
///
/// A draw is a groups row directly followed by a numbers row (what
/// "Добавить" gives). The groups shown after draw k are compared with the
/// numbers of draw k + 1:
/// - per position i: a try per compared draw, a hit when draw k + 1's number
///   at position i lies in the group shown at position i; chance g / M;
/// - whole draw: a try per distinct number of draw k + 1, a hit when it lies
///   in the union U of all groups shown after draw k; chance |U| / M, so the
///   expected count per draw is N·|U| / M.
/// The test is the exact binomial test against the mean chance. The whole
/// draw is a question of its own with a test of its own, but its verdict is
/// read beside the positions', so all N + 1 tests are judged together by
/// Holm's step-down correction: on draws that owe nothing to the groups a
/// "better" or "worse" comes up in any row in at most 5 % of journals, not
/// in up to (N + 1)·5 %. Where group sizes vary from draw to draw (the hits
/// then follow a Poisson binomial law),
/// and for the whole draw (numbers drawn without replacement follow a
/// hypergeometric law), the true spread is narrower than the binomial one, so
/// the test errs on the side of "like chance" (Hoeffding, 1956), never the
/// other way.
/// In the exclusion windows the groups are numbers to leave out: fewer hits
/// than chance is the good outcome.
struct ForecastCheck
{
    forecast::WindowKind kind = forecast::WindowKind::Forecast;
    int positions = 0; ///< N
    int largestNumber = 0; ///< M
    std::size_t rows = 0; ///< rows of the journal
    std::size_t draws = 0; ///< groups-and-numbers pairs found
    std::size_t skippedRows = 0; ///< rows that are not part of such a pair
    std::size_t comparisons = 0; ///< draws compared with their next draw: draws - 1
    /// Each draw was compared with the next by draw number (every draw has
    /// one), not with the next in the journal's rows; see
    /// scanDrawsInNumberOrder.
    bool byDrawNumber = false;
    bool reordered = false; ///< the journal's rows stand in another order
    std::vector<HitRate> byPosition; ///< N entries, position 1 first
    HitRate wholeDraw;
    /// How many compared draws had 0, 1, ..., N of their numbers in the union.
    std::vector<std::size_t> drawsByHits;
    std::optional<Problem> problem;
    bool cancelled = false;

    bool usable() const { return !problem && !cancelled; }
};

/// Judges rates together: Holm's correction over their p-values, the
/// verdict of each, and the interval of each that agrees with its verdict.
void judgeTogether(std::span<HitRate *const> rates);

/// Runs the check over the journal of a window; reads the journal only.
/// A journal with another window's columns, or with fewer than two draws,
/// gives a problem. Safe to call on a worker thread while the journal is
/// not changed.
ForecastCheck checkForecast(const journal::DrawJournal &journal,
    const forecast::LotteryWindowSpec &window, Progress &progress);

} // namespace analysis
