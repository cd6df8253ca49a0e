#include "components/journal_file_dialog.h"

#include <QFileDialog>

namespace components {

JournalFileDialog::JournalFileDialog(QWidget *owner, Kind kind)
    : m_owner(owner)
    , m_kind(kind)
{ }

JournalFileDialog::~JournalFileDialog()
{
    delete m_dialog;
}

QFileDialog *JournalFileDialog::dialog() const
{
    return m_dialog;
}

std::optional<QString> JournalFileDialog::execute()
{
    if (!m_dialog) {
        const bool open = m_kind == Kind::Open;
        m_dialog = new QFileDialog(m_owner,
            open ? QStringLiteral("Open Dialog") : QStringLiteral("Save Dialog"),
            QStringLiteral("."), QStringLiteral("Text file (*.txt)"));
        // Qt's own dialog, the same on every desktop.
        m_dialog->setOption(QFileDialog::DontUseNativeDialog);
        m_dialog->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // The name is taken as typed; a save over an existing file asks first.
        m_dialog->setFileMode(QFileDialog::AnyFile);
        m_dialog->setWindowModality(Qt::ApplicationModal);
    }
    m_dialog->selectFile(QStringLiteral("nul"));
    if (m_dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = m_dialog->selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.first();
}

} // namespace components
