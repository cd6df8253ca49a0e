#include "forecast/lottery_selection.h"

#include <cassert>

namespace forecast {

LotterySelection::LotterySelection(const LotteryWindowSpec &spec)
    : m_spec(spec)
    , m_selected(static_cast<std::size_t>(spec.positions))
{ }

void LotterySelection::entryChanged(int position, std::string_view text)
{
    assert(position >= 1 && position <= positions());
    const auto i = static_cast<std::size_t>(position - 1);
    m_selected[i] = m_spec.rule == RuleKind::ParityPair ? parityGroup(m_spec.pairs[i], text)
                                                        : cyclicText(m_spec.shifts[i], text);
}

std::string_view LotterySelection::shownText(int position) const
{
    assert(position >= 1 && position <= positions());
    return m_selected[static_cast<std::size_t>(position - 1)];
}

} // namespace forecast
