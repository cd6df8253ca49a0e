#pragma once

#include <QLineEdit>

#include <optional>

namespace components {

class JournalTextValidator;

/// A single-line edit box. It reports its whole text after every change, typed
/// or assigned, except for the initial empty text it is built with. It holds a
/// text of any length, and what the user types or pastes stays on one journal
/// line (see JournalTextValidator): an entry box's text goes into the journal.
class THIEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit THIEdit(QWidget *parent = nullptr);

    /// Replaces the text and puts the caret where the selection started, so a
    /// selection collapses; reports the change even if the text is the same.
    void assignText(const QString &text);

    /// The font of the box. A box that is not on screen takes it when shown:
    /// a box lays its text out in every font it is given, which loads that
    /// font, and a window that is not shown needs none of them yet.
    void setBoxFont(const QFont &font);

protected:
    bool event(QEvent *event) override;

signals:
    void changed(const QString &text);

private:
    JournalTextValidator *m_validator = nullptr;
    std::optional<QFont> m_pendingFont;
};

} // namespace components
