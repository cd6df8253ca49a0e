#include "components/menu_bar.h"

#include <QKeyEvent>
#include <QStyleOptionMenuItem>

#include "components/menu_items.h"

namespace components {

std::unique_ptr<MenuBar> MenuBar::create(
    QStringView itemListText, const MenuLook &look, const QFont &font, QWidget *window)
{
    const QStringList items = menuItems(itemListText);
    if (items.isEmpty())
        return nullptr;
    return std::make_unique<MenuBar>(items, look, font, window);
}

MenuBar::MenuBar(const QStringList &items, const MenuLook &look, const QFont &font, QWidget *window)
    : QMenuBar(window)
    , m_style(std::make_unique<MenuStyle>(look))
{
    setStyle(m_style.get());
    setFont(font);
    setNativeMenuBar(false);
    for (int index = 0; index < items.size(); ++index) {
        QAction *action = addAction(items[index]);
        connect(action, &QAction::triggered, this, [this, index] { choose(index); });
    }
    if (window)
        window->installEventFilter(this);
}

MenuBar::~MenuBar()
{
    // The style dies with this object; the widget must not outlive its use of it.
    setStyle(nullptr);
}

void MenuBar::enterKeyboardMode()
{
    if (actions().isEmpty())
        return;
    setFocus(Qt::MenuBarFocusReason);
    setActiveAction(actions().constFirst());
}

void MenuBar::choose(int index)
{
    // The choice ends keyboard mode before anything it opens takes the keyboard.
    if (hasFocus())
        clearFocus();
    setActiveAction(nullptr);
    emit itemChosen(index);
}

void MenuBar::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenuBar::initStyleOption(option, action);
    if (option->state.testFlag(QStyle::State_Selected) && (m_mouseDown || hasFocus()))
        option->state |= QStyle::State_Sunken;
}

bool MenuBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier && isEnabled()) {
            if (hasFocus()) {
                clearFocus();
                setActiveAction(nullptr);
            } else {
                enterKeyboardMode();
            }
            return true;
        }
    }
    return QMenuBar::eventFilter(watched, event);
}

void MenuBar::keyPressEvent(QKeyEvent *event)
{
    QMenuBar::keyPressEvent(event);
    // Esc leaves keyboard mode altogether, also when F10 started it.
    if (event->key() == Qt::Key_Escape && hasFocus())
        clearFocus();
}

void MenuBar::mousePressEvent(QMouseEvent *event)
{
    m_mouseDown = true;
    QMenuBar::mousePressEvent(event);
    update();
}

void MenuBar::mouseReleaseEvent(QMouseEvent *event)
{
    m_mouseDown = false;
    update();
    QMenuBar::mouseReleaseEvent(event);
}

} // namespace components
