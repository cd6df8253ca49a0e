#include "windows/hiChildForm_1630494.h"

#include "components/fonts.h"
#include "components/form.h"
#include "components/system_colours.h"
#include "windows/hiChildPanelEx_1617DD4.h"

namespace windows {

TClassChildForm_1630494::TClassChildForm_1630494(
    QWidget *owner, const components::EventGate & /*gate*/)
    : m_form(std::make_unique<components::Form>(
        owner, QStringLiteral("Версия "), QSize(271, 246), components::ShowMode::Modal))
{
    m_form->setBackgroundColour(components::SystemColour::ButtonFace);
    m_form->setFont(components::windowFont("MS Sans Serif", 8));
    m_panel = std::make_unique<TClassChildPanelEx_1617DD4>(m_form.get());
}

TClassChildForm_1630494::~TClassChildForm_1630494()
{
    m_panel.reset();
}

} // namespace windows
