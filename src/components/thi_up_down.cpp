#include "components/thi_up_down.h"

#include <QToolButton>

#include <algorithm>

#include "components/system_colours.h"

namespace components {
namespace {

QToolButton *arrowButton(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, systemColour(SystemColour::ButtonFace));
    button->setPalette(palette);
    return button;
}

} // namespace

THIUpDown::THIUpDown(QWidget *parent)
    : QWidget(parent)
    , m_up(arrowButton(Qt::UpArrow, this))
    , m_down(arrowButton(Qt::DownArrow, this))
{
    setFocusPolicy(Qt::NoFocus);
    // A step shows the moment an arrow goes down, and every auto-repeat
    // presses it again; a button's click would come only with the release,
    // and once more after the last repeat.
    connect(m_up, &QToolButton::pressed, this, &THIUpDown::stepUp);
    connect(m_down, &QToolButton::pressed, this, &THIUpDown::stepDown);
}

void THIUpDown::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
}

void THIUpDown::setPosition(int position)
{
    m_position = position;
}

void THIUpDown::setStep(int step)
{
    m_step = std::max(1, step);
}

void THIUpDown::stepUp()
{
    stepTo(m_position + m_step);
}

void THIUpDown::stepDown()
{
    stepTo(m_position - m_step);
}

void THIUpDown::stepTo(int position)
{
    // A position outside the range (the start position) comes back into it at
    // the nearer end; from there steps stop at the ends, they never wrap.
    const int next = std::clamp(position, m_minimum, m_maximum);
    if (next == m_position)
        return;
    m_position = next;
    emit positionChanged(m_position);
}

void THIUpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int upper = height() / 2;
    m_up->setGeometry(0, 0, width(), upper);
    m_down->setGeometry(0, upper, width(), height() - upper);
}

} // namespace components
