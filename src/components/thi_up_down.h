#pragma once

#include <QWidget>

class QToolButton;

namespace components {

/// A spin control: two arrow buttons, the upper one stepping up, the lower one
/// down, one step as an arrow is pressed and more while it is held, none as it
/// is let go. It keeps its own position and attaches to no edit box; it never
/// takes the keyboard focus. Screen readers see a spin box whose value is the
/// position.
class THIUpDown : public QWidget
{
    Q_OBJECT

public:
    explicit THIUpDown(QWidget *parent = nullptr);

    /// Range minimum..maximum and the position set by the program; the start
    /// position may lie outside the range (one below the minimum).
    void setRange(int minimum, int maximum);
    void setPosition(int position);
    void setStep(int step);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int position() const { return m_position; }

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

    /// One step, as a press on an arrow makes it.
    void stepUp();
    void stepDown();

signals:
    /// Once per step the user makes, with the new position. Setting the
    /// position from the program reports nothing; neither does a press at a
    /// limit, which leaves the position as it is.
    void positionChanged(int position);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class AccessibleUpDown;

    void stepTo(int position);

    QToolButton *m_up;
    QToolButton *m_down;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
    int m_step = 1;
};

} // namespace components
