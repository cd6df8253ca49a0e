#include "components/thi_button.h"

#include "components/system_colours.h"
#include "components/theme_colours.h"

namespace components {

THIButton::THIButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setAutoDefault(false);
    setDefault(false);
    followThemeColours(this, [this] {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Button, systemColour(SystemColour::ButtonFace));
        setPalette(palette);
    });
}

} // namespace components
