#pragma once

#include "windows/lottery_window_scheme.h"

namespace windows {

/// The lottery window "ЗЕНТА ЛОТО 5_36".
class TClassChildForm_15A7A64 : public LotteryWindowScheme
{
public:
    TClassChildForm_15A7A64(QWidget *owner, const components::EventGate &gate);

    /// The window's constant layout, creation order and focus order.
    static const LotteryWindowLayout &layout();
};

} // namespace windows
