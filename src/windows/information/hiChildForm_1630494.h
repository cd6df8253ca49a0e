#pragma once

#include <memory>

#include "windows/window_scheme.h"

namespace windows {

class TClassChildPanelEx_1617DD4;

/// The version window "Версия ", opened modal from the help popup: the about
/// panel and nothing else; the user closes it with the caption's button.
class TClassChildForm_1630494 : public WindowScheme
{
public:
    TClassChildForm_1630494(QWidget *owner, const components::EventGate &gate);
    ~TClassChildForm_1630494() override;

    components::Form *form() const override { return m_form.get(); }
    TClassChildPanelEx_1617DD4 *aboutPanel() const { return m_panel.get(); }

private:
    std::unique_ptr<components::Form> m_form;
    std::unique_ptr<TClassChildPanelEx_1617DD4> m_panel;
};

} // namespace windows
