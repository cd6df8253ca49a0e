#include "components/bevel_panel.h"

#include <QPainter>

#include "components/readable_colours.h"
#include "components/theme_colours.h"

namespace components {

QColor averageColour(const QColor &a, const QColor &b)
{
    return {a.red() / 2 + b.red() / 2, a.green() / 2 + b.green() / 2, a.blue() / 2 + b.blue() / 2};
}

BevelPanel::BevelPanel(const QColor &colour, QWidget *parent)
    : QWidget(parent)
{
    followThemeColours(this, [this, colour] { setColour(colour); });
}

BevelPanel::BevelPanel(SystemColour colour, QWidget *parent)
    : QWidget(parent)
{
    followThemeColours(this, [this, colour] { setColour(systemColour(colour)); });
}

void BevelPanel::setColour(const QColor &colour)
{
    // The labels on the panel take its colour from the palette, and write in
    // black, or in what reads on it in a dark or high-contrast theme.
    m_colour = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_colour);
    pal.setColor(QPalette::WindowText, readableTextColour(Qt::black, m_colour));
    setPalette(pal);
    update();
}

void BevelPanel::paintEvent(QPaintEvent * /*event*/)
{
    // Outermost first: the ring and the interior are the panel's colour, so
    // filling everything once leaves only the bevel to draw.
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, m_colour);
    const QRect bevel = all.adjusted(1, 1, -1, -1);
    if (bevel.width() < 1 || bevel.height() < 1)
        return;
    painter.fillRect(bevel.left(), bevel.top(), bevel.width(), 1, lightEdge());
    painter.fillRect(bevel.left(), bevel.top(), 1, bevel.height(), lightEdge());
    painter.fillRect(bevel.left(), bevel.bottom(), bevel.width(), 1, darkEdge());
    painter.fillRect(bevel.right(), bevel.top(), 1, bevel.height(), darkEdge());
}

} // namespace components
