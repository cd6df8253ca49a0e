#include "components/program_style.h"

#include <QApplication>

#include "components/fonts.h"

namespace components {

QIcon ProgramStyle::standardIcon(
    StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return {};
    return QProxyStyle::standardIcon(icon, option, widget);
}

void installProgramLook()
{
    installFontSubstitutes();
    QApplication::setStyle(new ProgramStyle); // the application owns it
}

} // namespace components
