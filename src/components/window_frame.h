#pragma once

class QPoint;
class QSize;
class QWidget;

namespace components {

/// The frame our windows were designed with: their sizes are outer sizes,
/// so the client area is what remains inside these nominal metrics.
struct FrameMetrics
{
    int border; ///< fixed dialog frame, each side
    int caption; ///< caption bar
    int menuBar; ///< one line of menu bar
};

inline constexpr FrameMetrics kFrameMetrics {3, 19, 19};

/// The client size of a captioned fixed-frame window of the given outer size;
/// a main window's menu bar counts as client area here.
QSize clientSizeForOuter(const QSize &outer);

/// Where a window of this outer size goes on a screen of this size: each
/// coordinate is (screen - window) / 2, truncated toward zero, not clamped.
QPoint centredPosition(const QSize &screen, const QSize &outer);

/// Centres a top-level window of the given outer size on the primary screen.
void centreOnPrimaryScreen(QWidget *window, const QSize &outer);

} // namespace components
