#include "components/thi_up_down.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QToolButton>

#include <algorithm>

#include "components/system_colours.h"
#include "components/theme_colours.h"

namespace components {
namespace {

QToolButton *arrowButton(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    followThemeColours(button, [button] {
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, systemColour(SystemColour::ButtonFace));
        button->setPalette(palette);
    });
    return button;
}

} // namespace

/// What a screen reader sees of a spin control: a spin box whose value is the
/// position, stepped up or down by its actions, with the two arrows inside.
class AccessibleUpDown : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleUpDown(THIUpDown *upDown)
        : QAccessibleWidget(upDown, QAccessible::SpinBox)
    { }

    static QAccessibleInterface *create(const QString &className, QObject *object)
    {
        if (className == QLatin1String("components::THIUpDown"))
            return new AccessibleUpDown(static_cast<THIUpDown *>(object));
        return nullptr;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return upDown()->position(); }
    void setCurrentValue(const QVariant &value) override { upDown()->stepTo(value.toInt()); }
    QVariant maximumValue() const override { return upDown()->maximum(); }
    QVariant minimumValue() const override { return upDown()->minimum(); }
    QVariant minimumStepSize() const override { return upDown()->m_step; }

    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString &actionName) override
    {
        if (actionName == increaseAction())
            upDown()->stepUp();
        else if (actionName == decreaseAction())
            upDown()->stepDown();
    }

private:
    THIUpDown *upDown() const { return static_cast<THIUpDown *>(widget()); }
};

THIUpDown::THIUpDown(QWidget *parent)
    : QWidget(parent)
    , m_up(arrowButton(Qt::UpArrow, this))
    , m_down(arrowButton(Qt::DownArrow, this))
{
    setFocusPolicy(Qt::NoFocus);
    static const bool readable = [] {
        QAccessible::installFactory(&AccessibleUpDown::create);
        return true;
    }();
    Q_UNUSED(readable);
    m_up->setAccessibleName(QStringLiteral("Больше"));
    m_down->setAccessibleName(QStringLiteral("Меньше"));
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
    QAccessibleValueChangeEvent changed(this, m_position);
    QAccessible::updateAccessibility(&changed);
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
