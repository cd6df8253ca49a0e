#pragma once

#include <QMenuBar>

#include <memory>

#include "components/menu_style.h"

namespace components {

/// A window's menu bar of plain items: choosing one, with the mouse or from
/// the keyboard (F10 or Alt, arrows, Enter), reports its index and opens
/// nothing by itself.
class MenuBar : public QMenuBar
{
    Q_OBJECT

public:
    /// A bar with one item per line of `itemListText`, or nullptr when the text
    /// holds no item. `window` receives the bar with setMenuBar() by the caller.
    static std::unique_ptr<MenuBar> create(
        QStringView itemListText, const MenuLook &look, const QFont &font, QWidget *window);

    MenuBar(const QStringList &items, const MenuLook &look, const QFont &font, QWidget *window);
    ~MenuBar() override;

    /// Starts choosing from the keyboard with the first item, as F10 does.
    void enterKeyboardMode();

signals:
    /// The user chose item `index` (from 0).
    void itemChosen(int index);

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void choose(int index);

    std::unique_ptr<MenuStyle> m_style;
    bool m_mouseDown = false;
};

} // namespace components
