#include "components/file_type_names.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

namespace components {
namespace {

// Icons and type names from the file name; nothing is opened or read.
class IconsByName final : public QFileIconProvider
{
public:
    IconsByName() { setOptions(DontUseCustomDirectoryIcons); }

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        return icon(info.isDir() ? Folder : File);
    }

    QString type(const QFileInfo &info) const override
    {
        // Named here, without reading: Qt's own names ("Drive", "Folder")
        // have no Russian in its translations.
        if (info.isRoot())
            return QStringLiteral("Диск");
        if (info.isDir())
            return QStringLiteral("Папка");
        // The name alone, without the folder: the database then reads nothing.
        const QMimeType mime
            = m_types.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeDatabase m_types;
};

} // namespace

void nameFileTypesByExtension(QFileDialog &dialog)
{
    // One for the program's whole life: the dialog's model asks it from a
    // thread of its own, up to the moment the dialog is gone.
    static IconsByName *const provider = new IconsByName;
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    dialog.setIconProvider(provider);
}

} // namespace components
