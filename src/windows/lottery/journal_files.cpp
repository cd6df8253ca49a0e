#include "windows/journal_files.h"

#include <QMessageBox>
#include <QString>

#include "analysis/dropped_file.h"
#include "components/form.h"
#include "components/journal_model.h"
#include "components/thi_o_dialog.h"
#include "components/thi_s_dialog.h"
#include "components/user_settings.h"
#include "windows/draw_import.h"
#include "windows/journal_window.h"
#include "windows/unsaved_journals.h"

namespace windows {

JournalFiles::JournalFiles(JournalWindow &window)
    : m_window(window)
{ }

JournalFiles::~JournalFiles() = default;

void JournalFiles::open()
{
    if (!mayReplace())
        return;
    if (!m_openDialog)
        m_openDialog = std::make_unique<components::THIODialog>(m_window.form());
    if (const auto path = m_openDialog->execute())
        if (const auto error = m_window.journal()->load(*path))
            showError(error->message);
}

void JournalFiles::openDropped(const QString &path)
{
    if (analysis::droppedFileKind(path) == analysis::DroppedFileKind::Archive) {
        importDrawsFrom(m_window, path);
        return;
    }
    if (!mayReplace())
        return;
    components::rememberFolder(components::FileKind::Journal, path);
    if (const auto error = m_window.journal()->load(path))
        showError(error->message);
}

bool JournalFiles::save()
{
    if (!m_saveDialog)
        m_saveDialog = std::make_unique<components::THISDialog>(m_window.form());
    const auto path = m_saveDialog->execute();
    if (!path)
        return false;
    if (const auto error = m_window.journal()->save(*path)) {
        showError(error->message);
        return false;
    }
    return true;
}

bool JournalFiles::mayReplace()
{
    JournalWindow *const windows[] = {&m_window};
    return !m_window.journal()->hasUnsavedChanges() || settleUnsaved(m_window.form(), windows);
}

void JournalFiles::showError(const QString &message)
{
    QMessageBox::warning(m_window.form(), m_window.form()->windowTitle(), message);
}

} // namespace windows
