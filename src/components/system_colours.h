#pragma once

#include <QColor>

namespace components {

/// The two system colours the windows use, by their stored index.
enum class SystemColour { ScrollBar = 0, ButtonFace = 15 };

/// The theme's value of a system colour. The scroll-bar colour has no palette
/// role of its own: under a light palette it takes the value Windows gives it
/// by default, under any other the palette's window colour.
QColor systemColour(SystemColour which);

/// A stored colour: top byte 0xFF names a system colour by its low byte,
/// otherwise red is the low byte and blue the third.
QColor storedColour(unsigned stored);

} // namespace components
