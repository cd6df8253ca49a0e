#include "windows/lottery_window.h"

#include "components/form.h"
#include "components/text_codec.h"
#include "forecast/lottery_catalogue.h"

namespace windows {
namespace {

const forecast::LotteryWindowSpec &catalogueRow(std::string_view windowClass)
{
    // Every layout names a window of the catalogue; the units are checked by tests.
    return *forecast::findByWindowClass(windowClass);
}

} // namespace

LotteryWindow::LotteryWindow(
    const LotteryWindowLayout &layout, QWidget *owner, const components::EventGate &gate)
    : m_layout(layout)
    , m_spec(catalogueRow(layout.windowClass))
    , m_gate(gate)
    , m_form(std::make_unique<components::Form>(owner, components::fromWin1251(m_spec.caption),
          QSize(layout.outer.width, layout.outer.height), layout.showMode))
{ }

LotteryWindow::~LotteryWindow() = default;

} // namespace windows
