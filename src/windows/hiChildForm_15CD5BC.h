#pragma once

#include <memory>

#include "windows/window_scheme.h"

namespace windows {

class LotteryWindow;
struct LotteryWindowLayout;

/// The lottery window "ЗЕНТА ЛОТО 5_36 исключение номеров".
class TClassChildForm_15CD5BC : public WindowScheme
{
public:
    TClassChildForm_15CD5BC(QWidget *owner, const components::EventGate &gate);
    ~TClassChildForm_15CD5BC() override;

    components::Form *form() const override;
    LotteryWindow &window() const { return *m_window; }

    /// The window's constant layout, creation order and focus order.
    static const LotteryWindowLayout &layout();

private:
    std::unique_ptr<LotteryWindow> m_window;
};

} // namespace windows
