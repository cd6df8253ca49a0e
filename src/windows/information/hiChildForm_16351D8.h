#pragma once

#include <array>
#include <memory>

#include "windows/window_scheme.h"

namespace components {
class THILabel;
}

namespace windows {

/// The description window "ЗЕНТА ЛОТО", opened modeless from the help popup:
/// five lines saying what the program is for.
class TClassChildForm_16351D8 : public WindowScheme
{
public:
    static constexpr int kLines = 5;

    TClassChildForm_16351D8(QWidget *owner, const components::EventGate &gate);
    ~TClassChildForm_16351D8() override;

    components::Form *form() const override { return m_form.get(); }
    /// Line `index` from the top, from 0.
    components::THILabel *line(int index) const;

private:
    std::unique_ptr<components::Form> m_form;
    std::array<std::unique_ptr<components::THILabel>, kLines> m_lines;
};

} // namespace windows
