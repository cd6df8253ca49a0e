#include "components/program_style.h"

#include <QApplication>
#include <QFont>

#include "components/fonts.h"
#include "components/qt_translation.h"

namespace components {

ProgramStyle::ProgramStyle(QStyle *base)
    : QProxyStyle(base)
{ }

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
    QStyleHintReturn *returnData) const
{
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon ProgramStyle::standardIcon(
    StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return {};
    return QProxyStyle::standardIcon(icon, option, widget);
}

void installProgramLook()
{
    installQtTranslation();
    installFontSubstitutes();
    QApplication::setStyle(new ProgramStyle); // the application owns it
    // Dialogs and message boxes speak in the windows' font, as they do where
    // the windows were designed ("MS Sans Serif" 8 pt). It is also the font
    // every edit box lays its empty text out in before it takes its own, so
    // the platform's default font need not be looked up at all.
    QApplication::setFont(windowFont("MS Sans Serif", 8));
}

} // namespace components
