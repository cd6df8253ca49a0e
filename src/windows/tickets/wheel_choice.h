#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "tickets/tickets.h"

class QComboBox;

namespace windows {

class JournalWindow;

/// The wheel window's choices: the guarantees its box offers, what its
/// lottery window shows, and the pool, key numbers and guarantee it
/// remembers per lottery between runs.

/// The full wheel is not a guarantee "t если p"; the box marks it so.
inline constexpr int kFullWheel = 0;

/// How the box keeps a guarantee as its item's data.
int guaranteeCode(tickets::Guarantee guarantee);
tickets::Guarantee guaranteeOf(int code);

/// Fills `box` with every sensible guarantee for `poolSize` ticked numbers,
/// `keyCount` of them keys, and tickets of `ticketSize`, then the full
/// wheel; chooses the one of code `kept` where it is offered.
void offerGuarantees(QComboBox &box, int poolSize, int keyCount, int ticketSize, int kept);

/// The numbers of the groups the lottery window shows, or in an exclusion
/// window every number it does not exclude; `anything` false while it shows
/// no group yet.
std::vector<int> numbersShown(const JournalWindow &window, bool &anything);

/// What the wheel window of a lottery had last time.
struct RememberedWheel
{
    std::vector<int> pool;
    std::vector<int> keys; ///< among the pool
    int guarantee = -1; ///< its code, -1 for none
};

/// The forecast and the exclusion window of a lottery remember apart, under
/// the lottery's key; nothing when no pool is remembered.
std::optional<RememberedWheel> rememberedWheel(const JournalWindow &window);
void rememberWheel(const JournalWindow &window, const RememberedWheel &choice);

} // namespace windows
