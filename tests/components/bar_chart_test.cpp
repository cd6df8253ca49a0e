#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>

#include "components/bar_chart.h"

namespace {

using components::BarChart;

TEST(BarChartScale, RoundStepsThatHoldTheLargestValue)
{
    struct Case
    {
        double largest;
        double top;
        double step;
    };
    const Case cases[] = {
        {0, 1, 1},
        {-3, 1, 1},
        {1, 1, 0.2},
        {7, 7, 1},
        {10, 10, 2},
        {37, 40, 5},
        {0.163, 0.2, 0.05},
        {1234, 1400, 200},
        {100000, 100000, 20000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.largest);
        const BarChart::Scale s = BarChart::scaleFor(c.largest);
        EXPECT_NEAR(s.top, c.top, 1e-9);
        EXPECT_NEAR(s.step, c.step, 1e-9);
        EXPECT_GE(s.top, c.largest);
    }
}

// The legend sits in the bottom rows; bars are looked for above it.
constexpr int kLegendRows = 30;

// How many pixels of one colour a column of the plot holds.
int barHeight(const QImage &image, int x, QColor colour)
{
    int height = 0;
    for (int y = 0; y < image.height() - kLegendRows; ++y)
        if (image.pixelColor(x, y) == colour)
            ++height;
    return height;
}

int columnOf(const QImage &image, QColor colour, int from)
{
    for (int x = from; x < image.width(); ++x)
        for (int y = 0; y < image.height() - kLegendRows; ++y)
            if (image.pixelColor(x, y) == colour)
                return x;
    return -1;
}

TEST(BarChart, BarsAreAsHighAsTheirValuesAndTheLineMarksChance)
{
    BarChart chart;
    chart.resize(400, 260);
    const QColor blue(0, 0, 200);
    const QColor red(220, 0, 0);
    chart.setCategories({QStringLiteral("1"), QStringLiteral("2")});
    chart.setSeries({{QStringLiteral("Выпадал"), blue, {2, 4}}});
    chart.setReferenceLine(3, QStringLiteral("Ожидается"), red);

    const QImage image = chart.grab().toImage();
    const int first = columnOf(image, blue, 0);
    ASSERT_GE(first, 0);
    // The first bar's middle, then the second bar right of its slot.
    const int low = barHeight(image, first + 5, blue);
    int gap = first;
    while (barHeight(image, gap, blue) > 0)
        ++gap;
    const int second = columnOf(image, blue, gap);
    ASSERT_GT(second, first);
    const int high = barHeight(image, second + 5, blue);
    EXPECT_NEAR(double(high) / low, 2.0, 0.1);

    // The reference line crosses the second bar at three quarters of its height.
    int lineRow = -1;
    for (int y = 0; y < image.height() - kLegendRows && lineRow < 0; ++y)
        if (image.pixelColor(second + 5, y) == red)
            lineRow = y;
    ASSERT_GE(lineRow, 0);
    int barBottom = 0;
    for (int y = 0; y < image.height() - kLegendRows; ++y)
        if (image.pixelColor(second + 5, y) == blue)
            barBottom = y;
    EXPECT_NEAR(barBottom - lineRow, high * 0.75, 3);
}

TEST(BarChart, SeriesStandSideBySideInEachCategory)
{
    BarChart chart;
    chart.resize(400, 260);
    const QColor a(0, 120, 0);
    const QColor b(120, 120, 120);
    chart.setCategories({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    chart.setSeries({{QStringLiteral("Прогноз"), a, {0.5, 0.2, 0.3}},
        {QStringLiteral("Случайно"), b, {0.25, 0.25, 0.25}}});
    const QImage image = chart.grab().toImage();
    // Of each category's pair, the forecast bar comes first.
    int x = 0;
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const int left = columnOf(image, a, x);
        const int right = columnOf(image, b, left);
        ASSERT_GE(left, 0);
        ASSERT_GT(right, left);
        x = right + 1;
        while (x < image.width() && barHeight(image, x, b) > 0)
            ++x;
    }
}

TEST(BarChart, ReadsInADarkPaletteAndTellsScreenReadersItsFigures)
{
    BarChart chart;
    chart.resize(300, 220);
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    chart.setPalette(dark);
    chart.setTitle(QStringLiteral("Частота"));
    chart.setCategories({QStringLiteral("7"), QString()});
    chart.setSeries({{QStringLiteral("Выпадал"), Qt::blue, {3, 1}}});
    chart.setReferenceLine(2, QStringLiteral("Ожидается"), Qt::red);

    const QImage image = chart.grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 1), QColor(30, 30, 30));
    bool lightInk = false;
    for (int y = 0; y < image.height() && !lightInk; ++y)
        for (int x = 0; x < image.width() && !lightInk; ++x)
            lightInk = image.pixelColor(x, y).lightness() > 150
                && image.pixelColor(x, y).saturation() < 30;
    EXPECT_TRUE(lightInk);

    EXPECT_EQ(chart.accessibleDescription(),
        QStringLiteral("Частота. Выпадал — 7: 3, 2: 1. Ожидается: 2"));
}

TEST(BarChart, EmptyOrZeroChartPaintsAxesOnly)
{
    BarChart chart;
    chart.resize(200, 150);
    EXPECT_FALSE(chart.grab().isNull());
    chart.setCategories({QStringLiteral("1")});
    chart.setSeries({{QStringLiteral("Ноль"), Qt::blue, {0}}});
    const QImage image = chart.grab().toImage();
    EXPECT_EQ(columnOf(image, Qt::blue, 0), -1);
}

} // namespace
