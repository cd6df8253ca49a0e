#pragma once

class QFont;

namespace components {

/// Maps the window fonts "MS Sans Serif" and "Arial" to the faces that stand
/// in for them where the system lacks them (Liberation Sans on Linux, which has
/// Arial's metrics and Cyrillic), so labels size themselves as they were
/// designed. Call once, after the QApplication exists.
void installFontSubstitutes();

/// A font of the program's windows: family, point size, weight.
QFont windowFont(const char *family, int pointSize, bool bold = false);

} // namespace components
