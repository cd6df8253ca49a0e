#pragma once

#include <QLineEdit>

namespace components {

class JournalTextValidator;

/// One in-place editor of the journal table: a single-line box over one cell
/// that holds a text of any length. What the user types or pastes stays on one
/// journal line (see JournalTextValidator).
class CellEditor : public QLineEdit
{
    Q_OBJECT

public:
    explicit CellEditor(QWidget *parent = nullptr);

    /// The column (from 0) the editor stands over.
    int column() const { return m_column; }

    /// Puts the editor over `column`, holding the cell's text as the journal
    /// holds it.
    void take(int column, const QString &cellText);

private:
    JournalTextValidator *m_validator;
    int m_column = -1;
};

} // namespace components
