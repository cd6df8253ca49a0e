#pragma once

#include <string_view>
#include <vector>

#include "forecast/lottery_catalogue.h"

namespace forecast {

/// What one lottery window has selected for each of its positions. Nothing is
/// selected until a position's entry text is first passed on; after that every
/// change overwrites the selection, and nothing resets it.
class LotterySelection
{
public:
    explicit LotterySelection(const LotteryWindowSpec &spec);

    int positions() const { return static_cast<int>(m_selected.size()); }

    /// The entry text of position (1..N) has changed.
    void entryChanged(int position, std::string_view text);

    /// The text the position shows now: its selected group or shifted number,
    /// or the empty text while nothing is selected.
    std::string_view shownText(int position) const;

private:
    const LotteryWindowSpec &m_spec;
    std::vector<std::string_view> m_selected; // points into the constant tables
};

} // namespace forecast
