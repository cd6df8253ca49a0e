#pragma once

#include <memory>

#include "windows/window_scheme.h"

namespace windows {

class LotteryWindow;
struct LotteryWindowLayout;

/// The lottery window "ЗЕНТА ЛОТО 6_45".
class TClassChildForm_16B6AC8 : public WindowScheme
{
public:
    TClassChildForm_16B6AC8(QWidget *owner, const components::EventGate &gate);
    ~TClassChildForm_16B6AC8() override;

    components::Form *form() const override;
    LotteryWindow &window() const { return *m_window; }

    /// The window's constant layout, creation order and focus order.
    static const LotteryWindowLayout &layout();

private:
    std::unique_ptr<LotteryWindow> m_window;
};

} // namespace windows
