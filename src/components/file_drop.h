#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

namespace components {

/// What a drag brings to a window: the one local file it can take, or why
/// it cannot take it, worded for the user.
struct DroppedFile
{
    QString path; ///< empty when refused
    QString refusal; ///< the message, empty when taken
};

/// Checks what `data` holds: exactly one local file that can be opened for
/// reading. Several files, a folder, a file of another computer, a missing
/// or an unreadable file give a refusal; `expected` names what the window
/// takes ("журнал или архив тиражей"), for the message.
DroppedFile droppedFile(const QMimeData &data, const QString &expected);

/// Lets a window take a file dropped anywhere on it, as desktop programs
/// do. A drag of files is taken by the window even over its edit boxes
/// (other drags, of text, reach them as before); on a drop of one readable
/// file `open` is called with its path, otherwise the refusal shows in a
/// message box over the window. Both happen after the drop has ended, so
/// that the program the file came from is not kept waiting meanwhile.
/// Lives as a child of the window.
class FileDrop : public QObject
{
public:
    using Open = std::function<void(const QString &path)>;

    /// Installs itself on `window` and on each of its widgets that takes
    /// drops of its own; call it once the window's widgets are made.
    FileDrop(QWidget &window, QString expected, Open open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void take(const QMimeData &data);

    QWidget &m_window;
    QString m_expected;
    Open m_open;
};

} // namespace components
