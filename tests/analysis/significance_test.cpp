#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/chi_square_test.h"
#include "analysis/holm_correction.h"

namespace {

TEST(Holm, StepsDownFromTheSmallestPValue)
{
    struct Case
    {
        const char *name;
        std::vector<double> pValues;
        std::vector<double> adjusted;
    };
    const Case cases[] = {
        // Sorted: 0.005·4 = 0.02, 0.01·3 = 0.03, 0.03·2 = 0.06, 0.04·1 = 0.04,
        // which the step before raises to 0.06. At 5 % only the first and the
        // last given are below 0.05 – the plain 0.04 and 0.03 are not.
        {"FourTests", {0.01, 0.04, 0.03, 0.005}, {0.03, 0.06, 0.06, 0.02}},
        // 0.001·3 = 0.003; 0.6·2 = 1.2 is capped at 1, and 0.7·1 is raised to it.
        {"Capped", {0.6, 0.7, 0.001}, {1.0, 1.0, 0.003}},
        // Ties: 0.02·3 = 0.06, then 0.02·2 = 0.04 raised to 0.06, then 0.9.
        {"Ties", {0.02, 0.9, 0.02}, {0.06, 0.9, 0.06}},
        {"One", {0.04}, {0.04}},
        {"None", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> adjusted = analysis::holmAdjusted(c.pValues);
        ASSERT_EQ(adjusted.size(), c.adjusted.size());
        for (std::size_t i = 0; i < adjusted.size(); ++i)
            EXPECT_NEAR(adjusted[i], c.adjusted[i], 1e-15) << i;
    }
}

TEST(ChiSquare, GivesTheTableValues)
{
    struct Case
    {
        double statistic;
        int degreesOfFreedom;
        double pValue;
    };
    const Case cases[] = {
        // With 2 degrees of freedom the tail is e^(−x/2); with 4, e^(−x/2)·(1 + x/2).
        {2.0, 2, std::exp(-1.0)},
        {10.0, 2, std::exp(-5.0)},
        {3.0, 4, std::exp(-1.5) * 2.5},
        {40.0, 4, std::exp(-20.0) * 21},
        // With 1, the two tails of a standard normal: Q(½, z²/2) = erfc(z/√2).
        {1.0, 1, std::erfc(1 / std::sqrt(2.0))},
        {0.01, 1, std::erfc(0.1 / std::sqrt(2.0))},
        // The 5 % points of the printed tables: 3.841 (1), 18.307 (10),
        // 49.802 (35, the "5 из 36" numbers), 60.481 (44), 73.311 (55).
        {3.841459, 1, 0.05},
        {18.307038, 10, 0.05},
        {49.801850, 35, 0.05},
        {60.480887, 44, 0.05},
        {73.311493, 55, 0.05},
        // The 1 % points: 6.635 (1), 57.342 (35).
        {6.634897, 1, 0.01},
        {57.342073, 35, 0.01},
        // Nothing observed away from chance, and far away.
        {0.0, 35, 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.statistic) + " with " + std::to_string(c.degreesOfFreedom));
        EXPECT_NEAR(analysis::chiSquarePValue(c.statistic, c.degreesOfFreedom), c.pValue,
            1e-9 + 1e-6 * c.pValue);
    }
    // Far in the tail the value stays a small number rather than 0 or below.
    const double far = analysis::chiSquarePValue(400, 35);
    EXPECT_GT(far, 0);
    EXPECT_LT(far, 1e-60);
}

TEST(ChiSquare, TheUpperGammaMeetsItsClosedFormsOnBothSidesOfTheSwitch)
{
    // Q(1, x) = e^(−x); Q(3, x) = e^(−x)·(1 + x + x²/2). The series serves
    // x < a + 1, the continued fraction the rest: both sides are checked.
    for (const double x : {0.1, 1.0, 1.9, 2.1, 3.9, 4.1, 25.0}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(analysis::regularizedUpperGamma(1, x), std::exp(-x), 1e-14);
        EXPECT_NEAR(
            analysis::regularizedUpperGamma(3, x), std::exp(-x) * (1 + x + x * x / 2), 1e-14);
    }
}

} // namespace
