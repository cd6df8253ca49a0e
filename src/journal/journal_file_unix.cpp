// Journal file access on Unix: POSIX descriptors, gathered writes, fdatasync,
// files without a name until they are complete (O_TMPFILE, Linux), a folder
// flushed after a rename, locks that mark a file in the making.

#include "journal/journal_file_platform.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace journal::platform {

namespace {

// One gathered write takes at most this many pieces.
constexpr std::size_t MaxPieces = std::min<std::size_t>(IOV_MAX, 1024);
constexpr std::size_t DefaultNameLimit = 255;
// Writes of at least this many bytes set the disk going at once.
constexpr std::size_t StartWritingBack = std::size_t {1} << 20;

SystemError lastError()
{
    return {errno};
}

struct Reason
{
    int code;
    const char *reading;
    const char *writing;
};

// Our words for what the system reports, for reading and for writing.
constexpr Reason Reasons[] = {
    {ENOENT, "такого файла нет", "нет папки, в которой он должен лежать"},
    {ENOTDIR, "в пути к нему стоит файл, а не папка", "в пути к нему стоит файл, а не папка"},
    {EISDIR, "это папка, а не файл", "на этом месте находится папка"},
    {EACCES, "нет прав на чтение", "нет прав на запись"},
    {EPERM, "нет прав на чтение", "нет прав на запись"},
    {EROFS, "диск доступен только для чтения", "диск доступен только для чтения"},
    {ENOSPC, "на диске нет места", "на диске нет места"},
    {EDQUOT, "исчерпана квота на диске", "исчерпана квота на диске"},
    {EFBIG, "файл слишком велик", "файл слишком велик для этого диска"},
    {EOVERFLOW, "файл слишком велик", "файл слишком велик"},
    {ENAMETOOLONG, "слишком длинное имя файла или путь", "слишком длинное имя файла или путь"},
    {ELOOP, "в пути слишком много символических ссылок",
        "в пути слишком много символических ссылок"},
    {EIO, "ошибка чтения с диска", "ошибка записи на диск"},
    {ENXIO, "устройство или адрес недоступны", "устройство или адрес недоступны"},
    {ENODEV, "такого устройства нет", "такого устройства нет"},
    {EBUSY, "файл или устройство заняты", "файл или устройство заняты"},
    {ETXTBSY, "файл занят: это запущенная программа", "файл занят: это запущенная программа"},
    {EAGAIN, "файл временно недоступен, попробуйте ещё раз",
        "файл временно недоступен, попробуйте ещё раз"},
    {EINTR, "чтение прервано", "запись прервана"},
    {EMFILE, "открыто слишком много файлов", "открыто слишком много файлов"},
    {ENFILE, "в системе открыто слишком много файлов", "в системе открыто слишком много файлов"},
    {ENOMEM, "не хватает памяти", "не хватает памяти"},
    {EINVAL, "этот файл так прочитать нельзя", "в этот файл так записать нельзя"},
    {EOPNOTSUPP, "файловая система не умеет этого", "файловая система не умеет этого"},
    {ESTALE, "файл на сетевом диске больше недоступен", "файл на сетевом диске больше недоступен"},
    {ETIMEDOUT, "сетевой диск не ответил вовремя", "сетевой диск не ответил вовремя"},
    {EEXIST, "такой файл уже есть", "такой файл уже есть"},
    {EXDEV, "файл лежит на другом диске", "файл лежит на другом диске"},
};

int fd(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

} // namespace

std::string reason(SystemError error, Purpose purpose)
{
    for (const Reason &known : Reasons) {
        if (known.code == error.code)
            return purpose == Purpose::Reading ? known.reading : known.writing;
    }
    const int code = static_cast<int>(error.code);
    char text[256];
    std::snprintf(text, sizeof text, "системная ошибка %d (%s)", code, std::strerror(code));
    return text;
}

Condition condition(SystemError error)
{
    switch (error.code) {
    case EACCES:
    case EPERM:
        return Condition::AccessDenied;
    case EEXIST:
        return Condition::AlreadyExists;
    case ENAMETOOLONG:
        return Condition::NameTooLong;
    default:
        return Condition::Other;
    }
}

Kind kindOf(const std::filesystem::path &path)
{
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) != 0)
        return Kind::Missing;
    if (S_ISREG(status.st_mode))
        return Kind::Regular;
    if (S_ISDIR(status.st_mode))
        return Kind::Folder;
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))
        return Kind::Pipe;
    return Kind::Device;
}

