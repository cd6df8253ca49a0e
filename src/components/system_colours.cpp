#include "components/system_colours.h"

#include <QApplication>
#include <QPalette>

namespace components {

QColor systemColour(SystemColour which)
{
    switch (which) {
    case SystemColour::ScrollBar:
        return {200, 200, 200};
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
