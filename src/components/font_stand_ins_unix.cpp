#include "components/font_stand_ins.h"

namespace components {

// Liberation Sans has Arial's metrics and Cyrillic; "MS Sans Serif" would
// otherwise fall back to DejaVu Sans, which is wider.
QStringList fontStandIns()
{
    return {
        QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
}

} // namespace components
