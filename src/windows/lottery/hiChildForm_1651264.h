#pragma once

#include "windows/lottery_window_scheme.h"

namespace windows {

/// The lottery window "Мини ЗЕНТА ЛОТО 5_36".
class TClassChildForm_1651264 : public LotteryWindowScheme
{
public:
    TClassChildForm_1651264(QWidget *owner, const components::EventGate &gate);

    /// The window's constant layout, creation order and focus order.
    static const LotteryWindowLayout &layout();
};

} // namespace windows
