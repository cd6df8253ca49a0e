#include "components/fonts.h"

#include <QFont>
#include <QStringList>

namespace components {

void installFontSubstitutes()
{
    for (const char *family : {"MS Sans Serif", "Arial"})
        QFont::insertSubstitutions(QString::fromLatin1(family),
            QStringList {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                QStringLiteral("DejaVu Sans")});
}

QFont windowFont(const char *family, int pointSize, bool bold)
{
    QFont font(QString::fromLatin1(family), pointSize, bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace components
