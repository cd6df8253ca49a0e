#pragma once

#include <memory>

#include "windows/window_scheme.h"

namespace windows {

class LotteryWindow;
struct LotteryWindowLayout;

/// What the eight lottery window schemes have in common: each builds one
/// LotteryWindow from its own constant layout and shows it through it.
class LotteryWindowScheme : public WindowScheme
{
public:
    ~LotteryWindowScheme() override;

    components::Form *form() const override;
    LotteryWindow &window() const { return *m_window; }

protected:
    LotteryWindowScheme(
        const LotteryWindowLayout &layout, QWidget *owner, const components::EventGate &gate);

private:
    std::unique_ptr<LotteryWindow> m_window;
};

} // namespace windows
