#pragma once

#include <QColor>
#include <QWidget>

#include "components/system_colours.h"

namespace components {

/// The average of two colours: each channel of each halved (rounding down),
/// then the halves added.
QColor averageColour(const QColor &a, const QColor &b);

/// A captionless panel: an outer 1-pixel ring in its own colour, inside it a
/// raised 1-pixel bevel (top and left lighter, bottom and right darker),
/// the interior filled with its colour.
class BevelPanel : public QWidget
{
    Q_OBJECT

public:
    explicit BevelPanel(const QColor &colour, QWidget *parent = nullptr);
    /// A panel in a colour of the system's, which follows a switch of the theme.
    explicit BevelPanel(SystemColour colour, QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    QColor lightEdge() const { return averageColour(Qt::white, m_colour); }
    QColor darkEdge() const { return averageColour(Qt::black, m_colour); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setColour(const QColor &colour);

    QColor m_colour;
};

} // namespace components
