#pragma once

#include "windows/lottery_window_scheme.h"

namespace windows {

/// The lottery window "ЗЕНТА ЛОТО 6_45 исключение номеров".
class TClassChildForm_15E0DE4 : public LotteryWindowScheme
{
public:
    TClassChildForm_15E0DE4(QWidget *owner, const components::EventGate &gate);

    /// The window's constant layout, creation order and focus order.
    static const LotteryWindowLayout &layout();
};

} // namespace windows
