#include "windows/hiChildPanelEx_1617DD4.h"

#include <QStringView>

#include "components/bevel_panel.h"
#include "components/stretched_picture.h"
#include "components/system_colours.h"
#include "components/thi_label.h"

namespace windows {
namespace {

struct PanelLabel
{
    int left;
    int top;
    QStringView text;
};

// Positions inside the panel, in creation order.
constexpr std::array<PanelLabel, 3> kLabels = {{
    {15, 155, u"ЗЕНТА ЛОТО"},
    {175, 155, u"4.0.0.8"},
    {115, 155, u"Версия"},
}};

constexpr QRect kPanel {15, 15, 230, 180}; // in the window's client area
constexpr QRect kPicture {5, 11, 217, 130}; // inside the panel

} // namespace

TClassChildPanelEx_1617DD4::TClassChildPanelEx_1617DD4(QWidget *container)
    : m_panel(
        std::make_unique<components::BevelPanel>(components::SystemColour::ScrollBar, container))
    , m_picture(std::make_unique<components::StretchedPicture>(m_panel.get()))
{
    m_panel->setGeometry(kPanel);
    m_picture->setGeometry(kPicture);
    m_picture->loadResource(QStringLiteral("BITMAP0"));
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        m_labels[i] = std::make_unique<components::THILabel>(m_panel.get());
        m_labels[i]->move(kLabels[i].left, kLabels[i].top);
        m_labels[i]->setLabelText(kLabels[i].text.toString());
    }
}

TClassChildPanelEx_1617DD4::~TClassChildPanelEx_1617DD4()
{
    for (auto it = m_labels.rbegin(); it != m_labels.rend(); ++it)
        it->reset();
}

components::THILabel *TClassChildPanelEx_1617DD4::label(int index) const
{
    return m_labels.at(static_cast<std::size_t>(index)).get();
}

} // namespace windows
