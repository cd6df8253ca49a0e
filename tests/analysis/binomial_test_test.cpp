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

} // namespace
