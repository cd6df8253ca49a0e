#include "components/fonts.h"

#include <QFont>
#include <QStringList>

namespace components {
namespace {

// The faces that stand in for the designed families, best first.
QStringList standIns()
{
    return {
        QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
}

} // namespace

void installFontSubstitutes()
{
    for (const char *family : {"MS Sans Serif", "Arial"})
        QFont::insertSubstitutions(QString::fromLatin1(family), standIns());
}

QFont windowFont(const char *family, int pointSize, bool bold)
{
    // Asking for the stand-in by name, rather than for a family that is not
    // installed, spares a fallback search through fontconfig for every font of
    // every window: about a tenth of start-up. The face is the same either way.
    const QStringList substitutes = QFont::substitutes(QString::fromLatin1(family));
    QFont font(substitutes.value(0, QString::fromLatin1(family)), pointSize,
        bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace components
