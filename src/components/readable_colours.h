#pragma once

#include <QColor>

class QPalette;

namespace components {

/// How a palette sets text on its faces.
enum class ColourScheme {
    Light, ///< dark text on light faces: the look the windows were drawn in
    Dark, ///< light text on dark faces
    HighContrast, ///< black and white, either way round, for readers who need the most
};

/// The scheme of a palette, read from its window and window text colours.
ColourScheme colourScheme(const QPalette &palette);

/// The scheme of the application's palette.
ColourScheme currentColourScheme();

/// Relative luminance, 0 for black to 1 for white, and the contrast ratio of
/// two colours, 1 to 21, as the accessibility guidelines for the web define them.
double relativeLuminance(const QColor &colour);
double contrastRatio(const QColor &a, const QColor &b);

/// The least contrast that text needs on its background in a scheme.
double leastTextContrast(ColourScheme scheme);

/// The colour in which text designed in `designed` is written on `background`
/// under the application's palette. The light scheme shows the designed colour
/// as it is. The others write designed black in the theme's own text colour
/// and keep the hue of any other colour; whichever does not stand out from the
/// background by leastTextContrast() is made lighter or darker until it does.
QColor readableTextColour(const QColor &designed, const QColor &background);

} // namespace components
