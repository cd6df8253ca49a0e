#pragma once

#include <QMargins>

class QRect;
class QWidget;

namespace components {

/// The frame a window is given room for on screen: on each side the larger
/// of the frame the window system reports and the nominal frame the
/// designed outer sizes assume, since a frame is only known once shown.
QMargins assumedFrame(const QWidget *window);

/// Makes a top-level window fit the available area of its screen (the
/// screen less the taskbar and panels), frame included, before it is shown:
/// a window that fits keeps its size and place; a larger one is made
/// smaller, its content scrolling where it needs more room than is left,
/// and is moved inside the area.
void fitOnScreen(QWidget *window);

/// From now on every window of the program is fitted as it opens.
void keepWindowsOnScreen();

} // namespace components
