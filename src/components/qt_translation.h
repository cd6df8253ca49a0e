#pragma once

#include <QString>

namespace components {

/// Puts Qt's own texts (file dialogs, message box buttons, the edit boxes'
/// context menu) into Russian, as the program's own texts are, whatever the
/// user's locale. Once the QApplication exists and before any window.
/// False when the translation could not be loaded; Qt then speaks English.
bool installQtTranslation();

/// Where this platform keeps "qtbase_ru.qm".
QString qtTranslationsFolder();

} // namespace components
