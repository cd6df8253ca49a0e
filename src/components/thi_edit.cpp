#include "components/thi_edit.h"

namespace components {

THIEdit::THIEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Connected after the initial empty text, which reports nothing.
    connect(this, &QLineEdit::textChanged, this, &THIEdit::changed);
}

void THIEdit::assignText(const QString &text)
{
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const bool same = text == this->text();
    setText(text);
    setCursorPosition(caret);
    if (same)
        emit changed(text);
}

} // namespace components
