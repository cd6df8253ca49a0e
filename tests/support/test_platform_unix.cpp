#include "test_platform.h"

#include <QFile>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace test_support {

UnreadableFile::UnreadableFile(const QString &path)
    : m_path(path)
    , m_undo(0)
{
    ::chmod(QFile::encodeName(path).constData(), S_IWUSR);
    m_undo = setfsuid(geteuid() == 0 ? 65534 : geteuid());
}

UnreadableFile::~UnreadableFile()
{
    setfsuid(static_cast<uid_t>(m_undo));
    ::chmod(QFile::encodeName(m_path).constData(), S_IRUSR | S_IWUSR);
}

std::optional<QString> folderRefusingNewFiles()
{
    return QStringLiteral("/proc");
}

bool runsUnderWine()
{
    return false;
}

} // namespace test_support
