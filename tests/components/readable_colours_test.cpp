#include <gtest/gtest.h>

#include <QApplication>

#include "components/readable_colours.h"
#include "components/system_colours.h"
#include "support/themes.h"

namespace {

using components::ColourScheme;
using components::contrastRatio;
using components::readableTextColour;

TEST(ReadableColours, ContrastIsMeasuredAsTheAccessibilityGuidelinesDo)
{
    struct Case
    {
        QColor a;
        QColor b;
        double ratio;
    };
    const Case cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0}, // either way round
        {QColor("#767676"), Qt::white, 4.54}, // the lightest grey that reads on white
        {QColor("#777777"), Qt::white, 4.48}, // one step too light
        {QColor(0, 0, 128), QColor(200, 200, 200), 9.57},
        {QColor(255, 0, 0), QColor(200, 200, 200), 2.39},
        {QColor(0, 0, 128), QColor("#31363b"), 1.31}, // navy on a dark button face,
        {Qt::red, Qt::red, 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a.name().toStdString() + " on " + c.b.name().toStdString());
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01);
    }
}

TEST(ReadableColours, TheSchemeIsReadFromThePalette)
{
    struct Case
    {
        const char *name;
        QPalette palette;
        ColourScheme scheme;
    };
    const Case cases[] = {
        {"the style's own", themes::lightPalette(), ColourScheme::Light},
        {"Breeze-like light",
            themes::paletteOf(
                "#eff0f1", "#232629", "#eff0f1", "#232629", "#fcfcfc", "#3daee9", "#fcfcfc"),
            ColourScheme::Light},
        {"dark", themes::darkPalette(), ColourScheme::Dark},
        {"high contrast black", themes::highContrastBlackPalette(), ColourScheme::HighContrast},
        {"high contrast white", themes::highContrastWhitePalette(), ColourScheme::HighContrast},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(components::colourScheme(c.palette), c.scheme);
    }
}

TEST(ReadableColours, TheLightSchemeShowsTheDesignedColoursAsTheyAre)
{
    const themes::ScopedPalette light(themes::lightPalette());
    const QColor face(200, 200, 200);
    EXPECT_EQ(components::systemColour(components::SystemColour::ScrollBar), face);
    // Red on the scroll-bar grey reads poorly, but it is the designed look.
    for (const QColor designed : {QColor(Qt::black), QColor(0, 0, 128), QColor(255, 0, 0)})
        EXPECT_EQ(readableTextColour(designed, face), designed) << designed.name().toStdString();
}

TEST(ReadableColours, OtherSchemesMakeEveryDesignedColourReadAndKeepItsHue)
{
    for (const themes::Theme &theme : themes::otherThemes()) {
        SCOPED_TRACE(theme.name);
        const themes::ScopedPalette scoped(theme.palette);
        const QColor window = theme.palette.color(QPalette::Window);
        EXPECT_EQ(components::systemColour(components::SystemColour::ScrollBar), window);

        // Plain text is the theme's own text colour.
        EXPECT_EQ(readableTextColour(Qt::black, window), theme.palette.color(QPalette::WindowText));
        const QColor faces[] = {window, theme.palette.color(QPalette::Button)};
        for (const QColor &face : faces) {
            for (const QColor designed : {QColor(0, 0, 128), QColor(255, 0, 0)}) {
                SCOPED_TRACE(designed.name().toStdString() + " on " + face.name().toStdString());
                const QColor shown = readableTextColour(designed, face);
                EXPECT_GE(contrastRatio(shown, face), theme.leastContrast)
                    << shown.name().toStdString();
                if (shown.hslSaturation() > 0) { // not pushed all the way to black or white
                    EXPECT_EQ(shown.hslHue(), designed.hslHue()) << shown.name().toStdString();
                }
            }
        }
    }
}

} // namespace
