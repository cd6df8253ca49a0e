#include <QLibraryInfo>

#include "components/qt_translation.h"

namespace components {

// The system's Qt brings its translations along (Debian: qt6-translations-l10n).
QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace components
