#pragma once

#include "windows/lottery_window_scheme.h"

namespace windows {

/// The lottery window "ЗЕНТА ЛОТО 6_56 исключение номеров".
class TClassChildForm_163C2F8 : public LotteryWindowScheme
{
public:
    TClassChildForm_163C2F8(QWidget *owner, const components::EventGate &gate);

    /// The window's constant layout, creation order and focus order.
    static const LotteryWindowLayout &layout();
};

} // namespace windows
