#pragma once

#include <memory>

#include "windows/window_scheme.h"

namespace windows {

class LotteryWindow;
struct LotteryWindowLayout;

/// The lottery window "ЗЕНТА ЛОТО 5_36".
class TClassChildForm_15A7A64 : public WindowScheme
{
public:
    TClassChildForm_15A7A64(QWidget *owner, const components::EventGate &gate);
    ~TClassChildForm_15A7A64() override;

    components::Form *form() const override;
    LotteryWindow &window() const { return *m_window; }

    /// The window's constant layout, creation order and focus order.
    static const LotteryWindowLayout &layout();

private:
    std::unique_ptr<LotteryWindow> m_window;
};

} // namespace windows
