#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QStyle>

#include <map>
#include <string>
#include <vector>

#include "components/readable_colours.h"

namespace themes {

/// A palette as a desktop theme hands it to the program.
struct Theme
{
    const char *name;
    QPalette palette;
    /// The least contrast its texts need, as the accessibility guidelines set
    /// it (4.5 : 1, 7 : 1 for readers who chose high contrast): a number
    /// written here, so that a slip in the program's own threshold shows.
    double leastContrast;
};

inline QPalette paletteOf(const char *window, const char *text, const char *button,
    const char *buttonText, const char *base, const char *highlight, const char *highlighted)
{
    QPalette p {QColor(button), QColor(window)};
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::WindowText, QColor(text));
        p.setColor(group, QPalette::Text, QColor(text));
        p.setColor(group, QPalette::ButtonText, QColor(buttonText));
        p.setColor(group, QPalette::Base, QColor(base));
        p.setColor(group, QPalette::AlternateBase, QColor(base));
        p.setColor(group, QPalette::Highlight, QColor(highlight));
        p.setColor(group, QPalette::HighlightedText, QColor(highlighted));
        p.setColor(group, QPalette::ToolTipBase, QColor(base));
        p.setColor(group, QPalette::ToolTipText, QColor(text));
    }
    return p;
}

/// The light palette the program is tested in, as the style gives it.
inline QPalette lightPalette()
{
    return QApplication::style()->standardPalette();
}

/// Dark faces and light text, as Breeze Dark has them.
inline QPalette darkPalette()
{
    return paletteOf("#31363b", "#eff0f1", "#31363b", "#eff0f1", "#232629", "#3daee9", "#eff0f1");
}

/// White on black, as the high-contrast black themes have it.
inline QPalette highContrastBlackPalette()
{
    return paletteOf("#000000", "#ffffff", "#000000", "#ffffff", "#000000", "#1aebff", "#000000");
}

/// Black on white, as the high-contrast white themes have it.
inline QPalette highContrastWhitePalette()
{
    return paletteOf("#ffffff", "#000000", "#ffffff", "#000000", "#ffffff", "#37006e", "#ffffff");
}

/// The themes a window must read in beyond the light one it was drawn in.
inline std::vector<Theme> otherThemes()
{
    return {{"dark", darkPalette(), 4.5}, {"high contrast black", highContrastBlackPalette(), 7.0},
        {"high contrast white", highContrastWhitePalette(), 7.0}};
}

/// Puts a palette on the application for a scope, and the old one back after.
class ScopedPalette
{
public:
    explicit ScopedPalette(const QPalette &palette)
        : m_old(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~ScopedPalette() { QApplication::setPalette(m_old); }

    ScopedPalette(const ScopedPalette &) = delete;
    ScopedPalette &operator=(const ScopedPalette &) = delete;

private:
    QPalette m_old;
};

/// What text in an area of a rendered picture looks like: the colour that
/// covers most of the area is its background, the pixel that stands out from
/// it most is the ink of the text (the core of a glyph, clear of smoothing).
struct Ink
{
    QColor background;
    QColor text;
    double contrast = 1.0;
};

inline Ink inkIn(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000U];
    Ink ink;
    int most = 0;
    for (const auto &[rgb, count] : counts)
        if (count > most) {
            most = count;
            ink.background = QColor::fromRgb(rgb);
        }
    ink.text = ink.background;
    for (const auto &[rgb, count] : counts) {
        const double contrast = components::contrastRatio(QColor::fromRgb(rgb), ink.background);
        if (contrast > ink.contrast) {
            ink.contrast = contrast;
            ink.text = QColor::fromRgb(rgb);
        }
    }
    return ink;
}

inline std::string describe(const Ink &ink)
{
    return "text " + ink.text.name().toStdString() + " on " + ink.background.name().toStdString()
        + ", contrast " + std::to_string(ink.contrast);
}

} // namespace themes
