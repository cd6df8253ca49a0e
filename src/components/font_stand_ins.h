#pragma once

#include <QStringList>

namespace components {

/// The installed faces that stand in for the designed families "MS Sans Serif"
/// and "Arial", best first; none where the system has the designed faces.
QStringList fontStandIns();

} // namespace components
