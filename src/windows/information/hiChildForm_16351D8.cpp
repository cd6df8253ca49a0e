#include "windows/hiChildForm_16351D8.h"

#include <QStringView>

#include "components/fonts.h"
#include "components/form.h"
#include "components/system_colours.h"
#include "components/thi_label.h"

namespace windows {
namespace {

struct Line
{
    int left;
    int top;
    QStringView text;
};

// From top to bottom; the first line keeps its trailing blank.
constexpr std::array<Line, TClassChildForm_16351D8::kLines> kText = {{
    {90, 5, u"Программа ЗЕНТА ЛОТО "},
    {60, 35, u"Предназначена для прогноза лотерей"},
    {55, 65, u"5 из 36, 6 из 45 и 6 из 56 а также для"},
    {55, 95, u"исключения маловероятных номеров для"},
    {60, 125, u"лотерей 5 из 36 6 из 45 6 из 49 и 6 из 56"},
}};

} // namespace

TClassChildForm_16351D8::TClassChildForm_16351D8(
    QWidget *owner, const components::EventGate & /*gate*/)
    : m_form(std::make_unique<components::Form>(
        owner, QStringLiteral("ЗЕНТА ЛОТО"), QSize(371, 191), components::ShowMode::Modeless))
{
    m_form->setBackgroundColour(components::SystemColour::ButtonFace);
    m_form->setFont(components::windowFont("MS Sans Serif", 8));
    for (std::size_t i = 0; i < kText.size(); ++i) {
        m_lines[i] = std::make_unique<components::THILabel>(m_form.get());
        m_lines[i]->move(kText[i].left, kText[i].top);
        m_lines[i]->setLabelText(kText[i].text.toString());
    }
}

TClassChildForm_16351D8::~TClassChildForm_16351D8()
{
    for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it)
        it->reset();
}

components::THILabel *TClassChildForm_16351D8::line(int index) const
{
    return m_lines.at(static_cast<std::size_t>(index)).get();
}

} // namespace windows
