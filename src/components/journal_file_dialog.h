#pragma once

#include <QPointer>
#include <QString>

#include <optional>

class QFileDialog;
class QWidget;

namespace components {

/// A file dialog of a lottery window: created on first use and kept for the
/// life of its window, with the file name field set to "nul" every time it
/// opens. THIODialog and THISDialog give it its kind and title.
class JournalFileDialog
{
public:
    virtual ~JournalFileDialog();

    JournalFileDialog(const JournalFileDialog &) = delete;
    JournalFileDialog &operator=(const JournalFileDialog &) = delete;

    /// Runs the dialog modally; the chosen path, or nothing when cancelled.
    std::optional<QString> execute();

    /// The dialog, once it has been opened; nullptr before.
    QFileDialog *dialog() const;

protected:
    enum class Kind { Open, Save };
    JournalFileDialog(QWidget *owner, Kind kind);

private:
    QWidget *m_owner;
    Kind m_kind;
    QPointer<QFileDialog> m_dialog; // a child of the owner window
};

} // namespace components
