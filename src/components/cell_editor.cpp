#include "components/cell_editor.h"

#include <limits>

#include "components/journal_text_validator.h"

namespace components {

CellEditor::CellEditor(QWidget *parent)
    : QLineEdit(parent)
    , m_validator(new JournalTextValidator(this))
{
    // A line edit keeps 32767 characters by default; committing must not cut
    // a longer cell that a file brought in.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(m_validator);
    // The table moves the focus between its editors itself: Tab walks them in
    // column order, however many of them are on screen.
    setFocusPolicy(Qt::ClickFocus);
}

void CellEditor::take(int column, const QString &cellText)
{
    m_column = column;
    m_validator->trust(cellText);
    setText(cellText);
}

} // namespace components
