#include "components/menu_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include "components/readable_colours.h"
#include "components/system_colours.h"

namespace components {
namespace {

QColor colour(QRgb rgb)
{
    return QColor::fromRgb(rgb);
}

// A 1-pixel frame on the outer edge of a rectangle.
void drawFrame(QPainter *painter, const QRect &rect)
{
    painter->setPen(colour(kMenuPalette.highlightFrame));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
}

} // namespace

PopupRowMetrics popupRowMetrics(int textWidth, int textHeight)
{
    const int height = textHeight + 4;
    return {height, textWidth + height + 15, height + 4};
}

MenuStyle::MenuStyle(const MenuLook &look)
    : m_look(look)
{ }

void MenuStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
    const QWidget *widget) const
{
    switch (element) {
    case CE_MenuBarItem:
        drawBarItem(option, painter);
        return;
    case CE_MenuBarEmptyArea:
        painter->fillRect(option->rect, systemColour(SystemColour::ButtonFace));
        return;
    case CE_MenuItem:
        drawPopupItem(option, painter);
        return;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    if (element == PE_PanelMenuBar) {
        painter->fillRect(option->rect, systemColour(SystemColour::ButtonFace));
        return;
    }
    if (element == PE_PanelMenu) {
        painter->fillRect(option->rect, colour(kMenuPalette.row));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QSize MenuStyle::sizeFromContents(
    ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (type == CT_MenuItem && item && item->menuItemType != QStyleOptionMenuItem::Separator) {
        // A part after a tab is measured by the menu itself, as its shortcut column.
        const QString text = item->text.section(u'\t', 0, 0);
        const PopupRowMetrics row = popupRowMetrics(
            item->fontMetrics.horizontalAdvance(text), item->fontMetrics.height());
        return {row.width, row.height};
    }
    if (type == CT_MenuBarItem) {
        // The bar's own spacing: a few pixels each side, the bar's height in all.
        return {size.width() + 12, size.height() + 4};
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int MenuStyle::pixelMetric(
    PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuBarVMargin:
    case PM_MenuBarHMargin:
    case PM_MenuBarPanelWidth:
    case PM_MenuBarItemSpacing:
    case PM_MenuTearoffHeight:
        return 0;
    case PM_MenuPanelWidth:
        return 1;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
    QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_MenuBar_AltKeyNavigation:
    case SH_MenuBar_MouseTracking:
    case SH_Menu_MouseTracking:
        return 1;
    case SH_Menu_FlashTriggeredItem:
    case SH_Menu_Scrollable:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void MenuStyle::drawBarItem(const QStyleOption *option, QPainter *painter) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item)
        return;
    const QRect rect = item->rect;
    const bool inUse = item->state.testFlag(State_Selected) && item->state.testFlag(State_Enabled);
    // The bar lies on the theme's button face, which a dark theme makes dark.
    QColor textColour
        = readableTextColour(colour(m_look.text), systemColour(SystemColour::ButtonFace));
    if (!item->state.testFlag(State_Enabled)) {
        painter->fillRect(rect, systemColour(SystemColour::ButtonFace));
        textColour = colour(kMenuPalette.disabledText);
    } else if (inUse) {
        // Under the mouse the gradient runs light to deep; pressed or chosen from
        // the keyboard it runs the other way, as if the item were pushed in.
        const bool pressed = item->state.testFlag(State_Sunken);
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(
            0, colour(pressed ? kMenuPalette.highlightDeep : kMenuPalette.highlightLight));
        gradient.setColorAt(
            1, colour(pressed ? kMenuPalette.highlightLight : kMenuPalette.highlightDeep));
        painter->fillRect(rect, gradient);
        drawFrame(painter, rect);
        textColour = colour(kMenuPalette.highlightedText);
    } else {
        painter->fillRect(rect, systemColour(SystemColour::ButtonFace));
    }
    painter->setPen(textColour);
    painter->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, item->text);
}

void MenuStyle::drawPopupItem(const QStyleOption *option, QPainter *painter) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item || item->menuItemType == QStyleOptionMenuItem::EmptyArea)
        return;
    const QRect rect = item->rect;
    const PopupRowMetrics row = popupRowMetrics(0, item->fontMetrics.height());
    const bool enabled = item->state.testFlag(State_Enabled);
    const bool highlighted = item->state.testFlag(State_Selected) && enabled;

    QColor textColour = colour(enabled ? m_look.text : kMenuPalette.disabledText);
    if (highlighted) {
        painter->fillRect(rect, colour(kMenuPalette.highlightDeep));
        if (m_look.frameAroundHighlight)
            drawFrame(painter, rect);
        textColour = colour(kMenuPalette.highlightedText);
    } else {
        const QRect gutter(rect.left(), rect.top(), row.gutter, rect.height());
        QLinearGradient gradient(gutter.topLeft(), gutter.topRight());
        gradient.setColorAt(0, colour(kMenuPalette.gutterLeft));
        gradient.setColorAt(1, colour(kMenuPalette.gutterRight));
        painter->fillRect(gutter, gradient);
        painter->fillRect(rect.adjusted(row.gutter, 0, 0, 0), colour(kMenuPalette.row));
    }

    // Text after a tab goes to the right end of the row.
    const qsizetype tab = item->text.indexOf(u'\t');
    const QString text = tab < 0 ? item->text : item->text.left(tab);
    const QRect textRect = rect.adjusted(row.gutter + 5, 0, 0, 0);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    painter->setPen(textColour);
    painter->drawText(textRect, flags | Qt::AlignLeft,
        item->fontMetrics.elidedText(text, Qt::ElideRight, textRect.width()));
    if (tab >= 0)
        painter->drawText(textRect, flags | Qt::AlignRight, item->text.mid(tab + 1));
}

} // namespace components
