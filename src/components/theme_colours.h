#pragma once

#include <functional>

class QWidget;

namespace components {

/// Runs `apply` now, and again whenever the application's palette changes
/// while the program runs (the desktop's theme switched from light to dark,
/// say), so that colours a widget works out from the theme follow it.
/// `apply` is dropped with the widget.
void followThemeColours(QWidget *widget, std::function<void()> apply);

} // namespace components
