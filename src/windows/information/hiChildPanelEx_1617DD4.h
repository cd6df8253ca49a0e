#pragma once

#include <array>
#include <memory>

class QWidget;

namespace components {
class BevelPanel;
class StretchedPicture;
class THILabel;
} // namespace components

namespace windows {

/// The about panel of the version window: a bevelled panel holding the
/// program's picture and the line "ЗЕНТА ЛОТО  Версия  4.0.0.8".
/// It has no entry points and no events.
class TClassChildPanelEx_1617DD4
{
public:
    /// Builds the panel inside `container`, the version window's client area.
    explicit TClassChildPanelEx_1617DD4(QWidget *container);
    ~TClassChildPanelEx_1617DD4();

    TClassChildPanelEx_1617DD4(const TClassChildPanelEx_1617DD4 &) = delete;
    TClassChildPanelEx_1617DD4 &operator=(const TClassChildPanelEx_1617DD4 &) = delete;

    components::BevelPanel *panel() const { return m_panel.get(); }
    components::StretchedPicture *picture() const { return m_picture.get(); }
    /// The labels in creation order: "ЗЕНТА ЛОТО", "4.0.0.8", "Версия".
    components::THILabel *label(int index) const;

private:
    // Declared in creation order, so they go in reverse.
    std::unique_ptr<components::BevelPanel> m_panel;
    std::unique_ptr<components::StretchedPicture> m_picture;
    std::array<std::unique_ptr<components::THILabel>, 3> m_labels;
};

} // namespace windows
