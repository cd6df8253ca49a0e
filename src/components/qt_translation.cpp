#include "components/qt_translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace components {

bool installQtTranslation()
{
    // Dates and sizes in the file dialogs are written the Russian way too.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto *translator = new QTranslator(QCoreApplication::instance()); // lives as long as Qt
    if (!translator->load(QStringLiteral("qtbase_ru"), qtTranslationsFolder())) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace components
