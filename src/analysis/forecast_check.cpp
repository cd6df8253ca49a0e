#include "analysis/forecast_check.h"

#include "analysis/binomial_test.h"
#include "analysis/journal_check.h"
#include "analysis/journal_pairs.h"
#include "analysis/progress.h"

namespace analysis {
namespace {

// Sums kept while the draws are walked; the rates are made at the end.
struct Tally
{
    std::size_t trials = 0;
    std::size_t hits = 0;
    std::size_t chanceNumerator = 0; // sum over tries of the group size
};

HitRate judge(const Tally &tally, int largestNumber)
{
    HitRate rate;
    rate.trials = tally.trials;
    rate.hits = tally.hits;
    if (tally.trials == 0)
        return rate;
    rate.chance = double(tally.chanceNumerator) / (double(tally.trials) * double(largestNumber));
    rate.pValue = binomialTestPValue(rate.hits, rate.trials, rate.chance);
    if (rate.pValue < kSignificanceLevel)
        rate.verdict = rate.rate() > rate.chance ? Verdict::AboveChance : Verdict::BelowChance;
    return rate;
}

} // namespace

ForecastCheck checkForecast(const journal::DrawJournal &journal,
    const forecast::LotteryWindowSpec &window, Progress &progress)
{
    ForecastCheck check;
    check.kind = window.kind;
    check.positions = window.positions;
    check.largestNumber = window.largestNumber;
    check.rows = journal.rowCount();
    if (auto problem = checkJournalColumns(journal, window)) {
        check.problem = std::move(problem);
        return check;
    }

    const auto positions = static_cast<std::size_t>(window.positions);
    std::array<Tally, kMaxPositions> byPosition {};
    Tally whole;
    check.drawsByHits.assign(positions + 1, 0);
    bool havePrevious = false;
    std::array<NumberSet, kMaxPositions> shown {};

    const ScanCounts counts = scanJournalDraws(
        journal, window, progress, [&](const JournalDraw &draw) {
            if (havePrevious) {
                NumberSet shownUnion = 0;
                for (std::size_t p = 0; p < positions; ++p) {
                    Tally &tally = byPosition[p];
                    ++tally.trials;
                    tally.hits += (shown[p] >> draw.numbers[p]) & 1U;
                    tally.chanceNumerator += static_cast<std::size_t>(countNumbers(shown[p]));
                    shownUnion |= shown[p];
                }
                const auto drawn = static_cast<std::size_t>(countNumbers(draw.drawn));
                const auto caught = static_cast<std::size_t>(countNumbers(draw.drawn & shownUnion));
                whole.trials += drawn;
                whole.hits += caught;
                whole.chanceNumerator += drawn * static_cast<std::size_t>(countNumbers(shownUnion));
                ++check.drawsByHits[caught];
            }
            shown = draw.groups;
            havePrevious = true;
        });

    check.draws = counts.draws;
    check.skippedRows = counts.skippedRows;
    if (counts.cancelled) {
        check.cancelled = true;
        return check;
    }
    if (check.draws < 2) {
        check.problem = Problem {ProblemKind::NoDraws,
            QString::fromUtf8(
                "Для проверки нужны хотя бы два тиража, а в журнале %1. Тираж в журнале — это "
                "строка групп и сразу за ней строка номеров, как их добавляет кнопка "
                "«Добавить». Добавьте тиражи или импортируйте архив тиражей.")
                .arg(check.draws)};
        return check;
    }
    check.comparisons = check.draws - 1;
    for (std::size_t p = 0; p < positions; ++p)
        check.byPosition.push_back(judge(byPosition[p], window.largestNumber));
    check.wholeDraw = judge(whole, window.largestNumber);
    return check;
}

QString verdictText(const HitRate &rate, forecast::WindowKind kind)
{
    if (rate.trials == 0)
        return QString::fromUtf8("Сравнивать не с чем.");
    const QString test
        = QString::fromUtf8(" (точный биномиальный тест, двусторонний, уровень 5 %)");
    const bool exclusion = kind == forecast::WindowKind::Exclusion;
    switch (rate.verdict) {
    case Verdict::LikeChance:
        return QString::fromUtf8(exclusion
                       ? "Исключённые номера выпадают так же, как случайные: отличие в пределах "
                         "везения"
                       : "Прогноз угадывает как случайный выбор: отличие в пределах везения")
            + test + '.';
    case Verdict::AboveChance:
        return QString::fromUtf8(exclusion
                       ? "Исключённые номера выпадают чаще случайных — исключение вредит, и "
                         "везением это не объяснить"
                       : "Прогноз угадывает чаще случайного выбора, и везением это не объяснить")
            + test + '.';
    case Verdict::BelowChance:
        return QString::fromUtf8(exclusion
                       ? "Исключённые номера выпадают реже случайных — исключение помогает, и "
                         "везением это не объяснить"
                       : "Прогноз угадывает реже случайного выбора, и везением это не объяснить")
            + test + '.';
    }
    return {};
}

} // namespace analysis
