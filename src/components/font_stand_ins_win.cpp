#include "components/font_stand_ins.h"

namespace components {

// Windows has "MS Sans Serif" and "Arial" themselves.
QStringList fontStandIns()
{
    return {};
}

} // namespace components
