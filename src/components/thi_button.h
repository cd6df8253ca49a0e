#pragma once

#include <QPushButton>

namespace components {

/// A push button in the button-face colour; never the default button, so
/// Enter in an edit box presses nothing.
class THIButton : public QPushButton
{
    Q_OBJECT

public:
    explicit THIButton(const QString &text, QWidget *parent = nullptr);
};

} // namespace components
