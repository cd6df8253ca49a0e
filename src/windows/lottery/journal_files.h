#pragma once

#include <memory>

class QString;

namespace components {
class THIODialog;
class THISDialog;
} // namespace components

namespace windows {

class JournalWindow;

/// "Открыть" and "Сохранить" of a lottery window's journal, and a file
/// dropped on the window: the file dialogs, the question before a journal
/// with unsaved changes is replaced, and the message of a load or save that
/// failed.
class JournalFiles
{
public:
    explicit JournalFiles(JournalWindow &window);
    ~JournalFiles();

    /// Asks for a journal file and loads it.
    void open();
    /// A journal file is loaded as "Открыть" loads it; anything else goes to
    /// the draw import.
    void openDropped(const QString &path);
    /// Asks for a file name and saves the journal there; true once saved.
    bool save();

private:
    /// Whether the journal may be replaced: it has no unsaved changes, or the
    /// user has settled them.
    bool mayReplace();
    void showError(const QString &message);

    JournalWindow &m_window;
    std::unique_ptr<components::THIODialog> m_openDialog;
    std::unique_ptr<components::THISDialog> m_saveDialog;
};

} // namespace windows