bool isWritable(const std::filesystem::path &path)
{
    return ::access(path.c_str(), W_OK) == 0;
}

std::size_t nameLimit(const std::filesystem::path &folder)
{
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : DefaultNameLimit;
}

bool reservesDeviceNames()
{
    return false;
}

File File::openForReading(const std::filesystem::path &path, SystemError &error)
{
    const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (opened < 0)
        error = lastError();
    return File(opened);
}

File File::openForWriting(const std::filesystem::path &path, SystemError &error)
{
    const int opened = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (opened < 0)
        error = lastError();
    return File(opened);
}

namespace {

// A new file's descriptor (or -1), opened by `open` with the permissions it
// should have. The new file takes the old one's place, so it keeps its
// owner (where this program may give it) and exactly its permissions,
// whatever the umask. It is locked while it is written, which tells the
// cleaning of leftovers that it is in use; a lock that cannot be had means
// that such a cleaning has taken the file already.
template<typename Open>
int createLike(const std::filesystem::path &like, SystemError &error, Open open)
{
    struct stat old
    {
    };
    const bool replaces = ::stat(like.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const mode_t mode = replaces ? old.st_mode & 07777 : 0666;
    const int opened = open(mode);
    if (opened < 0) {
        error = lastError();
        return -1;
    }
    // A file system without such locks (some network disks) leaves the
    // file unlocked, as the cleaning then leaves every file.
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        error = {EEXIST};
        ::close(opened);
        return -1;
    }
    if (replaces) {
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) [[maybe_unused]]
            const int ignored = ::fchown(opened, old.st_uid, old.st_gid);
        ::fchmod(opened, mode);
    }
    return opened;
}

// Whether the name still leads to the open file.
bool namesFile(const std::filesystem::path &path, int opened)
{
    struct stat named
    {
    };
    struct stat held
    {
    };
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(opened, &held) == 0
        && named.st_ino == held.st_ino && named.st_dev == held.st_dev;
}

} // namespace

File File::create(
    const std::filesystem::path &path, const std::filesystem::path &like, SystemError &error)
{
    File file(createLike(like, error, [&](mode_t mode) {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    }));
    // The file has its name a moment before its lock: the cleaning of
    // another save may have taken it in between. The caller tries another
    // name, as for a name already taken.
    if (file.isOpen() && !namesFile(path, fd(file.m_handle))) {
        error = {EEXIST};
        return File();
    }
    return file;
}

File File::createUnnamed(
    const std::filesystem::path &folder, const std::filesystem::path &like, SystemError &error)
{
#if defined(O_TMPFILE)
    // Naming the file later goes through /proc, which a sandbox may lack.
    if (::access("/proc/self/fd", F_OK) != 0) {
        error = {EOPNOTSUPP};
        return File();
    }
    const char *const where = folder.empty() ? "." : folder.c_str();
    return File(createLike(like, error,
        [&](mode_t mode) { return ::open(where, O_TMPFILE | O_WRONLY | O_CLOEXEC, mode); }));
#else
    error = {EOPNOTSUPP};
    return File();
#endif
}

bool File::isOpen() const
{
    return m_handle >= 0;
}

