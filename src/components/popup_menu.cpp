#include "components/popup_menu.h"

#include <QCursor>
#include <QMouseEvent>

#include "components/menu_items.h"

namespace components {

std::unique_ptr<PopupMenu> PopupMenu::create(
    QStringView itemListText, const MenuLook &look, const QFont &font, QWidget *owner)
{
    const QStringList items = menuItems(itemListText);
    if (items.isEmpty())
        return nullptr;
    return std::make_unique<PopupMenu>(items, look, font, owner);
}

PopupMenu::PopupMenu(
    const QStringList &items, const MenuLook &look, const QFont &font, QWidget *owner)
    : QMenu(owner)
    , m_style(std::make_unique<MenuStyle>(look))
{
    setStyle(m_style.get());
    setFont(font);
    setSeparatorsCollapsible(false);
    setToolTipsVisible(false);
    for (int index = 0; index < items.size(); ++index) {
        QAction *action = addAction(items[index]);
        connect(action, &QAction::triggered, this, [this, index] { emit itemChosen(index); });
    }
}

PopupMenu::~PopupMenu()
{
    // The style dies with this object; the widget must not outlive its use of it.
    setStyle(nullptr);
}

void PopupMenu::popUp()
{
    if (QWidget *owner = parentWidget()) {
        owner->raise();
        owner->activateWindow();
    }
    popup(QCursor::pos());
}

void PopupMenu::mouseReleaseEvent(QMouseEvent *event)
{
    // A menu would take the release of any button as a choice; here only the
    // left button chooses, and the others leave the popup open as it was.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QMenu::mouseReleaseEvent(event);
}

} // namespace components
