/*
 * Checks colour averaging, the bevelled panel and the stretched picture by exact or approximate
 * colour values. The averaging rule also explains the panel test, whose light and dark lines are
 * the averages of its colour with white and black. The widgets are never shown: grab() paints them
 * into an image, so resize() has to come first to fix the coordinates being sampled.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "components/bevel_panel.h"
#include "components/stretched_picture.h"
#include "components/system_colours.h"

namespace {

// Each half is rounded down before the sum, so two odd channels lose one: 255 and 1 give 127 + 0 =
// 127, while (255 + 1) / 2 would be 128.
TEST(AverageColour, HalvesEachChannelRoundingDownThenAdds)
{
    struct Case
    {
        QColor a;
        QColor b;
        QColor average;
    };
    const Case cases[] = {
        {Qt::white, QColor(200, 200, 200), QColor(227, 227, 227)},
        {Qt::black, QColor(200, 200, 200), QColor(100, 100, 100)},
        {QColor(255, 255, 255), QColor(1, 3, 255), QColor(127, 128, 254)}, // not (a+b)/2
        {QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.b.name().toStdString());
        EXPECT_EQ(components::averageColour(c.a, c.b), c.average);
    }
}

TEST(BevelPanel, RingBevelAndInteriorFromOutsideIn)
{
    const QColor colour(200, 200, 200);
    components::BevelPanel panel(colour);
    panel.resize(230, 180);
    const QImage image = panel.grab().toImage();
    // For a panel colour of 200, white gives 127 + 100 = 227 and black gives 0 + 100 = 100.
    const QColor light(227, 227, 227);
    const QColor dark(100, 100, 100);
    struct Case
    {
        QPoint at;
        QColor expected;
    };
    // At 230 by 180 the last pixel is (229, 179). The ring is therefore column 0 and 229, the
    // bevel column 1 and 228, and the interior columns 2 to 227; rows follow the same pattern.
    const Case cases[] = {
        {{0, 0}, colour}, {{229, 179}, colour}, {{100, 0}, colour}, // the ring
        {{1, 1}, light}, {{100, 1}, light}, {{1, 90}, light}, // top and left of the bevel
        {{100, 178}, dark}, {{228, 90}, dark}, {{228, 178}, dark}, // bottom and right
        {{2, 2}, colour}, {{115, 90}, colour}, {{227, 177}, colour}, // the interior
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        EXPECT_EQ(image.pixelColor(c.at), c.expected);
    }
}

TEST(StretchedPicture, FillsItsWholeAreaWithTheBitmap)
{
    components::StretchedPicture picture;
    picture.resize(217, 130);
    ASSERT_TRUE(picture.loadResource("BITMAP0"));
    ASSERT_EQ(picture.image().size(), QSize(24, 24));
    const QImage shown = picture.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(217, 130));
    // Distorted to the area's shape: each bitmap pixel lands at its scaled place.
    for (const QPoint source : {QPoint(6, 6), QPoint(17, 13), QPoint(12, 8), QPoint(0, 0)}) {
        SCOPED_TRACE(testing::Message() << source.x() << "," << source.y());
        // Maps the centre of a bitmap pixel to the widget: (x + 0.5) * 217 / 24, doubled to stay
        // in integers. Source (6, 6) gives 13 * 217 / 48 = 58 and 13 * 130 / 48 = 35.
        const QPoint target((source.x() * 2 + 1) * 217 / 48, (source.y() * 2 + 1) * 130 / 48);
        const QColor expected = picture.image().pixelColor(source);
        const QColor seen = shown.pixelColor(target);
        EXPECT_NEAR(seen.red(), expected.red(), 24);
        EXPECT_NEAR(seen.green(), expected.green(), 24);
        EXPECT_NEAR(seen.blue(), expected.blue(), 24);
    }
}

// A failed load returns false and leaves a widget that can still be painted, filled with the
// button face from the first pixel to the last, (216, 129).
TEST(StretchedPicture, WithoutABitmapShowsTheButtonFace)
{
    components::StretchedPicture picture;
    picture.resize(217, 130);
    EXPECT_FALSE(picture.loadResource("NO_SUCH_BITMAP"));
    const QImage shown = picture.grab().toImage();
    const QColor face = components::systemColour(components::SystemColour::ButtonFace);
    EXPECT_EQ(shown.pixelColor(0, 0), face);
    EXPECT_EQ(shown.pixelColor(216, 129), face);
}

} // namespace
