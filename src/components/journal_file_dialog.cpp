#include "components/journal_file_dialog.h"

#include "components/file_type_names.h"
#include "components/user_settings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace components {
namespace {

// The save dialog accepts a new file name only in a folder that exists, and
// says so while the user can still correct the name. The desktop's own dialog
// checks that itself and has closed by the time it reports a choice; Qt keeps
// its stand-in widget off the screen then.
class SaveFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override
    {
        const bool desktopsOwn = testAttribute(Qt::WA_DontShowOnScreen);
        const QStringList chosen = desktopsOwn ? QStringList() : selectedFiles();
        if (!chosen.isEmpty()) {
            const QFileInfo file(chosen.first());
            if (!file.isDir() && !file.dir().exists()) {
                QMessageBox::warning(this, windowTitle(),
                    QStringLiteral("Папка «%1» не найдена. Проверьте, правильно ли указан путь.")
                        .arg(QDir::toNativeSeparators(file.path())));
                return;
            }
        }
        QFileDialog::accept();
    }
};

} // namespace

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
        const QString filter = QStringLiteral("Text file (*.txt)");
        // The current folder at first; then the folder a journal was last
        // opened or saved in, by any window, in this run or an earlier one.
        const QString folder = lastFolder(FileKind::Journal, QStringLiteral("."));
        m_dialog = open
            ? new QFileDialog(m_owner, QStringLiteral("Open Dialog"), folder, filter)
            : new SaveFileDialog(m_owner, QStringLiteral("Save Dialog"), folder, filter);
        // The desktop's own dialog where it has one (Windows, KDE, GNOME through
        // its portal); elsewhere, offscreen too, Qt's.
        m_dialog->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // The name is taken as typed; a save over an existing file asks first.
        m_dialog->setFileMode(QFileDialog::AnyFile);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        nameFileTypesByExtension(*m_dialog);
    }
    m_dialog->selectFile(QStringLiteral("nul"));
    if (m_dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = m_dialog->selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    rememberFolder(FileKind::Journal, chosen.first());
    return chosen.first();
}

} // namespace components
