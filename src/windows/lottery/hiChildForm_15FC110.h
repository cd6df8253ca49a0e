#pragma once

#include "windows/lottery_window_scheme.h"

namespace windows {

/// The lottery window "ЗЕНТА ЛОТО 6_49 исключение номеров".
class TClassChildForm_15FC110 : public LotteryWindowScheme
{
public:
    TClassChildForm_15FC110(QWidget *owner, const components::EventGate &gate);

    /// The window's constant layout, creation order and focus order.
    static const LotteryWindowLayout &layout();
};

} // namespace windows
