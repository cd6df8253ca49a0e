#pragma once

#include <QMenu>

#include <memory>

#include "components/menu_style.h"

namespace components {

/// A stand-alone popup menu owned by a window: opens at the mouse cursor and
/// reports the index of the item chosen with the left button or the keyboard.
/// Dismissing it reports nothing.
class PopupMenu : public QMenu
{
    Q_OBJECT

public:
    /// A popup with one item per line of `itemListText`, or nullptr when the
    /// text holds no item.
    static std::unique_ptr<PopupMenu> create(
        QStringView itemListText, const MenuLook &look, const QFont &font, QWidget *owner);

    PopupMenu(const QStringList &items, const MenuLook &look, const QFont &font, QWidget *owner);
    ~PopupMenu() override;

    /// Brings the owner to the foreground and opens the popup with its
    /// top-left corner at the mouse cursor (kept on the screen).
    void popUp();

signals:
    /// The user chose item `index` (from 0).
    void itemChosen(int index);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<MenuStyle> m_style;
};

} // namespace components
