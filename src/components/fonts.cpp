#include "components/fonts.h"

#include <QFont>
#include <QStringList>

#include <string>
#include <vector>

#include "components/font_stand_ins.h"

namespace components {
namespace {

/// The handful of fonts the windows use, made once: the ten windows ask for
/// them some three hundred times while they are built.
struct MadeFont
{
    std::string family;
    int pointSize;
    bool bold;
    QFont font;
};

std::vector<MadeFont> &madeFonts()
{
    static std::vector<MadeFont> fonts;
    return fonts;
}

} // namespace

void installFontSubstitutes()
{
    const QStringList standIns = fontStandIns();
    if (!standIns.isEmpty())
        for (const char *family : {"MS Sans Serif", "Arial"})
            QFont::insertSubstitutions(QString::fromLatin1(family), standIns);
    madeFonts().clear(); // made with the substitutes of before
}

QFont windowFont(const char *family, int pointSize, bool bold)
{
    for (const MadeFont &made : madeFonts())
        if (made.pointSize == pointSize && made.bold == bold && made.family == family)
            return made.font;
    // Asking for the stand-in by name, rather than for a family that is not
    // installed, spares a fallback search through fontconfig for every font of
    // every window: about a tenth of start-up. The face is the same either way.
    const QStringList substitutes = QFont::substitutes(QString::fromLatin1(family));
    QFont font(substitutes.value(0, QString::fromLatin1(family)), pointSize,
        bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    madeFonts().push_back({family, pointSize, bold, font});
    return font;
}

} // namespace components