std::optional<std::uint64_t> File::size() const
{
    struct stat status
    {
    };
    if (::fstat(fd(m_handle), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

std::optional<std::size_t> File::read(char *into, std::size_t size, SystemError &error)
{
    for (;;) {
        const ssize_t got = ::read(fd(m_handle), into, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR) {
            error = lastError();
            return std::nullopt;
        }
    }
}

std::optional<SystemError> File::write(std::span<const std::string_view> pieces)
{
    std::vector<iovec> vectors;
    vectors.reserve(pieces.size());
    std::size_t total = 0;
    for (const std::string_view piece : pieces) {
        if (!piece.empty())
            vectors.push_back({const_cast<char *>(piece.data()), piece.size()});
        total += piece.size();
    }
    std::size_t next = 0;
    while (next < vectors.size()) {
        errno = 0;
        const ssize_t written = ::writev(fd(m_handle), vectors.data() + next,
            static_cast<int>(std::min(vectors.size() - next, MaxPieces)));
        if (written < 0 && errno == EINTR)
            continue;
        // Nothing written of what is left is a failure too, not a reason to try forever.
        if (written <= 0)
            return SystemError {errno != 0 ? errno : EIO};
        // A short write goes on from the first byte not written.
        auto left = static_cast<std::size_t>(written);
        while (next < vectors.size() && left >= vectors[next].iov_len)
            left -= vectors[next++].iov_len;
        if (next < vectors.size()) {
            vectors[next].iov_base = static_cast<char *>(vectors[next].iov_base) + left;
            vectors[next].iov_len -= left;
        }
    }
#if defined(__linux__)
    // The disk starts on what is written while the rest is still being
    // made, rather than all at once when the file is flushed.
    if (total >= StartWritingBack)
        ::sync_file_range(fd(m_handle), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    return std::nullopt;
}

std::optional<SystemError> File::resize(std::uint64_t size)
{
    if (::ftruncate(fd(m_handle), static_cast<off_t>(size)) != 0)
        return lastError();
    return std::nullopt;
}

std::optional<SystemError> File::flush()
{
    if (::fdatasync(fd(m_handle)) != 0)
        return lastError();
    return std::nullopt;
}

std::optional<SystemError> File::link(const std::filesystem::path &path)
{
#if defined(__linux__)
    // Naming the descriptor itself needs a privilege; its entry in /proc does not.
    if (::linkat(fd(m_handle), "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0)
        return std::nullopt;
    if (errno == EEXIST)
        return lastError();
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd(m_handle));
    if (::linkat(AT_FDCWD, self, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return std::nullopt;
    return lastError();
#else
    (void)path;
    return SystemError {EOPNOTSUPP};
#endif
}

namespace {

// Makes the folder's entries lie on the disk: a rename is safe from a
// power loss only then. Some file systems cannot flush a folder; the new
// file is in place and whole either way.
void flushFolder(const std::filesystem::path &folder)
{
    const int opened
        = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0)
        return;
    ::fsync(opened);
    ::close(opened);
}

// The system frees a replaced file's blocks when the last reference to it
// goes, which takes about as long as writing a small journal. A reference
// kept over the rename moves that work onto a thread of its own, so that
// the save is done as soon as the new file is in place.
void closeLater(int opened)
{
    if (opened < 0)
        return;
    try {
        std::thread([opened] { ::close(opened); }).detach();
    } catch (const std::system_error &) {
        ::close(opened);
    }
}

} // namespace

std::optional<SystemError> File::replace(
    const std::filesystem::path &name, const std::filesystem::path &target)
{
    const int old = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (::rename(name.c_str(), target.c_str()) != 0) {
        const SystemError error = lastError();
        if (old >= 0)
            ::close(old);
        return error;
    }
    flushFolder(target.parent_path());
    closeLater(old);
    return std::nullopt;
}

std::optional<SystemError> File::close()
{
    if (m_handle < 0)
        return std::nullopt;
    // The descriptor is gone after close() on Linux even when it reports EINTR.
    const int closed = ::close(fd(std::exchange(m_handle, -1)));
    if (closed != 0 && errno != EINTR)
        return lastError();
    return std::nullopt;
}

void remove(const std::filesystem::path &path)
{
    ::unlink(path.c_str());
}

void removeUnused(const std::filesystem::path &path)
{
    const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (opened < 0)
        return;
    // A save in progress holds its file locked. The name must still lead
    // to the file that was found unlocked.
    struct stat found
    {
    };
    if (::flock(opened, LOCK_EX | LOCK_NB) == 0 && ::fstat(opened, &found) == 0
        && S_ISREG(found.st_mode) && namesFile(path, opened))
        ::unlink(path.c_str());
    ::close(opened);
}

void returnFreedMemory()
{
    // glibc keeps freed memory below its highest allocation and, once a
    // large block was freed, serves blocks of that size from its heap;
    // journal after journal would stay held without this.
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

} // namespace journal::platform
