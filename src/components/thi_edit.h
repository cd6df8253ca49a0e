#pragma once

#include <QLineEdit>

namespace components {

/// A single-line edit box. It reports its whole text after every change, typed
/// or assigned, except for the initial empty text it is built with.
class THIEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit THIEdit(QWidget *parent = nullptr);

    /// Replaces the text and puts the caret where the selection started, so a
    /// selection collapses; reports the change even if the text is the same.
    void assignText(const QString &text);

signals:
    void changed(const QString &text);
};

} // namespace components
