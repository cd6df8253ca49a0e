#include "components/readable_colours.h"

#include <QApplication>
#include <QPalette>

#include <cmath>

namespace components {
namespace {

// Pure black on pure white gives 21; the ordinary light and dark themes stay
// well below, so only a palette built for contrast comes this close.
constexpr double kHighContrastFrom = 19.5;

// The thin strokes of small type are smoothed into the background and never
// reach their full colour, so the colour itself is given some more contrast.
constexpr double kSmoothingMargin = 1.25;

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The same hue and saturation, lighter or darker in small steps until the text
// reads on the background; black or white at the end of the road.
QColor shiftedUntilReadable(const QColor &start, const QColor &background, double least)
{
    const bool lighter
        = contrastRatio(Qt::white, background) >= contrastRatio(Qt::black, background);
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
    start.getHslF(&hue, &saturation, &lightness);
    constexpr float kStep = 0.01F;
    for (float l = lightness; l >= 0.0F && l <= 1.0F; l += lighter ? kStep : -kStep) {
        const QColor candidate = QColor::fromHslF(hue, saturation, l);
        if (contrastRatio(candidate, background) >= least)
            return candidate.toRgb();
    }
    return lighter ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace

ColourScheme colourScheme(const QPalette &palette)
{
    const QColor face = palette.color(QPalette::Active, QPalette::Window);
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    if (contrastRatio(face, text) >= kHighContrastFrom)
        return ColourScheme::HighContrast;
    return relativeLuminance(text) > relativeLuminance(face) ? ColourScheme::Dark
                                                             : ColourScheme::Light;
}

ColourScheme currentColourScheme()
{
    return colourScheme(QApplication::palette());
}

double relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF())
        + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double leastTextContrast(ColourScheme scheme)
{
    return scheme == ColourScheme::HighContrast ? 7.0 : 4.5;
}

QColor readableTextColour(const QColor &designed, const QColor &background)
{
    const QPalette palette = QApplication::palette();
    const ColourScheme scheme = colourScheme(palette);
    if (scheme == ColourScheme::Light)
        return designed;
    const QColor start = designed == QColor(Qt::black)
        ? palette.color(QPalette::Active, QPalette::WindowText)
        : designed;
    const double wanted = leastTextContrast(scheme) * kSmoothingMargin;
    if (contrastRatio(start, background) >= wanted)
        return start;
    return shiftedUntilReadable(start, background, wanted);
}

} // namespace components
