#pragma once

#include <QObject>

#include <memory>

#include "windows/lottery_window_layout.h"

class QWidget;

namespace components {
class EventGate;
class Form;
} // namespace components

namespace forecast {
struct LotteryWindowSpec;
}

namespace windows {

/// What the eight lottery windows share: builds a window from its layout
/// record and the catalogue row. A window unit holds only its tables and
/// hands them here.
class LotteryWindow : public QObject
{
    Q_OBJECT

public:
    /// Builds the window hidden and centred, owned by `owner` (the main
    /// window); handlers react only while `gate` is open.
    LotteryWindow(
        const LotteryWindowLayout &layout, QWidget *owner, const components::EventGate &gate);
    ~LotteryWindow() override;

    components::Form *form() const { return m_form.get(); }
    const forecast::LotteryWindowSpec &spec() const { return m_spec; }

private:
    const LotteryWindowLayout &m_layout;
    const forecast::LotteryWindowSpec &m_spec;
    const components::EventGate &m_gate;
    std::unique_ptr<components::Form> m_form;
};

} // namespace windows
