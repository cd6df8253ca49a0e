#include "test_platform.h"

#include <QFile>

#include <csignal>

#include <sys/fsuid.h>
#include <sys/inotify.h>
#include <sys/resource.h>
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

// The soft limit on file size: a write past it fails with EFBIG, once the
// signal that would end the process for it is ignored.
FullDisk::FullDisk(std::int64_t bytes)
{
    rlimit limit {};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_undo = static_cast<std::int64_t>(limit.rlim_cur);
    std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    m_works = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FullDisk::~FullDisk()
{
    if (!m_works)
        return;
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_undo);
    setrlimit(RLIMIT_FSIZE, &limit);
}

std::optional<QString> folderRefusingNewFiles()
{
    return QStringLiteral("/proc");
}

OpenedFiles::OpenedFiles(const QString &folder)
    : m_watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_watch >= 0
        && ::inotify_add_watch(
               static_cast<int>(m_watch), QFile::encodeName(folder).constData(), IN_OPEN)
            < 0) {
        ::close(static_cast<int>(m_watch));
        m_watch = -1;
    }
}

OpenedFiles::~OpenedFiles()
{
    if (m_watch >= 0)
        ::close(static_cast<int>(m_watch));
}

std::optional<QStringList> OpenedFiles::names()
{
    if (m_watch < 0)
        return std::nullopt;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t got; (got = ::read(static_cast<int>(m_watch), buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if ((event->mask & IN_ISDIR) == 0 && event->len > 0)
                m_names << QFile::decodeName(event->name);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return m_names;
}

bool makeFileThatBlocksReaders(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool runsUnderWine()
{
    return false;
}

} // namespace test_support
