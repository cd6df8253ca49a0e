#include "components/thi_edit.h"

#include <QEvent>

#include <limits>
#include <utility>

#include "components/journal_text_validator.h"

namespace components {

THIEdit::THIEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Made here, not among the members: a new child reaches event() at once,
    // which reads members that must exist by then.
    m_validator = new JournalTextValidator(this);
    // A line edit keeps 32767 characters by default and would cut the rest.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(m_validator);
    // Connected after the initial empty text, which reports nothing.
    connect(this, &QLineEdit::textChanged, this, &THIEdit::changed);
}

void THIEdit::assignText(const QString &text)
{
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const bool same = text == this->text();
    m_validator->trust(text);
    setText(text);
    setCursorPosition(caret);
    if (same)
        emit changed(text);
}

void THIEdit::setBoxFont(const QFont &font)
{
    if (isVisible()) {
        m_pendingFont.reset();
        setFont(font);
    } else {
        m_pendingFont = font;
    }
}

bool THIEdit::event(QEvent *event)
{
    if (m_pendingFont && event->type() == QEvent::Show)
        setFont(*std::exchange(m_pendingFont, std::nullopt));
    return QLineEdit::event(event);
}

} // namespace components
