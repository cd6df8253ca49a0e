#include <gtest/gtest.h>

#include <cmath>

#include "analysis/binomial_test.h"

namespace {

using analysis::binomialTestPValue;

struct PValueCase
{
    const char *name;
    std::size_t successes;
    std::size_t trials;
    double chance;
    double expected; // worked out by hand below
};

// Two-sided: the sum of P(X = k) over every k no more likely than the observed one.
const PValueCase kCases[] = {
    // n = 10, p = 1/2, x = 9: the k no likelier than 9 are 0, 1, 9, 10:
    // (1 + 10 + 10 + 1) / 1024 = 22 / 1024.
    {"TenFairTriesNineHits", 9, 10, 0.5, 22.0 / 1024},
    // x = 5 is the mode: every count is as likely or less, p = 1.
    {"TenFairTriesFiveHits", 5, 10, 0.5, 1.0},
    // n = 5, p = 1/6, x = 3: P(3) = C(5,3)·(1/6)³·(5/6)² = 250/7776; P(4) = 25/7776;
    // P(5) = 1/7776; below the mode, P(0) = 3125/7776 and P(1) = 3125/7776 and
    // P(2) = 1250/7776 are all likelier. p = 276/7776.
    {"FiveTriesOneInSixThreeHits", 3, 5, 1.0 / 6, 276.0 / 7776},
    // n = 4, p = 1/4, x = 0: P(0) = 81/256, P(1) = 108/256, P(2) = 54/256,
    // P(3) = 12/256, P(4) = 1/256; no likelier than 81/256: 0, 2, 3, 4 →
    // (81 + 54 + 12 + 1)/256 = 148/256.
    {"FourTriesOneInFourNoHit", 0, 4, 0.25, 148.0 / 256},
    // n = 11, p = 1/2, x = 9: P(9) = C(11,9)/2048 = 55/2048, and P(2) is the
    // same 55/2048, which rounding may put a hair above or below: the count as
    // likely as the observed one belongs in the sum. No likelier: 0, 1, 2 and
    // 9, 10, 11 → (1 + 11 + 55 + 55 + 11 + 1)/2048 = 134/2048 = 0.0654.
    {"ElevenFairTriesNineHitsCountsTheEquallyLikelyTwo", 9, 11, 0.5, 134.0 / 2048},
    // n = 4, p = 1/5, x = 0: P(0) = 0.8⁴ = 0.4096 and P(1) = 4·0.2·0.8³ =
    // 0.4096 tie for the mode; every count is as likely or less, p = 1.
    {"FourTriesOneInFiveNoHitTiesTheMode", 0, 4, 0.2, 1.0},
    // n = 7, p = 5/36, x = 0: n·p = 0.97, yet the mode is 1, not ⌊n·p⌋ = 0:
    // P(1) = 7·5·31⁶/36⁷ = 0.3964 beats P(0) = 31⁷/36⁷ = 0.3511, and every
    // other count is less likely than P(0) (P(2) = 21·25·31⁵/36⁷ = 0.1918).
    // p = 1 − P(1) = 1 − 7·5·31⁶/36⁷ = 0.6036.
    {"SevenTriesFiveInThirtySixNoHitHasItsModeAtOne", 0, 7, 5.0 / 36,
        1 - 7.0 * 5 * 887'503'681.0 / 78'364'164'096.0},
    // A chance of 0 makes a hit impossible.
    {"NoChanceNoHit", 0, 7, 0.0, 1.0},
    {"NoChanceOneHit", 1, 7, 0.0, 0.0},
    {"CertainAllHits", 7, 7, 1.0, 1.0},
    {"NoTries", 0, 0, 0.3, 1.0},
};

class PValue : public testing::TestWithParam<PValueCase>
{
};

TEST_P(PValue, MatchesTheSumWorkedOutByHand)
{
    const PValueCase &c = GetParam();
    EXPECT_NEAR(binomialTestPValue(c.successes, c.trials, c.chance), c.expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Binomial, PValue, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<PValueCase> &info) { return std::string(info.param.name); });

TEST(Binomial, StaysExactForMillionsOfTriesAndTinyValues)
{
    // n = 3·10⁶, p = 1/2: 50 000 hits above the mean is about 57.7 σ away. By
    // the normal tail, 2·Q(57.735) ≈ 2·φ(z)/z ≈ e^(−1666.7)·... far below a
    // double: the value underflows to 0 but never turns into NaN.
    const double far = binomialTestPValue(1'550'000, 3'000'000, 0.5);
    EXPECT_FALSE(std::isnan(far));
    EXPECT_EQ(far, 0.0);
    // One standard deviation (√(n·p·q) ≈ 866) above the mean: p ≈ 0.3173 (normal
    // limit 2·(1 − Φ(1)) = 0.31731).
    EXPECT_NEAR(binomialTestPValue(1'500'866, 3'000'000, 0.5), 0.3173, 0.002);
    // Three standard deviations below: 2·(1 − Φ(3)) = 0.0027.
    EXPECT_NEAR(binomialTestPValue(1'497'402, 3'000'000, 0.5), 0.0027, 0.0002);
}

TEST(Binomial, TheWorkedCasesRoundToTheFiguresAReaderChecks)
{
    EXPECT_NEAR(binomialTestPValue(9, 11, 0.5), 0.0654, 5e-5);
    EXPECT_NEAR(binomialTestPValue(0, 7, 5.0 / 36), 0.6036, 5e-5);
}

struct IntervalCase
{
    const char *name;
    std::size_t successes;
    std::size_t trials;
    double lower;
    double upper;
};

// Clopper–Pearson at 95 %: lower solves P(X ≥ x | p) = 0.025, upper P(X ≤ x | p) = 0.025.
const IntervalCase kIntervals[] = {
    // x = 0: no lower tail to cut; (1 − p)¹⁰ = 0.025 → p = 1 − 0.025^(1/10).
    {"NoHitInTen", 0, 10, 0.0, 1 - std::pow(0.025, 0.1)},
    // x = n: p¹⁰ = 0.025 → p = 0.025^(1/10); no upper tail to cut.
    {"TenHitsInTen", 10, 10, std::pow(0.025, 0.1), 1.0},
    // x = 1, n = 2: P(X ≥ 1) = 1 − (1 − p)² = 0.025 → p = 1 − √0.975;
    // P(X ≤ 1) = 1 − p² = 0.025 → p = √0.975.
    {"OneHitInTwo", 1, 2, 1 - std::sqrt(0.975), std::sqrt(0.975)},
    // x = 5, n = 10: the table value [0.18709, 0.81291], symmetric about ½.
    {"FiveHitsInTen", 5, 10, 0.187086, 0.812914},
    {"NoTries", 0, 0, 0.0, 1.0},
};

class Interval : public testing::TestWithParam<IntervalCase>
{
};

TEST_P(Interval, MatchesTheBoundsWorkedOutByHand)
{
    const IntervalCase &c = GetParam();
    const analysis::RateInterval interval = analysis::clopperPearsonInterval(c.successes, c.trials);
    EXPECT_NEAR(interval.lower, c.lower, 1e-6);
    EXPECT_NEAR(interval.upper, c.upper, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(ClopperPearson, Interval, testing::ValuesIn(kIntervals),
    [](const testing::TestParamInfo<IntervalCase> &info) { return std::string(info.param.name); });

TEST(ClopperPearson, CutsATailOfExactlyTheLevelForMillionsOfTries)
{
    // 1 000 000 hits in 3 000 000 tries: each bound leaves 2.5 % on its side.
    const analysis::RateInterval interval = analysis::clopperPearsonInterval(1'000'000, 3'000'000);
    // Near the normal limit: 1/3 ± 1.95996·√(1/3·2/3/3·10⁶) = 1/3 ± 0.000533.
    EXPECT_NEAR(interval.lower, 1.0 / 3 - 0.000533, 2e-6);
    EXPECT_NEAR(interval.upper, 1.0 / 3 + 0.000533, 2e-6);
    EXPECT_LT(interval.lower, 1.0 / 3);
    EXPECT_GT(interval.upper, 1.0 / 3);
}

} // namespace
