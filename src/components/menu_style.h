#pragma once

#include <QProxyStyle>
#include <QRgb>

namespace components {

/// The colours every menu of the program is drawn in.
struct MenuPalette
{
    QRgb gutterLeft; ///< left end of the popup gutter's horizontal gradient
    QRgb gutterRight; ///< its right end
    QRgb row; ///< popup row right of the gutter
    QRgb highlightLight; ///< light tone of a highlighted item
    QRgb highlightDeep; ///< deep tone of a highlighted item
    QRgb highlightFrame; ///< frame of a highlighted item
    QRgb highlightedText;
    QRgb disabledText;
};

/// The deep tone with 150 taken off each channel, floored at 0.
constexpr QRgb frameOfTone(QRgb tone)
{
    auto off = [](int channel) { return channel > 150 ? channel - 150 : 0; };
    return qRgb(off(qRed(tone)), off(qGreen(tone)), off(qBlue(tone)));
}

inline constexpr MenuPalette kMenuPalette {
    .gutterLeft = qRgb(0xE3, 0xEF, 0xFF),
    .gutterRight = qRgb(0x79, 0xA1, 0xDC),
    .row = qRgb(0xF6, 0xF6, 0xF6),
    .highlightLight = qRgb(0xFF, 0xF4, 0xCC),
    .highlightDeep = qRgb(0xFF, 0xD5, 0x9A),
    .highlightFrame = frameOfTone(qRgb(0xFF, 0xD5, 0x9A)),
    .highlightedText = qRgb(0x00, 0x00, 0x00),
    .disabledText = qRgb(0x80, 0x80, 0x80),
};
static_assert(kMenuPalette.highlightFrame == qRgb(0x69, 0x3F, 0x04));

/// What sets one menu's look apart from the others (its font is the widget's).
struct MenuLook
{
    QRgb text; ///< text of an item at rest
    bool frameAroundHighlight; ///< a 1-pixel frame around the highlighted item
};

/// Sizes of one popup row for a text measured in the popup's font.
struct PopupRowMetrics
{
    int height; ///< text height + 4
    int width; ///< text width + item height + 15
    int gutter; ///< item height + 4
};
PopupRowMetrics popupRowMetrics(int textWidth, int textHeight);

/// The owner-drawn look of a menu bar or a popup menu: flat and light, a tinted
/// gutter left of each popup row, a warm gradient on the bar item in use.
/// Everything else is left to the base style.
///
/// A menu bar marks the item that is pressed or chosen from the keyboard with
/// State_Sunken on top of State_Selected; State_Selected alone means the mouse
/// is over it.
class MenuStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit MenuStyle(const MenuLook &look);

    MenuLook look() const { return m_look; }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
        const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr, QStyleHintReturn *returnData = nullptr) const override;

private:
    void drawBarItem(const QStyleOption *option, QPainter *painter) const;
    void drawPopupItem(const QStyleOption *option, QPainter *painter) const;

    MenuLook m_look;
};

} // namespace components
