#pragma once

#include "windows/lottery_window_scheme.h"

namespace windows {

/// The lottery window "ЗЕНТА ЛОТО 5_36 исключение номеров".
class TClassChildForm_15CD5BC : public LotteryWindowScheme
{
public:
    TClassChildForm_15CD5BC(QWidget *owner, const components::EventGate &gate);

    /// The window's constant layout, creation order and focus order.
    static const LotteryWindowLayout &layout();
};

} // namespace windows
