#include "windows/lottery_window_scheme.h"

#include "windows/journal_menu.h"
#include "windows/lottery_window.h"

namespace windows {

LotteryWindowScheme::LotteryWindowScheme(
    const LotteryWindowLayout &layout, QWidget *owner, const components::EventGate &gate)
    : m_window(std::make_unique<LotteryWindow>(layout, owner, gate))
{
    addJournalMenu(*m_window);
}

LotteryWindowScheme::~LotteryWindowScheme() = default;

components::Form *LotteryWindowScheme::form() const
{
    return m_window->form();
}

} // namespace windows
