#pragma once

#include <memory>

#include "windows/window_scheme.h"

namespace windows {

class LotteryWindow;
struct LotteryWindowLayout;

/// The lottery window "ЗЕНТА ЛОТО 6_56".
class TClassChildForm_1614B84 : public WindowScheme
{
public:
    TClassChildForm_1614B84(QWidget *owner, const components::EventGate &gate);
    ~TClassChildForm_1614B84() override;

    components::Form *form() const override;
    LotteryWindow &window() const { return *m_window; }

    /// The window's constant layout, creation order and focus order.
    static const LotteryWindowLayout &layout();

private:
    std::unique_ptr<LotteryWindow> m_window;
};

} // namespace windows
