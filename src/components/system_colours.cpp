#include "components/system_colours.h"

#include <QApplication>
#include <QPalette>

#include "components/readable_colours.h"

namespace components {

QColor systemColour(SystemColour which)
{
    switch (which) {
    case SystemColour::ScrollBar:
        // Windows' own default under the light scheme the windows were drawn
        // in; a dark or high-contrast theme has the windows take its window
        // colour, so that they match the theme's buttons and dialogs.
        if (currentColourScheme() == ColourScheme::Light)
            return {200, 200, 200};
        return QApplication::palette().color(QPalette::Active, QPalette::Window);
    case SystemColour::ButtonFace:
        return QApplication::palette().color(QPalette::Button);
    }
    return {};
}

QColor storedColour(unsigned stored)
{
    if ((stored >> 24U) == 0xFFU)
        return systemColour(static_cast<SystemColour>(stored & 0xFFU));
    return {static_cast<int>(stored & 0xFFU), static_cast<int>((stored >> 8U) & 0xFFU),
        static_cast<int>((stored >> 16U) & 0xFFU)};
}

} // namespace components
