#pragma once

#include "windows/lottery_window_scheme.h"

namespace windows {

/// The lottery window "ЗЕНТА ЛОТО 6_45".
class TClassChildForm_16B6AC8 : public LotteryWindowScheme
{
public:
    TClassChildForm_16B6AC8(QWidget *owner, const components::EventGate &gate);

    /// The window's constant layout, creation order and focus order.
    static const LotteryWindowLayout &layout();
};

} // namespace windows
