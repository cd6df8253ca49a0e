#include "components/qt_translation.h"

namespace components {

// The program carries its own Qt, statically linked, with the translation
// built into its resources.
QString qtTranslationsFolder()
{
    return QStringLiteral(":/translations");
}

} // namespace components
